// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_scene.h"

#include <utility>

#include "map/night_side.h"
#include "map/path_trace.h"

namespace tolvane {

namespace {

// A default drawing area until the window says otherwise.
constexpr double kDefaultPixels = 1000.0;

}  // namespace

MapScene::MapScene(LatLon centre)
    : projection_(centre),
      frame_(kDefaultPixels, kDefaultPixels, projection_.rimKm()),
      tracedFrame_(frame_) {}

void MapScene::SetCentre(LatLon centre) {
    projection_ = MapProjection(centre);
    frame_ = MapFrame(frame_.width(), frame_.height(), projection_.rimKm(), frame_.zoom());
    traced_ = false;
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
    pathEnds_ = std::move(paths);
    TracePaths();
}

void MapScene::TraceNight() {
    night_.reset();
    if (subsolar_ && traced_) {
        night_ = NightSide(projection_, *subsolar_, tracedFrame_.Tolerance());
    }
}

void MapScene::TracePaths() {
    paths_.clear();
    const MapTolerance tolerance = tracedFrame_.Tolerance();
    for (const MapPathEnds& ends : pathEnds_) {
        MapPath path;
        path.shortPath = TraceShortPath(projection_, ends.from, ends.to, tolerance);
        if (ends.longBearing && ends.longKm) {
            path.longPath =
                TraceGeodesic(projection_, ends.from, *ends.longBearing, *ends.longKm, tolerance);
        }
        path.end = projection_.Forward(ends.to);
        path.label = ends.label;
        path.beacon = ends.beacon;
        paths_.push_back(std::move(path));
    }
}

}  // namespace tolvane
