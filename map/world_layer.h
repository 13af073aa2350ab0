// SPDX-License-Identifier: GPL-3.0-or-later
// The world's land and borders on one map: projected once per centre and
// scale, then drawn as often as the window likes.
#pragma once

#include <vector>

#include "map/map_curves.h"
#include "map/map_projection.h"
#include "map/world_outlines.h"

namespace tolvane {

struct WorldLayer {
    // The land, filled; its rings drawn as lines are the coastlines.
    MapFill land;
    std::vector<MapPolyline> borders;
};

// The outlines on the map, true to within the tolerance: the outlines are
// thinned before they are projected (the costly step), and long edges are
// followed as they curve.
WorldLayer ProjectWorld(const MapProjection& projection, const WorldOutlines& world,
                        const MapTolerance& tolerance);

}  // namespace tolvane
