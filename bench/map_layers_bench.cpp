// SPDX-License-Identifier: GPL-3.0-or-later
// The map's geometry, projected once per centre and size (the window redraws
// from it): land and borders at both levels of detail, the fields, the night
// side, for a map 1,000 pixels across (half a pixel's tolerance) and zoomed in
// four and sixteen times. The peer is the plain way: every vertex of the
// outlines through GeographicLib's AzimuthalEquidistant::Forward, with no
// thinning, no curves followed and nothing closed at the rim.
#include <benchmark/benchmark.h>

#include <GeographicLib/AzimuthalEquidistant.hpp>

#include <chrono>
#include <cmath>

#include "geodesy/clarke1866.h"
#include "geodesy/grid_square.h"
#include "map/field_overlay.h"
#include "map/map_projection.h"
#include "map/night_side.h"
#include "map/world_layer.h"

using namespace tolvane;

namespace {

// Half the map's side in pixels: the whole world fills a square of 1,000.
constexpr double kRadiusPixels = 500.0;

// Half a pixel on screen, zoomed about the centre; the world beyond the
// screen (a square, so out to its corners) as on the whole map.
MapTolerance Tolerance(const MapProjection& projection, double zoom) {
    const double kmPerPixel = projection.RimKm() / (kRadiusPixels * zoom);
    return MapTolerance::ForView(kmPerPixel, std::sqrt(2.0) * kRadiusPixels * kmPerPixel,
                                 projection.RimKm());
}

const LatLon& Home() {
    static const LatLon home = GridToLatLon("FN31pr");
    return home;
}

void BM_ProjectWorld(benchmark::State& state, WorldDetail detail, double zoom) {
    const WorldOutlines& world = World(detail);
    const MapProjection projection(Home());
    std::size_t points = 0;
    for (auto _ : state) {
        const WorldLayer layer = ProjectWorld(projection, world, Tolerance(projection, zoom));
        points = 0;
        for (const MapPolyline& ring : layer.land.rings) {
            points += ring.size();
        }
        benchmark::DoNotOptimize(points);
    }
    state.counters["points_drawn"] = static_cast<double>(points);
    state.counters["vertices"] = static_cast<double>(world.PointCount());
}

void BM_PeerForwardEveryVertex(benchmark::State& state, WorldDetail detail) {
    const WorldOutlines& world = World(detail);
    const GeographicLib::AzimuthalEquidistant projection(Clarke1866Geodesic());
    const LatLon centre = Home();
    for (auto _ : state) {
        double sum = 0.0;
        const auto forward = [&](const OutlinePoint& p) {
            double x = 0.0, y = 0.0;
            projection.Forward(centre.lat, -centre.lon, p.position.lat, -p.position.lon, x, y);
            sum += x + y;
        };
        for (const OutlineRing& ring : world.land) {
            for (const OutlinePoint& p : ring.points) {
                forward(p);
            }
        }
        for (const auto& border : world.borders) {
            for (const OutlinePoint& p : border) {
                forward(p);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["vertices"] = static_cast<double>(world.PointCount());
}

void BM_ProjectFields(benchmark::State& state) {
    const MapProjection projection(Home());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ProjectFields(projection, Tolerance(projection, 1.0)));
    }
}

void BM_NightSide(benchmark::State& state) {
    const MapProjection projection(Home());
    const LatLon sun = SubsolarPoint(std::chrono::system_clock::now());
    for (auto _ : state) {
        benchmark::DoNotOptimize(NightSide(projection, sun, Tolerance(projection, 1.0)));
    }
}

BENCHMARK_CAPTURE(BM_ProjectWorld, Coarse110m, WorldDetail::kCoarse, 1.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProjectWorld, Medium50m, WorldDetail::kMedium, 1.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProjectWorld, Medium50mZoom4, WorldDetail::kMedium, 4.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProjectWorld, Medium50mZoom16, WorldDetail::kMedium, 16.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeerForwardEveryVertex, Coarse110m, WorldDetail::kCoarse)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeerForwardEveryVertex, Medium50m, WorldDetail::kMedium)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NightSide)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
