// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/map/map_image.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <vector>

#include "locations/saved_locations.h"
#include "map/map_content.h"
#include "map/night_side.h"
#include "paths/path_view.h"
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

    SavedLocations locations;
    const LoadResult loaded = locations.Load();
    const CLocation* current = locations.Current();
    if (!loaded.usable || current == nullptr) {
        return Fail("no saved location to centre the map on (" + locations.Path().string() + ")" +
                    (loaded.reason.empty() ? "" : ": " + loaded.reason));
    }
    PathView paths(locations);
    paths.ShowGrids(current->m_strGrid, "", LatLon{current->m_dLatitude, current->m_dLongitude});
    const MapContent content = MapContentOf(paths, locations);
    if (!content.centre) {
        return Fail("the current location, " + current->m_strName + ", has no grid square");
    }

    MapScene scene(*content.centre->position);
    scene.SetPaths(content.paths);
    scene.SetSubsolarPoint(SubsolarPoint(std::chrono::system_clock::now()));
    if (!WriteMapFile(QString::fromStdString(fileName), scene, MapLayersShown{}, pixels)) {
        return Fail("could not write " + fileName);
    }
    return 0;
}

}  // namespace tolvane
