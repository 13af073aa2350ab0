// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/template_dialog.h"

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
    OnInitDialog();
    return exec();
}

}  // namespace tolvane
