// SPDX-License-Identifier: GPL-3.0-or-later
// Where the sun stands overhead, and the half of the Earth in darkness.
//
// The sun's place comes from NOAA's solar calculator formulas (after J.
// Meeus, Astronomical Algorithms), good to about 0.01 degree between 1800 and
// 2100: far better than a map can show.
#pragma once

#include <chrono>

#include "geodesy/grid_square.h"
#include "map/map_curves.h"
#include "map/map_projection.h"

namespace tolvane {

// The subsolar point at a moment (the system clock counts UTC): latitude =
// the sun's declination, longitude where it is noon, WEST positive as ever.
LatLon SubsolarPoint(std::chrono::system_clock::time_point utc);

// The night side: where the sun's centre is below the horizon (the plane
// square to the spheroid's normal; no refraction, no twilight). The sun is
// taken as infinitely far, so the edge is where the normal is square to the
// sunlight: on the spheroid, the points whose geodetic latitude and
// longitude lie 90 degrees of arc from the subsolar point.
MapFill NightSide(const MapProjection& projection, LatLon subsolar, const MapTolerance& tolerance);

}  // namespace tolvane
