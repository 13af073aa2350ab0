// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a MapScene with QPainter, for the window, the exported files, the
// printer and --map-image alike: one picture everywhere. The painter's
// coordinates are the scene's frame: pixels from the top left corner.
#pragma once

#include <map>
#include <optional>
#include <string>

#include <QColor>
#include <QPixmap>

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

// The beacons' paths and their ends (not their labels): they change with the
// saved list and the centre, not with a keystroke, so the window keeps them
// in its picture of the base.
void PaintBeaconPaths(QPainter& painter, const MapScene& scene);

// Pictures of the labels as drawn (the text on its light halo), kept by the
// window so that a keystroke draws each label as one picture; nothing: the
// labels are drawn as text and outlines (files, printing).
using MapLabelPictures = std::map<std::string, QPixmap>;

// What a keystroke changes: Grid 2's path and its end, and every path's
// label (a beacon's label gives way to Grid 2's).
void PaintGrid2PathAndLabels(QPainter& painter, const MapScene& scene,
                             MapLabelPictures* pictures = nullptr);

// Where the antenna points: a line from the centre to the rim at
// `heading`, and a dashed one at `target` while it turns (bearings in
// degrees; nothing draws no line).
void PaintAntenna(QPainter& painter, const MapScene& scene, std::optional<double> heading,
                  std::optional<double> target);

// Both.
void PaintMapPaths(QPainter& painter, const MapScene& scene);

// The colour beyond the rim.
QColor MapOutsideColour();

// The whole map.
void PaintMap(QPainter& painter, const MapScene& scene, const MapLayersShown& shown);

}  // namespace tolvane
