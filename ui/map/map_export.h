// SPDX-License-Identifier: GPL-3.0-or-later
// The map on paper and in files: PNG, SVG and PDF at a size the user
// chooses, and printed with a title block.
#pragma once

#include <optional>

#include <QString>

#include "map/map_file_format.h"
#include "map/map_painting.h"
#include "map/map_scene.h"
#include "ui/map/map_painter.h"

class QPrinter;

namespace tolvane {

// Writes the map of `scene` (its centre, zoom, paths and night side) as a
// square `pixels` on a side, traced afresh for that size. False when the
// format is unknown or the file cannot be written.
bool WriteMapFile(const QString& fileName, const MapScene& scene, const MapLayersShown& shown,
                  int pixels);

// What the title block says about the centre.
struct MapTitle {
    QString name;      // the location's name, or empty
    QString grid;      // FN31pr
    QString position;  // 41.729 N, 72.708 W
    QString date;      // when it was printed
};

// One page: the title block above the map, as large as the page allows.
// False when the printer could not be started or finished.
bool PrintMap(QPrinter& printer, const MapScene& scene, const MapLayersShown& shown,
              const MapTitle& title);

}  // namespace tolvane
