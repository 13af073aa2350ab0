// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_content.h"

namespace tolvane {

namespace {

// The long way round, drawn dashed for Grid 2's path: its bearing at the
// near end and its length, from the exact long path. Beacons show their
// short paths only, so that a keystroke computes one long path, not one per
// beacon.
void AddLongPath(const PathRow& row, MapPathEnds& ends) {
    if (row.kind != PathRowKind::kGrid2) {
        return;
    }
    if (const LongPath longPath = LongPathOf(row); longPath.path) {
        ends.longBearing = longPath.path->bearing;
        ends.longKm = longPath.path->km;
    }
}

}  // namespace

MapContent MapContentOf(const PathView& view, const SavedLocations& locations) {
    MapContent content;
    content.centre = view.From();
    if (!content.centre || !content.centre->position) {
        content.centre.reset();
        return content;
    }
    if (const CLocation* current = locations.Current();
        current != nullptr && current->m_dLatitude == content.centre->position->lat &&
        current->m_dLongitude == content.centre->position->lon) {
        content.centreName = current->m_strName;
    }
    for (const PathRow& row : view.Rows()) {
        if (!row.path || !row.from.position || !row.to.position) {
            continue;  // a row of zeros: no path to draw
        }
        MapPathEnds ends;
        ends.from = *row.from.position;
        ends.to = *row.to.position;
        ends.beacon = row.kind == PathRowKind::kBeacon;
        ends.label = ends.beacon && row.location < locations.size()
                         ? locations.at(row.location).m_strName
                         : row.to.grid;
        AddLongPath(row, ends);
        content.paths.push_back(std::move(ends));
    }
    return content;
}

bool FollowContent(MapScene& scene, const MapContent& content) {
    bool baseChanged = false;
    if (content.centre) {
        const LatLon centre = *content.centre->position;
        const LatLon now = scene.Projection().Centre();
        if (centre.lat != now.lat || centre.lon != now.lon || !scene.HasLayers()) {
            scene.SetCentre(centre);
            baseChanged = true;
        }
    }
    scene.SetPaths(content.paths);
    return baseChanged;
}

}  // namespace tolvane
