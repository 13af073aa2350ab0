#include "widgets/template_dialog.h"

#include <QPixmap>

#include "resources/tolvane_icon.h"
#include "widgets/enter_key_filter.h"

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent,
                               QSize minimumSize)
    : QDialog(parent) {
    m_controls = BuildDialog(this, dialogTemplate, minimumSize);
    setWindowIcon(QPixmap(kTolvaneIconXpm));
    InstallEnterKeyFilter(this);
}

int TemplateDialog::DoModal() {
    OnInitDialog();
    return exec();
}

void TemplateDialog::EnableToolTips(ToolTipTextForControl textFor) {
    ::EnableToolTips(this, std::move(textFor));
}
