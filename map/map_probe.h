// SPDX-License-Identifier: GPL-3.0-or-later
// What lies under a point of the map (the pointer): its position, grid
// square, and bearing and distance from the centre.
#pragma once

#include <optional>
#include <string>

#include "geodesy/grid_square.h"
#include "map/map_graticule.h"
#include "map/map_projection.h"

namespace tolvane {

struct MapProbe {
    LatLon position;
    std::string grid;     // six characters, in normal form (FN31pr)
    MapPolar fromCentre;  // the path from the centre: bearing and km
};

// Nothing beyond the rim.
std::optional<MapProbe> ProbeMap(const MapProjection& projection, MapPoint point);

// The map's status line for a point (UTF-8): "JN58td   48.146 N, 11.625 E
// bearing 52.4°   6354 km", the distance in `unit` (km or mi).
std::string MapStatusText(const MapProbe& probe, DistanceUnit unit);

// The status line while the pointer is off the map.
inline constexpr const char* kPointAtTheMap =
    "Point at the map for its grid, bearing and distance.";

}  // namespace tolvane
