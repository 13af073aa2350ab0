// SPDX-License-Identifier: GPL-3.0-or-later
// The beam-heading frame round the centre: distance rings, which on this
// projection are exact circles, and bearing spokes, exact straight lines.
#pragma once

#include <string>
#include <vector>

#include "map/map_projection.h"

namespace tolvane {

enum class DistanceUnit { kKilometres, kMiles };

// Rings every 1,000 of the unit chosen.
inline constexpr double kRangeRingStep = 1000.0;
// Spokes every 30 degrees.
inline constexpr double kBearingSpokeStepDegrees = 30.0;

struct RangeRing {
    double km = 0.0;
    std::string label;  // "5000 km", "3000 mi"
};

// The rings inside the rim, nearest first.
std::vector<RangeRing> RangeRings(double rimKm, DistanceUnit unit);

struct BearingSpoke {
    double bearing = 0.0;
    MapPoint rim;       // where it meets the rim
    std::string label;  // "N", "30", ... "E", ...
};

std::vector<BearingSpoke> BearingSpokes(double rimKm);

}  // namespace tolvane
