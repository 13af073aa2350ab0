// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/current_location_map.h"

#include <chrono>

#include "locations/saved_locations.h"
#include "map/map_content.h"
#include "map/night_side.h"
#include "paths/path_view.h"

namespace tolvane {

CurrentLocationMap MapOfCurrentLocation() {
    SavedLocations locations;
    const LoadResult loaded = locations.Load();
    const CLocation* current = locations.Current();
    if (!loaded.usable || current == nullptr) {
        return {std::nullopt, "no saved location to centre the map on (" +
                                  locations.Path().string() + ")" +
                                  (loaded.reason.empty() ? "" : ": " + loaded.reason)};
    }
    PathView paths(locations);
    paths.ShowGrids(current->m_strGrid, "", LatLon{current->m_dLatitude, current->m_dLongitude});
    const MapContent content = MapContentOf(paths, locations);
    if (!content.centre) {
        return {std::nullopt,
                "the current location, " + current->m_strName + ", has no grid square"};
    }
    MapScene scene(*content.centre->position);
    scene.SetPaths(content.paths);
    scene.SetSubsolarPoint(SubsolarPoint(std::chrono::system_clock::now()));
    return {std::move(scene), ""};
}

}  // namespace tolvane
