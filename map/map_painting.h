// SPDX-License-Identifier: GPL-3.0-or-later
// The map drawn through a MapDrawing: every layer's colours, widths, order
// and labels, for the window, the exported files, the printer and
// --map-image alike, on Linux and on Windows: one picture everywhere.
#pragma once

#include <optional>

#include "map/map_drawing.h"
#include "map/map_scene.h"

namespace tolvane {

// The layers the user can turn off.
struct MapLayersShown {
    bool fields = true;
    bool night = true;

    friend bool operator==(const MapLayersShown&, const MapLayersShown&) = default;
};

// The colour beyond the rim.
MapColour MapOutsideColour();

// What changes only with the centre, the size, the layers shown and the
// minute: sea, land, borders, night, fields, rings and spokes, with their
// labels. A window keeps it as a picture between keystrokes.
void DrawMapBase(MapDrawing& drawing, const MapScene& scene, const MapLayersShown& shown);

// The beacons' paths and their ends (not their labels): they change with the
// saved list and the centre, not with a keystroke, so a window keeps them in
// its picture of the base.
void DrawBeaconPaths(MapDrawing& drawing, const MapScene& scene);

// What a keystroke changes: Grid 2's path and its end, the centre, and every
// path's label (a beacon's label gives way to Grid 2's).
void DrawGrid2PathAndLabels(MapDrawing& drawing, const MapScene& scene);

// Where the antenna points: a line from the centre to the rim at `heading`,
// and a dashed one at `target` while it turns (bearings in degrees; nothing
// draws no line).
void DrawAntenna(MapDrawing& drawing, const MapScene& scene, std::optional<double> heading,
                 std::optional<double> target);

// The scene traced again for a square of `pixels`, at the same zoom: what a
// file or a page shows of a window's map.
MapScene SceneForSquare(const MapScene& scene, double pixels);

// The whole map, as a file or a page has it.
void DrawMap(MapDrawing& drawing, const MapScene& scene, const MapLayersShown& shown);

}  // namespace tolvane
