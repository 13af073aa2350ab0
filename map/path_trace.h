// SPDX-License-Identifier: GPL-3.0-or-later
// Paths on the map: the points of a geodesic, projected. A path from the
// centre is a straight line; a long path runs out to the rim, and its part
// beyond the antipode comes back in from the other side.
#pragma once

#include <vector>

#include "geodesy/grid_square.h"
#include "map/map_curves.h"
#include "map/map_projection.h"

namespace tolvane {

// The geodesic leaving `from` at `bearing` (degrees clockwise from north) for
// `km`: one polyline, or several where it passes beyond the antipode.
std::vector<MapPolyline> TraceGeodesic(const MapProjection& projection, LatLon from, double bearing,
                                       double km, const MapTolerance& tolerance);

// The shortest path between two positions (exact, on the spheroid); nothing
// when they coincide.
std::vector<MapPolyline> TraceShortPath(const MapProjection& projection, LatLon from, LatLon to,
                                        const MapTolerance& tolerance);

}  // namespace tolvane
