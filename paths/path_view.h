// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows, as numbers: the rows of paths from Grid 1 to
// Grid 2 and to every saved beacon, and the positions beside the two grid
// fields. Every view of the paths (the list, the map) reads them here and
// listens for their changes; none computes a path of its own.
//
// The rules, once:
// - Grid 1 and Grid 2 are taken as typed: a four-character grid stands for
//   the centre of its subsquare "ll"; letters in either case.
// - Rows are shown once Grid 1 is a grid square: Grid 1 to Grid 2 (when
//   Grid 2 is one too), then Grid 1 to each beacon in file order. With a
//   current location in use, the paths start from its own coordinates.
// - A Grid 1 or Grid 2 that is six characters (after the padding rule) but
//   no grid square is refused: the rows stay as they were. While Grid 1 is
//   not yet six characters the rows stay as they were too.
// - A row shows zeros under the equal-grids rule, for a beacon whose grid is
//   not a grid square, and for ends that give no path.
// - With no saved locations there are no rows.
// - Each position beside a field is the one of the grid now in that field as
//   soon as it is a grid square (Grid 1's: the location's own coordinates in
//   use), and nothing beside an empty, unfinished or refused grid.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listeners/change_listeners.h"
#include "locations/saved_locations.h"
#include "paths/path_row.h"

namespace tolvane {

// What a change of the view touched.
enum class PathViewChange {
    kRows,       // the rows, and perhaps the positions
    kPositions,  // only the positions beside the fields; the rows are as they were
};

class PathView {
public:
    using Listeners = ChangeListeners<PathViewChange>;

    // Follows `locations`, which must outlive the view.
    explicit PathView(const SavedLocations& locations);

    enum class Outcome {
        kShown,            // the rows are those of the grids given
        kGrid1Unfinished,  // rows unchanged: Grid 1 is not six characters yet
        kGrid1Refused,     // rows unchanged: Grid 1 is no grid square
        kGrid2Refused,     // rows unchanged: Grid 2 is no grid square
    };

    // Grid 1 and Grid 2 as typed. `grid1Position`: the current location's
    // own coordinates when it is in use ("Use:"), else nothing.
    Outcome ShowGrids(std::string_view grid1, std::string_view grid2,
                      std::optional<LatLon> grid1Position);
    // No rows until the next ShowGrids that shows some.
    void ClearRows();

    const std::vector<PathRow>& Rows() const { return m_rows; }
    // Grid 1's end of every row: its grid in normal form and its position;
    // nothing while no rows are shown.
    const std::optional<PathEnd>& From() const { return m_from; }
    // The positions beside the two fields.
    const std::optional<LatLon>& Grid1Position() const { return m_grid1Position; }
    const std::optional<LatLon>& Grid2Position() const { return m_grid2Position; }

    // Called after every change of the rows or the positions.
    [[nodiscard]] Listeners::Subscription Listen(Listeners::Listener listener) const {
        return m_listeners.Listen(std::move(listener));
    }

private:
    void DecodeBeacons();
    void ComputeRows();

    const SavedLocations& m_locations;
    std::vector<PathEnd> m_beacons;  // decoded once per change of the list
    std::vector<std::size_t> m_beaconLocations;

    std::optional<PathEnd> m_from;  // set while rows are shown
    std::optional<PathEnd> m_to;    // Grid 2, when it is a grid square
    // Grid 2's row (when there is one) and then the beacons' rows. The
    // beacons' rows stay while Grid 1's end and the saved list do: a
    // keystroke in Grid 2 computes one path, not one per beacon.
    std::vector<PathRow> m_rows;
    bool m_beaconRowsCurrent = false;
    std::optional<LatLon> m_grid1Position;
    std::optional<LatLon> m_grid2Position;

    Listeners m_listeners;
    SavedLocations::Listeners::Subscription m_locationsSubscription;
};

}  // namespace tolvane
