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
    : projection_(centre),
      frame_(kDefaultPixels, kDefaultPixels, projection_.rimKm()),
      tracedFrame_(frame_) {}

void MapScene::SetCentre(LatLon centre) {
    projection_ = MapProjection(centre);
    frame_ = MapFrame(frame_.width(), frame_.height(), projection_.rimKm(), frame_.zoom());
    traced_ = false;
    pathsCurrent_ = false;
}

bool MapScene::NeedsRetrace() const {
    if (!traced_ || frame_.Detail() != tracedFrame_.Detail()) {
        return true;
    }
    const double ratio = frame_.kmPerPixel() / tracedFrame_.kmPerPixel();
    return ratio < 0.5 || ratio > 2.0 || frame_.ViewKm() > tracedFrame_.ViewKm() * 1.5;
}

void MapScene::Retrace() {
    const MapTolerance tolerance = frame_.Tolerance();
    world_ = ProjectWorld(projection_, World(frame_.Detail()), tolerance);
    fields_ = ProjectFields(projection_, tolerance);
    tracedFrame_ = frame_;
    traced_ = true;
    ++worldGeneration_;
    TraceNight();
    TracePaths();
}

void MapScene::SetSubsolarPoint(std::optional<LatLon> subsolar) {
    subsolar_ = subsolar;
    TraceNight();
}

void MapScene::SetPaths(std::vector<MapPathEnds> paths) {
    if (!pathsCurrent_) {
        pathEnds_ = std::move(paths);
        TracePaths();
        return;
    }
    std::vector<MapPath> traced;
    traced.reserve(paths.size());
    std::vector<bool> taken(paths_.size(), false);
    std::size_t beaconsKept = 0;
    bool beaconTraced = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // Grid 2's path comes and goes before the beacons': a beacon's path
        // was at the same place, one after or one before.
        std::optional<std::size_t> same;
        for (const std::size_t before : {i, i + 1, i - 1}) {
            if (before < pathEnds_.size() && !taken[before] &&
                SameEnds(pathEnds_[before], paths[i])) {
                same = before;
                break;
            }
        }
        if (same) {
            taken[*same] = true;
            beaconsKept += paths[i].beacon ? 1 : 0;
            traced.push_back(std::move(paths_[*same]));
        } else {
            beaconTraced = beaconTraced || paths[i].beacon;
            traced.push_back(TracePath(paths[i]));
        }
    }
    // The beacons' lines differ when one was traced anew or one has gone.
    const auto beacons = std::count_if(pathEnds_.begin(), pathEnds_.end(),
                                       [](const MapPathEnds& ends) { return ends.beacon; });
    if (beaconTraced || std::size_t(beacons) != beaconsKept) {
        ++beaconPathsGeneration_;
    }
    pathEnds_ = std::move(paths);
    paths_ = std::move(traced);
}

void MapScene::TraceNight() {
    night_.reset();
    if (subsolar_ && traced_) {
        night_ = NightSide(projection_, *subsolar_, tracedFrame_.Tolerance());
    }
}

void MapScene::TracePaths() {
    paths_.clear();
    for (const MapPathEnds& ends : pathEnds_) {
        paths_.push_back(TracePath(ends));
    }
    pathsCurrent_ = true;
    ++beaconPathsGeneration_;
}

MapPath MapScene::TracePath(const MapPathEnds& ends) const {
    const MapTolerance tolerance = tracedFrame_.Tolerance();
    MapPath path;
    path.shortPath = TraceShortPath(projection_, ends.from, ends.to, tolerance);
    if (ends.longBearing && ends.longKm) {
        path.longPath =
            TraceGeodesic(projection_, ends.from, *ends.longBearing, *ends.longKm, tolerance);
    }
    path.end = projection_.Forward(ends.to);
    path.label = ends.label;
    path.beacon = ends.beacon;
    return path;
}

}  // namespace tolvane
