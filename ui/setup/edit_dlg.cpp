// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/setup/edit_dlg.h"

#include <cmath>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "locations/location_entry.h"
#include "locations/number_text.h"
#include "resources/resource_ids.h"
#include "ui/common/status_window.h"
#include "widgets/text_codec.h"

namespace tolvane {

namespace {

// The coordinate's absolute value, as the fields show it.
std::string AbsoluteThreeDecimals(double value) {
    std::string text;
    AppendCoordinate(text, std::fabs(value));
    return text;
}

}  // namespace

CEditDlg::CEditDlg(CLocation& location, bool newLocation, QWidget* parent)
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
        m_strName = m_location.m_strName;
        m_checkBeacon->setChecked(m_location.m_bBeacon);
        m_strGrid = m_location.m_strGrid;
        m_strLatitude = AbsoluteThreeDecimals(m_location.m_dLatitude);
        if (m_location.m_dLatitude < 0) {
            m_checkSouth->setChecked(true);
        }
        m_strLongitude = AbsoluteThreeDecimals(m_location.m_dLongitude);
        if (m_location.m_dLongitude < 0) {
            m_checkEast->setChecked(true);
        }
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
    // A name left as it was shown keeps its bytes, whatever their encoding;
    // a typed one is stored as UTF-8.
    if (m_editName->text() != FromAnsi(m_strName)) {
        m_strName = ToUtf8(m_editName->text());
    }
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
    const LocationEntryResult read = ReadLocationEntry(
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
    m_location = *read.location;
    return true;
}

}  // namespace tolvane
