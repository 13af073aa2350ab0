// SPDX-License-Identifier: GPL-3.0-or-later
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

namespace tolvane {

namespace {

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
    if (grid1.size() != kGridSquareLength) {
        return;
    }
    if (!ValidateGrid(grid1)) {
        CStatusWindow status;
        status.Show(LoadResourceString(IDS_BAD_GRID1), CStatusWindow::kStatus, this);
        return;
    }

    std::string grid2 = m_strGrid2;
    ApplyPaddingRule(grid2);
    if (grid2.size() != kGridSquareLength) {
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

void CTolvaneDlg::RefreshBeaconEnds() {
    m_beaconEnds.clear();
    for (std::size_t i = 0; i < m_locations.size(); ++i) {
        const CLocation& location = m_locations.at(i);
        if (!location.m_bBeacon) {
            continue;
        }
        // A beacon's row shows its grid in normal form when it is a grid
        // square, and as stored when it is not (its figures are then 0).
        BeaconEnd end;
        std::string grid = location.m_strGrid;
        if (ValidateGrid(grid)) {
            end.grid = grid;
            end.centre = GridToLatLon(grid);
        } else {
            end.grid = location.m_strGrid;
        }
        end.shown = FromAnsi(end.grid + " (B)");
        m_beaconEnds.push_back(std::move(end));
    }
}

void CTolvaneDlg::FillResults(const std::string& grid1, const std::string& grid2, bool withGrid2) {
    if (m_locations.empty()) {
        m_listResults->DeleteAllItems();
        return;
    }

    // Grid 1 and Grid 2 arrive checked and in normal form: each is decoded
    // once, and each row is one solution of the path.
    const LatLon from = m_checkUse->isChecked()
                            ? LatLon{m_curLocation.m_dLatitude, m_curLocation.m_dLongitude}
                            : GridToLatLon(grid1);
    const QString fromText = FromAnsi(grid1);
    std::vector<QStringList> rows;
    rows.reserve(m_beaconEnds.size() + 1);

    // Equal grids, and ends that give no path, show zeros.
    auto addRow = [&](const std::string& toGrid, const std::optional<LatLon>& to,
                      const QString& toText) {
        PathResult path;
        if (to && toGrid != grid1) {
            path = SolvePath(from, *to).value_or(PathResult{});
        }
        rows.push_back({fromText, toText, TwoDecimals(path.bearing), TwoDecimals(path.reverse),
                        TwoDecimals(path.miles), TwoDecimals(path.km)});
    };

    if (withGrid2) {
        const LatLon to = GridToLatLon(grid2);
        addRow(grid2, to, FromAnsi(grid2));
        // Both ends are shown whenever both grids are valid, also when the
        // grids are equal; with "Use:" the first is the location's own
        // coordinates.
        m_staticLatLon1->setText(QString::fromStdString(FormatLatLon(from.lat, from.lon)));
        m_staticLatLon2->setText(QString::fromStdString(FormatLatLon(to.lat, to.lon)));
    }
    for (const BeaconEnd& beacon : m_beaconEnds) {
        addRow(beacon.grid, beacon.centre, beacon.shown);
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
    RefreshBeaconEnds();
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

}  // namespace tolvane
