// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/setup/edit_dlg.h"

#include <cmath>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "geodesy/grid_square.h"
#include "locations/number_text.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/common/status_window.h"
#include "widgets/text_codec.h"

namespace tolvane {

namespace {

// Bytes that would end a line of the location file or its text early.
bool BreaksARecord(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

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

void CEditDlg::Refuse(int firstLine, int secondLine) {
    CStatusWindow status;
    status.AddLine(LoadResourceString(firstLine));
    if (secondLine != 0) {
        status.AddLine(LoadResourceString(secondLine));
    }
    status.Show(nullptr, CStatusWindow::kStatus, this);
}

bool CEditDlg::ValidateAndStore() {
    // A line break or NUL pasted into a field would split the record into
    // lines of its own in the file.
    if (BreaksARecord(m_strName) || BreaksARecord(m_strGrid)) {
        Refuse(IDS_NO_LINE_BREAKS);
        return false;
    }
    if (m_strName.find(',') != std::string::npos) {
        Refuse(IDS_NO_COMMAS);
        return false;
    }

    double latitude = 0.0;
    double longitude = 0.0;
    if (!m_strLatitude.empty() && !m_strLongitude.empty()) {
        latitude = ReadDecimal(m_strLatitude);
        longitude = ReadDecimal(m_strLongitude);
        if (m_checkSouth->isChecked()) {
            latitude *= -1;
        }
        if (m_checkEast->isChecked()) {
            longitude *= -1;
        }
        if (!(std::fabs(latitude) <= 90)) {
            Refuse(IDS_BAD_LATITUDE);
            return false;
        }
        if (!(std::fabs(longitude) <= 180)) {
            Refuse(IDS_BAD_LONGITUDE);
            return false;
        }
        m_strGrid = LatLonToGrid(latitude, longitude);
    } else {
        ApplyPaddingRule(m_strGrid);
        std::string grid = m_strGrid;
        if (grid.size() != kGridSquareLength || !ValidateGrid(grid)) {
            Refuse(IDS_BAD_GRID_ENTRY, IDS_GRID_ENTRY_FORMAT);
            return false;
        }
        m_strGrid = grid;
        const LatLon centre = GridToLatLon(m_strGrid);
        latitude = centre.lat;
        longitude = centre.lon;
    }

    m_location.m_dLatitude = latitude;
    m_location.m_dLongitude = longitude;
    m_location.m_strName = m_strName;
    m_location.m_strGrid = m_strGrid;
    m_location.m_bBeacon = m_checkBeacon->isChecked();
    return true;
}

}  // namespace tolvane
