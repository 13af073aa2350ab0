// SPDX-License-Identifier: GPL-3.0-or-later
#include "paths/main_window_state.h"

#include <optional>
#include <utility>

#include "locations/save_notice.h"
#include "messages/status_window.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "settings/settings_notice.h"
#include "text/coordinate_text.h"

namespace tolvane {

namespace {

// Holds what the main window shows, namely the two grids, the current location and the "Use:"
// tick, and carries out the user's actions on them. A handler typically changes the fields,
// notifies the listeners and calls Recompute, which hands both grids to the path view; the path
// view's own changes are passed on to the window as field changes. The current location is a copy
// that ShowCurrentLocation renews from the saved list, so a new choice must be made in the list
// before it is called. Load and save failures are told in status windows.
std::string PositionText(const std::optional<LatLon>& position) {
    return position ? FormatLatLon(position->lat, position->lon) : std::string();
}

}  // namespace

// Both listeners capture `this`, so the object must stay where it was built for as long as they
// are subscribed.
MainWindowState::MainWindowState(RegistrySettings& settings, std::filesystem::path directory)
    : m_settings(settings),
      m_locations(std::move(directory)),
      m_locationsSubscription(m_locations.Listen([this](LocationsChange change) {
          // The rows are refreshed before anyone is told, because SelectRow looks them up and
          // would otherwise answer from the old list.
          if (change == LocationsChange::kList) {
              m_homePositions.Refresh();
              m_listeners.Notify(MainWindowChange::kSelectRows);
          }
          m_listeners.Notify(MainWindowChange::kFields);
      })) {
    // The window follows the paths' positions too.
    m_pathsSubscription =
        m_paths.Listen([this](PathViewChange) { m_listeners.Notify(MainWindowChange::kFields); });
}

void MainWindowState::Start() {
    // Set before the locations are loaded, so that ShowCurrentLocation at the end also fills Grid
    // 1 and computes the paths.
    m_bUse = true;
    m_recentGrids.Load();
    m_listeners.Notify(MainWindowChange::kRecentGrids);

    if (const std::string unreadable = m_settings.StartupNotice(); !unreadable.empty()) {
        CStatusWindow status;
        status.Show(unreadable.c_str(), CStatusWindow::kStatus, m_owner);
    }
    const LoadResult loaded = m_locations.Load();
    // A list that cannot be used is told but does not end the start; the window then opens without
    // a location.
    if (!loaded.usable) {
        CStatusWindow status;
        status.AddLine(LoadResourceString(IDS_NO_LOCATION_FILE));
        if (!loaded.reason.empty()) {
            status.AddLine(loaded.reason);
        }
        status.Show(nullptr, CStatusWindow::kStatus, m_owner);
    }
    if (!loaded.overfullMessage.empty()) {
        CStatusWindow status;
        status.Show(loaded.overfullMessage.c_str(), CStatusWindow::kStatus, m_owner);
    }
    TellSaveFailure(m_locations.Conversion(), m_owner);
    // Needed even though ShowCurrentLocation follows: without a current location that one returns
    // before it notifies.
    m_listeners.Notify(MainWindowChange::kFields);

    ShowCurrentLocation();
}

void MainWindowState::OnChangeGrid(std::string grid1, std::string grid2) {
    // Both grids are stored before anything is computed, so a path never mixes a new grid with an
    // old one. The resulting changes reach the window through the path view's listener.
    m_strGrid1 = std::move(grid1);
    m_strGrid2 = std::move(grid2);
    Recompute();
}

void MainWindowState::Recompute() {
    // With "Use:" ticked the paths get the location's saved coordinates, which can be finer than
    // its grid; unticked, only the text of Grid 1 is passed.
    const std::optional<LatLon> ownPosition =
        m_bUse ? std::optional(LatLon{m_curLocation.m_dLatitude, m_curLocation.m_dLongitude})
               : std::nullopt;
    switch (m_paths.ShowGrids(m_strGrid1, m_strGrid2, ownPosition)) {
        case PathView::Outcome::kGrid1Refused:
            TellBadGrid(IDS_BAD_GRID1);
            break;
        case PathView::Outcome::kGrid2Refused:
            TellBadGrid(IDS_BAD_GRID2);
            break;
        case PathView::Outcome::kShown:
        // An unfinished Grid 1 is passed over in silence, since a message at each keystroke would
        // get in the way of typing.
        case PathView::Outcome::kGrid1Unfinished:
            break;
    }
}

void MainWindowState::TellBadGrid(int message) {
    CStatusWindow status;
    status.Show(LoadResourceString(message), CStatusWindow::kStatus, m_owner);
}

void MainWindowState::OnClickedUse(bool checked) {
    m_bUse = checked;
    if (checked) {
        // Replaces whatever was typed in Grid 1; unticking empties the field and does not bring
        // the typed text back.
        m_strGrid1 = m_curLocation.m_strGrid;
        m_listeners.Notify(MainWindowChange::kFields);
    } else {
        m_strGrid1.clear();
        m_listeners.Notify(MainWindowChange::kFields);
        // Removes the rows computed from the location, which no longer apply once Grid 1 is empty.
        m_paths.ClearRows();
        // Grid 1 is empty now: only Grid 2 may have a position to show.
    }
    Recompute();
}

void MainWindowState::ShowCurrentLocation() {
    const CLocation* current = m_locations.Current();
    // Without a current location the one shown before, if any, stays as it is.
    if (current == nullptr) {
        return;
    }
    // Copied, so that the fields do not depend on the list's entry, which may change or go away.
    m_curLocation = *current;
    m_curLocationShown = true;
    if (m_bUse) {
        m_strGrid1 = m_curLocation.m_strGrid;
        m_listeners.Notify(MainWindowChange::kFields);
        Recompute();
    } else {
        m_listeners.Notify(MainWindowChange::kFields);
    }
}

void MainWindowState::OnSelchangeLocation(int selectRow) {
    // A row of the control is not an index into the saved list, so it is translated first; a
    // negative result means that the row stands for no location.
    const int location = m_homePositions.LocationOfRow(selectRow);
    if (location < 0) {
        return;
    }
    // Must come before ShowCurrentLocation, which reads the current location back from the list.
    const SaveOutcome saved = m_locations.SelectCurrent(location);
    // With "Use:" ticked, showing the location computes the paths from it;
    // otherwise Grid 1 is the user's, and the paths are computed here.
    ShowCurrentLocation();
    if (!m_bUse) {
        Recompute();
    }
    // Told last, so that the window already shows the new choice when the message opens.
    TellSaveFailure(saved, m_owner);
}

void MainWindowState::OnClickedSave() {
    const RecentGrids::Saved saved = m_recentGrids.Save(m_strGrid2);
    // A grid that was not added leaves the list as it was, so there is nothing to redraw and no
    // write to report.
    if (saved.added) {
        m_listeners.Notify(MainWindowChange::kRecentGrids);
        TellSettingsNotice(saved.write);
    }
}

void MainWindowState::OnSelchangeRecent(const std::string& grid) {
    ShowGrid2(grid);
}

void MainWindowState::ShowGrid2(const std::string& grid) {
    m_strGrid2 = grid;
    m_listeners.Notify(MainWindowChange::kFields);
    Recompute();
}

void MainWindowState::OnHelpButton() {
    CStatusWindow help;
    help.m_strCaption = LoadResourceString(IDS_HELP_CAPTION);
    // The order here is the order of the paragraphs in the help window.
    for (int paragraph : {IDS_HELP_1, IDS_HELP_2, IDS_HELP_3, IDS_HELP_4, IDS_HELP_5}) {
        help.AddLine(LoadResourceString(paragraph));
    }
    help.Show(nullptr, CStatusWindow::kStatus, m_owner);
}

void MainWindowState::OnClickedPin(bool pinned) {
    TellSettingsNotice(m_settings.SavePinned(pinned));
}

std::string MainWindowState::MyLatLon() const {
    // Nothing is shown under My Location before a location is.
    if (!m_curLocationShown) {
        return {};
    }
    return FormatLatLon(m_curLocation.m_dLatitude, m_curLocation.m_dLongitude);
}

int MainWindowState::SelectRow() const {
    // The reverse of the lookup in OnSelchangeLocation: from the index in the saved list to the
    // row to select.
    return m_homePositions.RowOfLocation(m_locations.CurrentIndex());
}

std::string MainWindowState::Grid1PositionText() const {
    return PositionText(m_paths.Grid1Position());
}

std::string MainWindowState::Grid2PositionText() const {
    return PositionText(m_paths.Grid2Position());
}

}  // namespace tolvane
