// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/map/map_image.h"

#include <QGuiApplication>

#include <cstdio>

#include "map/current_location_map.h"
#include "ui/map/map_export.h"

namespace tolvane {

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "tolvane: %s\n", message.c_str());
    return 1;
}

}  // namespace

int WriteMapImage(int argc, char* argv[], const std::string& fileName, int pixels) {
    // Drawing needs fonts, not a screen: Qt's offscreen platform, whatever
    // the session has (a -platform given on the command line still wins).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const CurrentLocationMap map = MapOfCurrentLocation();
    if (!map.scene) {
        return Fail(map.problem);
    }
    if (!WriteMapFile(QString::fromStdString(fileName), *map.scene, MapLayersShown{}, pixels)) {
        return Fail("could not write " + fileName);
    }
    return 0;
}

}  // namespace tolvane
