// SPDX-License-Identifier: GPL-3.0-or-later
// One row of paths as every view shows it (the main window's list, the map,
// the command line): its two ends and the path between them, as numbers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "geodesy/grid_square.h"
#include "geodesy/long_path.h"
#include "geodesy/path_calc.h"
#include "locations/location.h"

namespace tolvane {

// One end of a row.
struct PathEnd {
    // The grid as shown: in normal form when it is a grid square, as stored
    // when it is not (a beacon saved with a broken grid); may be empty for a
    // position given by coordinates alone.
    std::string grid;
    // Nothing when the end names no position.
    std::optional<LatLon> position;
};

enum class PathRowKind {
    kGrid2,   // Grid 1 to Grid 2 (or to a place given on the command line)
    kBeacon,  // Grid 1 to a saved beacon
};

struct PathRow {
    PathRowKind kind = PathRowKind::kGrid2;
    std::size_t location = 0;  // Beacon: its index among the saved locations
    PathEnd from;
    PathEnd to;
    // Nothing when the row shows zeros: equal grids, an end without a
    // position, or ends that give no path (see PathBetween).
    std::optional<PathResult> path;
};

// What follows a beacon's grid in the To column: "FN31pq (B)".
inline constexpr std::string_view kBeaconMark = " (B)";

// A saved beacon as the end of its row: its grid in normal form with the
// centre of its subsquare when it is a grid square (four characters standing
// for the subsquare "ll"), else its grid as saved and no position (its row
// then shows zeros).
PathEnd BeaconEnd(const CLocation& beacon);

// The equal-grids rule: two ends with the same non-empty grid have no path
// between them, whatever their exact positions.
bool SameGrid(const PathEnd& from, const PathEnd& to);

// The path a row shows between two ends: nothing under the equal-grids rule,
// when an end has no position, or when SolvePath gives none.
std::optional<PathResult> PathBetween(const PathEnd& from, const PathEnd& to);

// The long path between a row's ends, shown beside its short path: none
// when the row shows no path (the ends coincide as far as the row goes, or
// an end has no position), else SolveLongPath's.
LongPath LongPathOf(const PathRow& row);

// The same for two ends and the short path PathBetween gave them.
LongPath LongPathBetween(const PathEnd& from, const PathEnd& to,
                         const std::optional<PathResult>& path);

}  // namespace tolvane
