// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/template_dialog.h"

#include <QLayout>

#include "widgets/enter_key_filter.h"
#include "widgets/program_icon.h"
#include "widgets/tooltips.h"

namespace tolvane {

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent,
                               QSize minimumSize)
    : QDialog(parent) {
    m_controls = BuildDialog(this, dialogTemplate, minimumSize);
    if (!dialogTemplate.toolTips.empty()) {
        EnableToolTips(this, [&dialogTemplate](int id) { return ToolTipText(dialogTemplate, id); });
    }
    setWindowIcon(ProgramIcon());
    InstallEnterKeyFilter(this);
}

int TemplateDialog::DoModal() {
    InitialiseOnce();
    return exec();
}

void TemplateDialog::ShowModeless() {
    InitialiseOnce();
    show();
    raise();
    // A window opened by the program itself, not by the user, leaves the
    // keyboard where it was.
    if (!testAttribute(Qt::WA_ShowWithoutActivating)) {
        activateWindow();
    }
}

void TemplateDialog::InitialiseOnce() {
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
}

void TemplateDialog::FillPlaceholder(int id, QWidget* widget) {
    QWidget* area = Control<QWidget>(id);
    area->layout()->addWidget(widget);
}

}  // namespace tolvane
