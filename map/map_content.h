// SPDX-License-Identifier: GPL-3.0-or-later
// What the map shows of the main window's paths: its centre (Grid 1's end of
// every row) and a path for each row that has one, Grid 2's and each
// beacon's, labelled with the beacon's name or Grid 2's grid.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "locations/saved_locations.h"
#include "map/map_scene.h"
#include "paths/path_row.h"
#include "paths/path_view.h"

namespace tolvane {

struct MapContent {
    // Grid 1's end: its grid and position; nothing while no rows are shown.
    std::optional<PathEnd> centre;
    // The current location's name when Grid 1 is that location (Use:).
    std::string centreName;
    std::vector<MapPathEnds> paths;
};

MapContent MapContentOf(const PathView& view, const SavedLocations& locations);

// Brings `scene` to `content`: centred on Grid 1's end when there is one, with
// the content's paths. True when the base picture must be drawn again: the
// centre moved, or the scene had not been traced yet.
bool FollowContent(MapScene& scene, const MapContent& content);

}  // namespace tolvane
