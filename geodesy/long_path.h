// SPDX-License-Identifier: GPL-3.0-or-later
// The long path between two positions on the Clarke 1866 spheroid, exactly:
// the geodesic that leaves the near end the other way round from the short
// path and reaches the far end past the point opposite the near end, once
// round the earth (an arc between 180 and 360 degrees on the auxiliary
// sphere). A sphere's long path leaves at the short path's bearing plus 180
// degrees and runs one fixed circumference less the short distance; on the
// spheroid a geodesic round the earth does not close (it comes back up to
// about 136 km cos^2(latitude) beside its start), so the exact long path
// leaves a little (up to several degrees) off that bearing and is tens of
// kilometres off that length.
//
// It is found with GeographicLib's GeodesicLine by Newton's method on the
// miss at the far end, and checked with the direct problem: the geodesic it
// gives passes within kLongPathToleranceMetres of the far end.
//
// There is no single long path, and none is given, where the ends coincide,
// where they are exactly opposite, and in two small zones where several
// geodesics join the ends once round the earth: about the near end, within
// an astroid of about 136 km cos^2(latitude) (the distance by which a path
// once round misses its start), and about the point opposite the near end,
// within one half that size.
//
// Units and signs as in path_calc.h: degrees, latitude north positive,
// longitude WEST positive; bearings clockwise from true north, 0 <= b < 360.
#pragma once

#include <optional>
#include <string_view>

#include "geodesy/grid_square.h"
#include "geodesy/path_calc.h"

namespace tolvane {

// How close to the far end the long path is guaranteed to pass.
inline constexpr double kLongPathToleranceMetres = 0.001;

// Why there is no long path.
enum class NoLongPath {
    kNotPositions,    // an end is not a position: not a number, or beyond a pole
    kCoinciding,      // both ends are the same point
    kTooClose,        // within the zone about the near end where several paths go once round
    kOpposite,        // the ends are exactly opposite: every way round is as long
    kNearlyOpposite,  // within the zone about the point opposite the near end
    kNotFound,        // the solution did not converge (never seen in the tests)
};

struct LongPath {
    // km, miles; bearing at the near end; reverse: the bearing at the far
    // end back along the long path. Nothing when there is no single long path.
    std::optional<PathResult> path;
    NoLongPath why = NoLongPath::kNotFound;  // when `path` is empty
};

// The long path from `from` to `to`.
LongPath SolveLongPath(LatLon from, LatLon to);

// The same, for a caller that has the short path between the same two ends
// at hand (SolvePath's): it saves computing it again.
LongPath SolveLongPath(LatLon from, LatLon to, const PathResult& shortPath);

// A few words for the user on why there is no long path ("the ends are
// exactly opposite").
std::string_view DescribeNoLongPath(NoLongPath why);

}  // namespace tolvane
