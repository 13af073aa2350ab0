// SPDX-License-Identifier: GPL-3.0-or-later
// The Maidenhead fields (AA to RR: 20 degrees of longitude by 10 of
// latitude) as lines and labels on the map.
#pragma once

#include <string>
#include <vector>

#include "map/map_curves.h"
#include "map/map_projection.h"

namespace tolvane {

struct MapLabel {
    MapPoint at;
    std::string text;
};

struct FieldOverlay {
    std::vector<MapPolyline> lines;  // the fields' edges: meridians and parallels
    std::vector<MapLabel> labels;    // each field's two letters at its centre
};

FieldOverlay ProjectFields(const MapProjection& projection, const MapTolerance& tolerance);

}  // namespace tolvane
