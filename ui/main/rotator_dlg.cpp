// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/rotator_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "resources/dialog_template.h"
#include "resources/resource_ids.h"
#include "rotator/rotator_link.h"
#include "ui/common/rotator_wake.h"
#include "widgets/accessibility.h"
#include "widgets/dialog_builder.h"
#include "widgets/text_codec.h"

namespace tolvane {

// Lets the user pick a rotator and try it out, turning a stored address into text fields and back.
// The constructor binds the template's controls and signals, and OnInitDialog fills the controls
// from m_chosen. Test and OK both read them back through Fields() and AddressOfFields(), which
// gives either an address or an error text for the result line. Test drives its own Rotator in
// m_test, whose listener writes each status to that line. Only OK writes m_chosen, so a cancelled
// or refused dialog leaves it as it was.
CRotatorDlg::CRotatorDlg(const RotatorAddress& current, QWidget* parent)
    : TemplateDialog(RotatorDialogTemplate(), parent),
      m_chosen(current),
      m_models(RotatorModels()) {
    m_comboKind = Control<QComboBox>(IDC_ROTATORKIND);
    m_editHost = Control<QLineEdit>(IDC_ROTATORHOST);
    m_editPort = Control<QLineEdit>(IDC_ROTATORPORT);
    m_comboModel = Control<QComboBox>(IDC_ROTATORMODEL);
    m_editDevice = Control<QLineEdit>(IDC_ROTATORDEVICE);
    m_editSpeed = Control<QLineEdit>(IDC_ROTATORSPEED);
    m_staticResult = Control<QLabel>(IDC_ROTATORRESULT);
    m_staticResult->setWordWrap(true);

    connect(m_comboKind, &QComboBox::activated, this, &CRotatorDlg::OnSelchangeKind);
    connect(Control<QPushButton>(IDC_ROTATORTEST), &QPushButton::clicked, this,
            &CRotatorDlg::OnClickedTest);
    connect(Control<QPushButton>(IDOK), &QPushButton::clicked, this, &CRotatorDlg::accept);
    connect(Control<QPushButton>(IDCANCEL), &QPushButton::clicked, this, &CRotatorDlg::reject);
}

// Members go in reverse order of declaration, so m_testSubscription ends before the m_test it
// listens to.
CRotatorDlg::~CRotatorDlg() = default;

void CRotatorDlg::OnInitDialog() {
    for (const char* kind : kRotatorKindTexts) {
        m_comboKind->addItem(QString::fromUtf8(kind));
    }
    for (const RotatorModel& model : m_models) {
        m_comboModel->addItem(FromAnsi(RotatorModelText(model)), model.number);
    }
    const RotatorFields fields = FieldsOfAddress(m_chosen);
    // The row number is the RotatorKind value, and Fields() casts it back, so kRotatorKindTexts
    // has to stay in the enum's order.
    m_comboKind->setCurrentIndex(int(fields.kind));
    SetEditText(m_editHost, FromAnsi(fields.host));
    SetEditText(m_editPort, FromAnsi(fields.port));
    // A model number not in the list makes findData() return -1, which selects nothing; Fields()
    // then reads the model as 0.
    m_comboModel->setCurrentIndex(m_comboModel->findData(fields.model));
    SetEditText(m_editDevice, FromAnsi(fields.device));
    SetEditText(m_editSpeed, FromAnsi(fields.speed));
    // setCurrentIndex() raises no activated(), so the fields are enabled for the kind by hand.
    OnSelchangeKind();
    m_comboKind->setFocus();
}

RotatorFields CRotatorDlg::Fields() const {
    RotatorFields fields;
    // With nothing selected the index is -1, which becomes 0, the first kind.
    fields.kind = RotatorKind(std::max(0, m_comboKind->currentIndex()));
    fields.host = OneBytePerCharacter(m_editHost->text());
    fields.port = OneBytePerCharacter(m_editPort->text());
    fields.model = m_comboModel->currentIndex() < 0 ? 0 : m_comboModel->currentData().toInt();
    fields.device = OneBytePerCharacter(m_editDevice->text());
    fields.speed = OneBytePerCharacter(m_editSpeed->text());
    return fields;
}

// Disabling a field keeps its text, so switching to another kind and back loses nothing.
void CRotatorDlg::OnSelchangeKind() {
    const RotatorKind kind = Fields().kind;
    for (QWidget* field : {static_cast<QWidget*>(m_editHost), static_cast<QWidget*>(m_editPort)}) {
        field->setEnabled(UsesNetworkFields(kind));
    }
    for (QWidget* field : {static_cast<QWidget*>(m_comboModel), static_cast<QWidget*>(m_editDevice),
                           static_cast<QWidget*>(m_editSpeed)}) {
        field->setEnabled(UsesDirectFields(kind));
    }
    Control<QPushButton>(IDC_ROTATORTEST)->setEnabled(kind != RotatorKind::kNone);
}

void CRotatorDlg::ShowResult(const std::string& text) {
    const QString shown = QString::fromStdString(text);
    // A status that reads the same as the last is not announced a second time.
    if (m_staticResult->text() != shown) {
        m_staticResult->setText(shown);
        AnnounceToScreenReader(this, shown);
    }
}

QString CRotatorDlg::ResultText() const {
    return m_staticResult->text();
}

void CRotatorDlg::OnClickedTest() {
    const ParsedRotatorAddress parsed = AddressOfFields(Fields());
    if (!parsed.address) {
        ShowResult(parsed.error);
        return;
    }
    if (!m_test) {
        // The link is made at the first Test and reused by later ones. The lambda looks m_test up
        // when it runs, not when it is created, as m_test is still null then.
        m_test = std::make_unique<Rotator>(WakeOnThreadOf(this, [this] { m_test->Deliver(); }));
        m_testSubscription = m_test->Listen(
            [this](const RotatorChanges&) { ShowResult(RotatorTestText(m_test->Status())); });
    }
    RotatorStatus connecting;
    connecting.address = *parsed.address;
    // Shown before Use(), so that a status the listener reports replaces this text and not the
    // reverse.
    ShowResult(RotatorTestText(connecting));
    m_test->Use(*parsed.address);
}

void CRotatorDlg::accept() {
    const ParsedRotatorAddress parsed = AddressOfFields(Fields());
    if (!parsed.address) {
        ShowResult(parsed.error);
        return;
    }
    m_chosen = *parsed.address;
    TemplateDialog::accept();
}

}  // namespace tolvane
