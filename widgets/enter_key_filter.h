// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog of the program swallows the Enter key: it never presses a
// button or closes the dialog, whichever control has the focus.
#pragma once

class QWidget;

namespace tolvane {

void InstallEnterKeyFilter(QWidget* dialog);

}  // namespace tolvane
