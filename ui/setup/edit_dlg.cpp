// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/setup/edit_dlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "locations/location_entry.h"
#include "messages/status_window.h"
#include "resources/resource_ids.h"
#include "text/stored_text.h"
#include "widgets/text_codec.h"

namespace tolvane {

CEditDlg::CEditDlg(const CLocation& location, bool newLocation, QWidget* parent)
    : TemplateDialog(EditDialogTemplate(), parent),
      m_location(location),
      m_bNewLocation(newLocation) {
    m_editName = Control<QLineEdit>(IDC_EDITNAME);
    m_editGrid = Control<QLineEdit>(IDC_EDITGRID);
    m_editLatitude = Control<QLineEdit>(IDC_EDITLAT);
    m_editLongitude = Control<QLineEdit>(IDC_EDITLON);
    m_checkBeacon = Control<QCheckBox>(IDC_BEACON);
    m_checkSouth = Control<QCheckBox>(IDC_SOUTH);
    m_checkEast = Control<QCheckBox>(IDC_EAST);

    connect(Control<QPushButton>(IDOK), &QPushButton::clicked, this, &CEditDlg::accept);
    connect(Control<QPushButton>(IDCANCEL), &QPushButton::clicked, this, &CEditDlg::reject);
}

void CEditDlg::OnInitDialog() {
    FillFields();
    m_editName->setFocus();
}

void CEditDlg::FillFields() {
    if (!m_bNewLocation) {
        const LocationEntry fields = EntryOf(m_location);
        m_strName = fields.name;
        m_checkBeacon->setChecked(fields.beacon);
        m_strGrid = fields.grid;
        m_strLatitude = fields.latitude;
        m_checkSouth->setChecked(fields.south);
        m_strLongitude = fields.longitude;
        m_checkEast->setChecked(fields.east);
    }
    UpdateData(false);
}

void CEditDlg::UpdateData(bool saveAndValidate) {
    if (!saveAndValidate) {
        SetEditText(m_editName, FromAnsi(m_strName));
        SetEditText(m_editGrid, FromAnsi(m_strGrid));
        SetEditText(m_editLatitude, FromAnsi(m_strLatitude));
        SetEditText(m_editLongitude, FromAnsi(m_strLongitude));
        return;
    }
    m_strName = TextToStore(m_strName, ToUtf8(m_editName->text()));
    m_strGrid = OneBytePerCharacter(m_editGrid->text());
    m_strLatitude = OneBytePerCharacter(m_editLatitude->text());
    m_strLongitude = OneBytePerCharacter(m_editLongitude->text());
}

void CEditDlg::accept() {
    UpdateData(true);
    if (!ValidateAndStore()) {
        return;
    }
    QDialog::accept();
}

bool CEditDlg::ValidateAndStore() {
    LocationEntryResult read = ReadLocationEntry(
        {m_strName, m_strGrid, m_strLatitude, m_strLongitude, m_checkSouth->isChecked(),
         m_checkEast->isChecked(), m_checkBeacon->isChecked()});
    if (!read.location) {
        CStatusWindow status;
        for (const std::string& line : read.refusal) {
            status.AddLine(line);
        }
        status.Show(nullptr, CStatusWindow::kStatus, this);
        return false;
    }
    m_accepted = std::move(read.location);
    return true;
}

}  // namespace tolvane
