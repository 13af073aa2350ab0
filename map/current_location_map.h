// SPDX-License-Identifier: GPL-3.0-or-later
// The map --map-image writes, on Linux and on Windows alike: centred on the
// current saved location (in the working directory), with its paths to the
// beacons and the night side now, the whole world.
#pragma once

#include <optional>
#include <string>

#include "map/map_scene.h"

namespace tolvane {

struct CurrentLocationMap {
    std::optional<MapScene> scene;  // traced for no frame yet
    std::string problem;            // why there is none, for standard error
};

CurrentLocationMap MapOfCurrentLocation();

}  // namespace tolvane
