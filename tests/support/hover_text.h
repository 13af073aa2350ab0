// SPDX-License-Identifier: GPL-3.0-or-later
// What the user reads when hovering over a control: the tip's text, a long
// text laid out to wrap read back as plain text; empty when no tip shows.
#pragma once

#include <QString>

class QWidget;

namespace tolvane {

QString HoverText(QWidget* control);

}  // namespace tolvane
