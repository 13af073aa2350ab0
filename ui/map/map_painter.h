// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a MapScene with QPainter, for the window, the exported files, the
// printer and --map-image alike: one picture everywhere. The painter's
// coordinates are the scene's frame: pixels from the top left corner.
#pragma once

class QPainter;

namespace tolvane {

class MapScene;

// The layers the user can turn off.
struct MapLayersShown {
    bool fields = true;
    bool night = true;
};

// What changes only with the centre, the size, the layers shown and the
// minute: sea, land, borders, night, fields, rings and spokes, with their
// labels. The window keeps it as a picture between keystrokes.
void PaintMapBase(QPainter& painter, const MapScene& scene, const MapLayersShown& shown);

// What a keystroke changes: the paths and their ends.
void PaintMapPaths(QPainter& painter, const MapScene& scene);

// The whole map.
void PaintMap(QPainter& painter, const MapScene& scene, const MapLayersShown& shown);

}  // namespace tolvane
