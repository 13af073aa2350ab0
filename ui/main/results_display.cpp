// The working half of the main window: the grid fields, the current location
// and the bearing and distance list, recomputed at every keystroke.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "geodesy/grid_square.h"
#include "geodesy/path_calc.h"
#include "locations/number_text.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/common/location_list_model.h"
#include "ui/common/save_failure.h"
#include "ui/common/status_window.h"
#include "ui/main/lat_lon_text.h"
#include "ui/main/tolvane_dlg.h"
#include "widgets/report_list.h"
#include "widgets/text_codec.h"

namespace {

constexpr int kGridLength = 6;

// A result cell: two decimals, straight into the list's text.
QString TwoDecimals(double value) {
    std::string text;
    AppendFixed(text, value, 2);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

}  // namespace

void CTolvaneDlg::OnChangeGrid() {
    UpdateData(true);

    std::string grid1 = m_strGrid1;
    ApplyPaddingRule(grid1);
    if (grid1.size() != kGridLength) {
        return;
    }
    if (!ValidateGrid(grid1)) {
        CStatusWindow status;
        status.Show(LoadResourceString(IDS_BAD_GRID1), CStatusWindow::kStatus, this);
        return;
    }

    std::string grid2 = m_strGrid2;
    ApplyPaddingRule(grid2);
    if (grid2.size() != kGridLength) {
        FillResults(grid1, grid2, false);
        return;
    }
    if (!ValidateGrid(grid2)) {
        CStatusWindow status;
        status.Show(LoadResourceString(IDS_BAD_GRID2), CStatusWindow::kStatus, this);
        return;
    }
    FillResults(grid1, grid2, true);
}

void CTolvaneDlg::FillResults(const std::string& grid1, const std::string& grid2, bool withGrid2) {
    if (m_locations.empty()) {
        m_listResults->DeleteAllItems();
        return;
    }

    CPathCalc path;
    const bool useCurrentLocation = m_checkUse->isChecked();
    const QString from = FromAnsi(grid1);
    std::vector<QStringList> rows;

    // One row: the path from Grid 1 to `target`, " (B)" after a beacon's grid.
    auto addRow = [&](const std::string& target, bool beacon) {
        path.m_strGrid[0] = grid1;
        path.m_strGrid[1] = target;
        path.m_bUseCoords = useCurrentLocation;
        if (useCurrentLocation) {
            path.m_dLat[0] = m_curLocation.m_dLatitude;
            path.m_dLon[0] = m_curLocation.m_dLongitude;
        }
        if (!path.Calculate()) {
            path.m_dBearing = path.m_dReverse = path.m_dMiles = path.m_dKm = 0.0;
        }
        rows.push_back({from, FromAnsi(beacon ? path.m_strGrid[1] + " (B)" : path.m_strGrid[1]),
                        TwoDecimals(path.m_dBearing), TwoDecimals(path.m_dReverse),
                        TwoDecimals(path.m_dMiles), TwoDecimals(path.m_dKm)});
    };

    rows.reserve(m_locations.size() + 1);
    if (withGrid2) {
        addRow(grid2, false);
        // Both ends are decoded whenever both grids are valid, also when the
        // grids are equal; with "Use:" end 0 holds the location's own
        // coordinates.
        m_staticLatLon1->setText(
            QString::fromStdString(FormatLatLon(path.m_dLat[0], path.m_dLon[0])));
        m_staticLatLon2->setText(
            QString::fromStdString(FormatLatLon(path.m_dLat[1], path.m_dLon[1])));
    }
    for (std::size_t i = 0; i < m_locations.size(); ++i) {
        const CLocation& location = m_locations.at(i);
        if (location.m_bBeacon) {
            addRow(location.m_strGrid, true);
        }
    }
    m_listResults->SetRows(std::move(rows));
}

void CTolvaneDlg::OnClickedUse() {
    if (m_checkUse->isChecked()) {
        m_strGrid1 = m_curLocation.m_strGrid;
        SetEditReadOnly(m_editGrid1, true);
        UpdateData(false);
        OnChangeGrid();
    } else {
        m_strGrid1.clear();
        SetEditReadOnly(m_editGrid1, false);
        m_listResults->DeleteAllItems();
        UpdateData(false);
    }
}

void CTolvaneDlg::ShowCurrentLocation() {
    const CLocation* current = m_locations.Current();
    if (current == nullptr) {
        return;
    }
    // A beacon can be current (chosen in Setup): no entry is selected then.
    m_comboLocation->setCurrentIndex(m_homePositions->RowOfLocation(m_locations.CurrentIndex()));

    m_curLocation = *current;
    m_editMyGrid->setText(FromAnsi(m_curLocation.m_strGrid));
    m_editLatLon->setText(QString::fromStdString(
        FormatLatLon(m_curLocation.m_dLatitude, m_curLocation.m_dLongitude)));

    if (m_checkUse->isChecked()) {
        m_strGrid1 = m_curLocation.m_strGrid;
        UpdateData(false);
        OnChangeGrid();
    } else {
        SetEditReadOnly(m_editGrid1, false);
        UpdateData(false);
    }
}

void CTolvaneDlg::FillLocationCombo() {
    // One reset of the model: a long list of locations fills as fast as a
    // short one.
    m_homePositions->Refresh();
    m_comboLocation->setCurrentIndex(m_homePositions->RowOfLocation(m_locations.CurrentIndex()));
}

void CTolvaneDlg::OnSelchangeLocation() {
    const int location = m_homePositions->LocationOfRow(m_comboLocation->currentIndex());
    if (location < 0) {
        return;
    }
    const SaveOutcome saved = m_locations.SelectCurrent(location);
    // With "Use:" ticked, showing the location computes the paths from it;
    // otherwise Grid 1 is the user's, and the paths are computed here.
    ShowCurrentLocation();
    if (!m_checkUse->isChecked()) {
        OnChangeGrid();
    }
    TellSaveFailure(saved, this);
}
