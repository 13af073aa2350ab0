// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/about_dlg.h"

#include <QPushButton>

#include "resources/resource_ids.h"

namespace tolvane {

// The version line comes from the template, which has it from the build.
CAboutDlg::CAboutDlg(QWidget* parent) : TemplateDialog(AboutDialogTemplate(), parent) {
    connect(Control<QPushButton>(IDOK), &QPushButton::clicked, this, &CAboutDlg::accept);
}

}  // namespace tolvane
