// SPDX-License-Identifier: GPL-3.0-or-later
// The Clarke 1866 spheroid, on which Tolvane computes every path: its axes,
// and GeographicLib's exact geodesic on it for whatever needs the exact
// solution (the paths close to the antipode, the long path, the map, and the
// benchmarks and tests that measure Thomas's formulas against it).
#pragma once

#include <GeographicLib/Geodesic.hpp>

namespace tolvane {

// Semi-major axis a and semi-minor axis b, metres.
inline constexpr double kClarke1866SemiMajorMetres = 6378206.4;
inline constexpr double kClarke1866SemiMinorMetres = 6356583.8;
// The flattening f = 1 - b / a, as GeographicLib takes it.
inline constexpr double kClarke1866Flattening =
    1.0 - kClarke1866SemiMinorMetres / kClarke1866SemiMajorMetres;

// Kilometres in one statute mile.
inline constexpr double kKmPerStatuteMile = 1.609344;

// GeographicLib's geodesic on Clarke 1866. Its longitudes count EAST
// positive, the other way from Tolvane's: callers negate them.
const GeographicLib::Geodesic& Clarke1866Geodesic();

}  // namespace tolvane
