// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_probe.h"

#include "geodesy/clarke1866.h"
#include "text/coordinate_text.h"
#include "text/number_text.h"

namespace tolvane {

// Turns a map point into position, grid square and polar path, then into the status line. ProbeMap
// gives nothing where the projection has no position, so MapStatusText gets complete probes from
// it.
std::optional<MapProbe> ProbeMap(const MapProjection& projection, MapPoint point) {
    const std::optional<LatLon> position = projection.Reverse(point);
    if (!position) {
        return std::nullopt;
    }
    std::string grid = LatLonToGrid(position->lat, position->lon);
    ValidateGrid(grid);  // always a grid square: only puts it into normal form
    return MapProbe{*position, std::move(grid), MapProjection::ToPolar(point)};
}

std::string MapStatusText(const MapProbe& probe, DistanceUnit unit) {
    const bool miles = unit == DistanceUnit::kMiles;
    std::string text = probe.grid + "   " + FormatLatLon(probe.position.lat, probe.position.lon);
    text += "   bearing ";
    AppendBearing(text, probe.fromCentre.bearing, 1);
    text += "\u00b0   ";
    // The probe stays in km whatever the unit; miles are made just for the text, so 6354 km reads
    // 3948 mi.
    AppendFixed(text, miles ? probe.fromCentre.km / kKmPerStatuteMile : probe.fromCentre.km, 0);
    text += miles ? " mi" : " km";
    return text;
}

}  // namespace tolvane
