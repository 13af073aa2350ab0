#include "ui/main/about_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "platform/dialog_builder.h"
#include "platform/text_codec.h"
#include "resources/resource_ids.h"
#include "ui/main/tolvane_app.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    const DialogControls controls = BuildDialog(this, AboutDialogTemplate());
    m_staticVersion = controls.Get<QLabel>(IDC_VERSION);
    connect(controls.Get<QPushButton>(IDOK), &QPushButton::clicked, this, &CAboutDlg::accept);
}

int CAboutDlg::DoModal() {
    OnInitDialog();
    return exec();
}

bool CAboutDlg::OnInitDialog() {
    m_staticVersion->setText(FromAnsi(g_strProductName + "    Version " + g_strVersion));
    return true;
}
