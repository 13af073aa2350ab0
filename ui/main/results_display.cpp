// The working half of the main window: the grid fields, the current location
// and the bearing and distance list, recomputed at every keystroke.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "geodesy/grid_square.h"
#include "geodesy/path_calc.h"
#include "locations/number_text.h"
#include "platform/report_list.h"
#include "platform/text_codec.h"
#include "ui/common/status_window.h"
#include "ui/main/lat_lon_text.h"
#include "ui/main/tolvane_dlg.h"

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
        status.Show("Bad format for Grid1", CStatusWindow::kStatus, this);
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
        status.Show("Bad format for Grid2", CStatusWindow::kStatus, this);
        return;
    }
    FillResults(grid1, grid2, true);
}

void CTolvaneDlg::FillResults(const std::string& grid1, const std::string& grid2, bool withGrid2) {
    m_listResults->DeleteAllItems();
    if (m_locations.empty()) {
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
        m_editGrid1->setReadOnly(true);
        UpdateData(false);
        OnChangeGrid();
    } else {
        m_strGrid1.clear();
        m_editGrid1->setReadOnly(false);
        m_listResults->DeleteAllItems();
        UpdateData(false);
    }
}

void CTolvaneDlg::KeepCurrentIndexInList() {
    // A hand-edited file can name a location that does not exist: the first
    // one is then the current location (and is saved as such next time).
    if (!m_locations.empty() && (m_nCurSel < 0 || std::size_t(m_nCurSel) >= m_locations.size())) {
        m_nCurSel = 0;
    }
}

int CTolvaneDlg::ComboEntryOfCurrentLocation() const {
    if (m_nCurSel < 0 || std::size_t(m_nCurSel) >= m_locations.size() ||
        m_locations.at(std::size_t(m_nCurSel)).m_bBeacon) {
        return -1;
    }
    int entry = 0;
    for (int i = 0; i < m_nCurSel; ++i) {
        if (!m_locations.at(std::size_t(i)).m_bBeacon) {
            ++entry;
        }
    }
    return entry;
}

void CTolvaneDlg::ShowCurrentLocation() {
    if (m_locations.empty()) {
        return;
    }
    KeepCurrentIndexInList();
    m_comboLocation->setCurrentIndex(ComboEntryOfCurrentLocation());

    m_curLocation = m_locations.at(std::size_t(m_nCurSel));
    m_editMyGrid->setText(FromAnsi(m_curLocation.m_strGrid));
    m_editLatLon->setText(QString::fromStdString(
        FormatLatLon(m_curLocation.m_dLatitude, m_curLocation.m_dLongitude)));

    if (m_checkUse->isChecked()) {
        m_strGrid1 = m_curLocation.m_strGrid;
        UpdateData(false);
        OnChangeGrid();
    } else {
        m_editGrid1->setReadOnly(false);
        UpdateData(false);
    }
}

void CTolvaneDlg::FillLocationCombo() {
    QStringList entries;
    for (std::size_t i = 0; i < m_locations.size(); ++i) {
        const CLocation& location = m_locations.at(i);
        if (!location.m_bBeacon) {
            entries.append(FromAnsi(location.m_strName + ", " + location.m_strGrid));
        }
    }
    // In one go: a long list of locations fills as fast as a short one.
    m_comboLocation->clear();
    m_comboLocation->addItems(entries);
    KeepCurrentIndexInList();
    m_comboLocation->setCurrentIndex(ComboEntryOfCurrentLocation());
}

void CTolvaneDlg::OnSelchangeLocation() {
    const int entry = m_comboLocation->currentIndex();
    int nonBeacons = -1;
    for (std::size_t i = 0; i < m_locations.size(); ++i) {
        if (!m_locations.at(i).m_bBeacon && ++nonBeacons == entry) {
            m_nCurSel = int(i);
            break;
        }
    }
    ShowCurrentLocation();
    OnChangeGrid();
    SaveLocations();
}
