// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_scene.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "map/night_side.h"
#include "map/path_trace.h"

namespace tolvane {

namespace {

// A default drawing area until the window says otherwise.
constexpr double kDefaultPixels = 1000.0;

bool SameEnds(const MapPathEnds& a, const MapPathEnds& b) {
    return a.from.lat == b.from.lat && a.from.lon == b.from.lon && a.to.lat == b.to.lat &&
           a.to.lon == b.to.lon && a.longBearing == b.longBearing && a.longKm == b.longKm &&
           a.label == b.label && a.beacon == b.beacon;
}

}  // namespace

MapScene::MapScene(LatLon centre)
    : m_projection(centre),
      m_frame(kDefaultPixels, kDefaultPixels, m_projection.RimKm()),
      m_tracedFrame(m_frame) {}

void MapScene::SetCentre(LatLon centre) {
    m_projection = MapProjection(centre);
    m_frame = MapFrame(m_frame.Width(), m_frame.Height(), m_projection.RimKm(), m_frame.Zoom());
    m_traced = false;
    m_pathsCurrent = false;
}

bool MapScene::NeedsRetrace() const {
    if (!m_traced || m_frame.Detail() != m_tracedFrame.Detail()) {
        return true;
    }
    const double ratio = m_frame.KmPerPixel() / m_tracedFrame.KmPerPixel();
    return ratio < 0.5 || ratio > 2.0 || m_frame.ViewKm() > m_tracedFrame.ViewKm() * 1.5;
}

void MapScene::Retrace() {
    const MapTolerance tolerance = m_frame.Tolerance();
    m_world = ProjectWorld(m_projection, tolvane::World(m_frame.Detail()), tolerance);
    m_fields = ProjectFields(m_projection, tolerance);
    m_tracedFrame = m_frame;
    m_traced = true;
    ++m_worldGeneration;
    TraceNight();
    TracePaths();
}

void MapScene::SetSubsolarPoint(std::optional<LatLon> subsolar) {
    m_subsolar = subsolar;
    TraceNight();
}

void MapScene::SetPaths(std::vector<MapPathEnds> paths) {
    if (!m_pathsCurrent) {
        m_pathEnds = std::move(paths);
        TracePaths();
        return;
    }
    std::vector<MapPath> traced;
    traced.reserve(paths.size());
    std::vector<bool> taken(m_paths.size(), false);
    std::size_t beaconsKept = 0;
    bool beaconTraced = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // Grid 2's path comes and goes before the beacons': a beacon's path
        // was at the same place, one after or one before.
        std::optional<std::size_t> same;
        for (const std::size_t before : {i, i + 1, i - 1}) {
            if (before < m_pathEnds.size() && !taken[before] &&
                SameEnds(m_pathEnds[before], paths[i])) {
                same = before;
                break;
            }
        }
        if (same) {
            taken[*same] = true;
            beaconsKept += paths[i].beacon ? 1 : 0;
            traced.push_back(std::move(m_paths[*same]));
        } else {
            beaconTraced = beaconTraced || paths[i].beacon;
            traced.push_back(TracePath(paths[i]));
        }
    }
    // The beacons' lines differ when one was traced anew or one has gone.
    const auto beacons = std::count_if(m_pathEnds.begin(), m_pathEnds.end(),
                                       [](const MapPathEnds& ends) { return ends.beacon; });
    if (beaconTraced || std::size_t(beacons) != beaconsKept) {
        ++m_beaconPathsGeneration;
    }
    m_pathEnds = std::move(paths);
    m_paths = std::move(traced);
}

void MapScene::TraceNight() {
    m_night.reset();
    if (m_subsolar && m_traced) {
        m_night = NightSide(m_projection, *m_subsolar, m_tracedFrame.Tolerance());
    }
}

void MapScene::TracePaths() {
    m_paths.clear();
    for (const MapPathEnds& ends : m_pathEnds) {
        m_paths.push_back(TracePath(ends));
    }
    m_pathsCurrent = true;
    ++m_beaconPathsGeneration;
}

MapPath MapScene::TracePath(const MapPathEnds& ends) const {
    const MapTolerance tolerance = m_tracedFrame.Tolerance();
    MapPath path;
    path.shortPath = TraceShortPath(m_projection, ends.from, ends.to, tolerance);
    if (ends.longBearing && ends.longKm) {
        path.longPath =
            TraceGeodesic(m_projection, ends.from, *ends.longBearing, *ends.longKm, tolerance);
    }
    path.end = m_projection.Forward(ends.to);
    path.label = ends.label;
    path.beacon = ends.beacon;
    return path;
}

}  // namespace tolvane
