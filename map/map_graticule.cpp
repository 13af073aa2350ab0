// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_graticule.h"

#include "geodesy/clarke1866.h"

namespace tolvane {

// Builds the distance rings and bearing spokes with their labels, in kilometres from the centre.
// Rings are stepped in the chosen unit but stored in km, so drawing code needs no conversion.
// Spokes end on the rim, placed there by MapProjection::FromPolar.
std::vector<RangeRing> RangeRings(double rimKm, DistanceUnit unit) {
    const bool miles = unit == DistanceUnit::kMiles;
    const double stepKm = miles ? kRangeRingStep * kKmPerStatuteMile : kRangeRingStep;
    std::vector<RangeRing> rings;
    // A ring that would fall on the rim itself is left out. Multiplying n afresh avoids the
    // rounding that repeated adding would gather.
    for (int n = 1; n * stepKm < rimKm; ++n) {
        rings.push_back({n * stepKm, std::to_string(n * static_cast<int>(kRangeRingStep)) +
                                         (miles ? " mi" : " km")});
    }
    return rings;
}

std::vector<BearingSpoke> BearingSpokes(double rimKm) {
    std::vector<BearingSpoke> spokes;
    // Stops at 330, since 360 would draw north twice.
    for (int degrees = 0; degrees < 360; degrees += static_cast<int>(kBearingSpokeStepDegrees)) {
        std::string label;
        switch (degrees) {
            case 0:
                label = "N";
                break;
            case 90:
                label = "E";
                break;
            case 180:
                label = "S";
                break;
            case 270:
                label = "W";
                break;
            default:
                label = std::to_string(degrees);
        }
        const double bearing = degrees;
        spokes.push_back({bearing, MapProjection::FromPolar({rimKm, bearing}), label});
    }
    return spokes;
}

}  // namespace tolvane
