// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_probe.h"

namespace tolvane {

std::optional<MapProbe> ProbeMap(const MapProjection& projection, MapPoint point) {
    const std::optional<LatLon> position = projection.Reverse(point);
    if (!position) {
        return std::nullopt;
    }
    std::string grid = LatLonToGrid(position->lat, position->lon);
    ValidateGrid(grid);  // always a grid square: only puts it into normal form
    return MapProbe{*position, std::move(grid), MapProjection::ToPolar(point)};
}

}  // namespace tolvane
