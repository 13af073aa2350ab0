// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: the program's icon, its version and where its calculations
// come from.
#pragma once

#include "win32/template_dialog.h"

namespace tolvane::win32 {

class CAboutDlg : public TemplateDialog {
public:
    CAboutDlg();

protected:
    void OnInitDialog() override;
    bool OnCommand(int id, int code) override;
};

}  // namespace tolvane::win32
