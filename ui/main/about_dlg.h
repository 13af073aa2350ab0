// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: name and version, who made it, and the geodesy reference.
#pragma once

#include "widgets/template_dialog.h"

namespace tolvane {

class CAboutDlg : public TemplateDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace tolvane
