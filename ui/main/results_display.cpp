// SPDX-License-Identifier: GPL-3.0-or-later
// The working half of the main window: the grid fields, the current location
// and the bearing and distance list, recomputed at every keystroke.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "geodesy/grid_square.h"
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

void CTolvaneDlg::OnChangeGrid() {
    UpdateData(true);
    const std::optional<LatLon> ownPosition =
        m_checkUse->isChecked()
            ? std::optional(LatLon{m_curLocation.m_dLatitude, m_curLocation.m_dLongitude})
            : std::nullopt;
    switch (m_paths.ShowGrids(m_strGrid1, m_strGrid2, ownPosition)) {
        case PathView::Outcome::Grid1Refused:
            TellBadGrid(IDS_BAD_GRID1);
            break;
        case PathView::Outcome::Grid2Refused:
            TellBadGrid(IDS_BAD_GRID2);
            break;
        case PathView::Outcome::Shown:
        case PathView::Outcome::Grid1Unfinished:
            break;
    }
}

void CTolvaneDlg::TellBadGrid(int message) {
    CStatusWindow status;
    status.Show(LoadResourceString(message), CStatusWindow::kStatus, this);
}

void CTolvaneDlg::FillResults() {
    // The list follows the rows by itself (PathListModel); the positions
    // beside the fields are shown here.
    const auto show = [](QLabel* label, const std::optional<LatLon>& position) {
        label->setText(position ? QString::fromStdString(FormatLatLon(position->lat, position->lon))
                                : QString());
    };
    show(m_staticLatLon1, m_paths.Grid1Position());
    show(m_staticLatLon2, m_paths.Grid2Position());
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
        UpdateData(false);
        m_paths.ClearRows();
        // Grid 1 is empty now: only Grid 2 may have a position to show.
        OnChangeGrid();
    }
}

void CTolvaneDlg::ShowCurrentLocation() {
    const CLocation* current = m_locations.Current();
    if (current == nullptr) {
        return;
    }
    ShowCurrentInSelectBox();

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

void CTolvaneDlg::ShowCurrentInSelectBox() {
    // A beacon can be current (chosen in Setup): no entry is selected then.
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
