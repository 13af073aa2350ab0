// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window decides, without a window: the two grid fields, "Use:",
// the current location under My Location, the recently used grids, start-up
// and the messages each action brings. A front end binds its controls to it:
// it forwards each user action here, rewrites its controls when told of a
// change, and never decides anything of its own. Messages go through
// CStatusWindow, over the window given as the owner.
//
// The rules, once:
// - "Use:" starts ticked. While it is ticked, Grid 1 is the current
//   location's grid, read-only, and the paths start from the location's own
//   coordinates; unticking it empties Grid 1 for the user to type.
// - Every edit of a grid field computes the rows (PathView); a grid that is
//   no grid square is told ("Grid 1" or "Grid 2"), the rows staying as they
//   were.
// - Choosing a location makes it current and saves at once; a failed save is
//   told after the location is shown.
// - At start-up, in this order: the recently used grids are read; an
//   unreadable settings store is told; the location file is read, and a
//   missing or unusable one is told with why, then an overfull one, then a
//   failed conversion of an older file; the current location is shown.
#pragma once

#include <filesystem>
#include <list>
#include <string>

#include "listeners/change_listeners.h"
#include "locations/location.h"
#include "locations/location_rows.h"
#include "locations/saved_locations.h"
#include "messages/message_box.h"
#include "paths/path_view.h"
#include "settings/recent_grids.h"
#include "settings/registry_settings.h"

namespace tolvane {

enum class MainWindowChange {
    // The Select box's rows (SelectRows()) were read afresh: its view reads
    // them again, before the fields follow.
    kSelectRows,
    // The grid fields, Grid 1's read-only state, the My Location fields,
    // the Select box's row and the positions beside the grid fields.
    kFields,
    // The recently used grids' box refills itself from RecentGridEntries()
    // and selects the first (see settings/recent_grids.h on why it can lag).
    kRecentGrids,
};

class MainWindowState {
public:
    using Listeners = ChangeListeners<MainWindowChange>;

    // Settings are read and stored through `settings`, which outlives the
    // state; the location file is `directory`'s.
    explicit MainWindowState(RegistrySettings& settings, std::filesystem::path directory = ".");

    // The window the messages are shown over.
    void SetOwner(WindowHandle owner) { m_owner = owner; }

    // Start-up, once the window is set up (its place and Pin restored).
    void Start();

    // The user's actions.
    void OnChangeGrid(std::string grid1, std::string grid2);  // an edit of either field
    void OnClickedUse(bool checked);
    void OnSelchangeLocation(int selectRow);
    void OnClickedSave();
    void OnSelchangeRecent(const std::string& grid);  // the entry chosen, as the box holds it
    void OnClickedPin(bool pinned);
    void OnHelpButton();
    // A grid chosen elsewhere (the map) becomes Grid 2.
    void ShowGrid2(const std::string& grid);
    // After Locations Setup, and whenever the current location may have changed.
    void ShowCurrentLocation();

    // What the window shows.
    const std::string& Grid1() const { return m_strGrid1; }
    const std::string& Grid2() const { return m_strGrid2; }
    bool Use() const { return m_bUse; }
    bool Grid1ReadOnly() const { return m_bUse; }
    const std::string& MyGrid() const { return m_curLocation.m_strGrid; }
    std::string MyLatLon() const;
    // The current location's row in the Select box; -1 for none (a beacon
    // chosen in Setup, or no locations).
    int SelectRow() const;
    // The Select box's rows: the home positions.
    const LocationRows& SelectRows() const { return m_homePositions; }
    // The coordinates beside each grid field; empty when there are none.
    std::string Grid1PositionText() const;
    std::string Grid2PositionText() const;
    const std::list<std::string>& RecentGridEntries() const { return m_recentGrids.Entries(); }
    bool LoadPinned() const { return m_settings.LoadPinned(); }

    SavedLocations& Locations() { return m_locations; }
    const SavedLocations& Locations() const { return m_locations; }
    const PathView& Paths() const { return m_paths; }

    [[nodiscard]] Listeners::Subscription Listen(Listeners::Listener listener) const {
        return m_listeners.Listen(std::move(listener));
    }

private:
    void Recompute();
    void TellBadGrid(int message);

    RegistrySettings& m_settings;
    WindowHandle m_owner = nullptr;
    SavedLocations m_locations;
    // Made before the paths' own: the Select box's rows are read afresh
    // before the paths tell of their change.
    SavedLocations::Listeners::Subscription m_locationsSubscription;
    PathView m_paths{m_locations};
    LocationRows m_homePositions{m_locations, LocationRows::Kind::kHomePositions};
    RecentGrids m_recentGrids{m_settings};
    CLocation m_curLocation;
    bool m_curLocationShown = false;
    std::string m_strGrid1;
    std::string m_strGrid2;
    bool m_bUse = true;

    Listeners m_listeners;
    PathView::Listeners::Subscription m_pathsSubscription;
};

}  // namespace tolvane
