// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/about_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "resources/resource_ids.h"
#include "ui/main/tolvane_app.h"
#include "widgets/text_codec.h"

namespace tolvane {

CAboutDlg::CAboutDlg(QWidget* parent) : TemplateDialog(AboutDialogTemplate(), parent) {
    m_staticVersion = Control<QLabel>(IDC_VERSION);
    connect(Control<QPushButton>(IDOK), &QPushButton::clicked, this, &CAboutDlg::accept);
}

void CAboutDlg::OnInitDialog() {
    m_staticVersion->setText(FromAnsi(g_strProductName + "    Version " + g_strVersion));
}

}  // namespace tolvane
