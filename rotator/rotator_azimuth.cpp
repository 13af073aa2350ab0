// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/rotator_azimuth.h"

#include <algorithm>
#include <cmath>

#include "geodesy/path_calc.h"

namespace tolvane {

namespace {

constexpr double kCircle = 360.0;
// Hamlib carries azimuths as float: a limit of 450 may come as 449.99997.
constexpr double kSlack = 1e-3;

}  // namespace

double BearingOfAzimuth(double azimuth) {
    return BearingFromAzimuth(std::fmod(azimuth, kCircle));
}

std::optional<double> AzimuthToSend(double bearing, double heading, AzimuthRange range) {
    if (!std::isfinite(bearing) || !std::isfinite(heading) || !std::isfinite(range.min) ||
        !std::isfinite(range.max) || range.min > range.max) {
        return std::nullopt;
    }
    const double base = BearingOfAzimuth(bearing);
    // The azimuths for the bearing are base + 360 k; the range allows k from
    // `lowest` to `highest`.
    const double lowest = std::ceil((range.min - kSlack - base) / kCircle);
    const double highest = std::floor((range.max + kSlack - base) / kCircle);
    if (lowest > highest) {
        return std::nullopt;
    }
    // The nearest turn to the heading, the lower one on a tie.
    const double nearest = std::ceil((heading - base) / kCircle - 0.5);
    const double turns = std::clamp(nearest, lowest, highest);
    return std::clamp(base + kCircle * turns, range.min, range.max);
}

}  // namespace tolvane
