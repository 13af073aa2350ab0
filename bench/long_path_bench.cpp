// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the exact long path, beside its peers, over the same random pairs
// of grid centres:
//  - SolveLongPath given the short path, as the command line, the logs and
//    the window's tooltips call it (the short path is at hand there);
//  - SolveLongPath from the two ends alone (it solves the short path first);
//  - GeographicLib's Geodesic::Inverse, the exact short path, for scale;
//  - SolveLongPath over pairs within 400 km of each other or of the point
//    opposite, where the start comes from the model of the geodesic and
//    Newton's method is guarded (pairs inside the two zones, which give no
//    path at once, are left out).
// One call per iteration, walking through the pairs; CPU time per call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "geodesy/clarke1866.h"
#include "geodesy/long_path.h"
#include "geodesy/path_calc.h"
#include "path_samples.h"

using namespace tolvane;

namespace {

constexpr std::size_t kDefaultPairs = 200'000;
constexpr std::uint64_t kSeed = 1970;
constexpr std::uint64_t kCloseSeed = 1972;
// Close pairs: a near end, and a far end within this many subsquares of it
// or of its antipode, along each axis.
constexpr int kCloseSubsquares = 40;

struct Sample {
    LatLon from;
    LatLon to;
    PathResult shortPath;
};

std::vector<Sample> RandomSamples(std::size_t count) {
    std::vector<Sample> samples;
    for (const GridPair& grids : RandomGridPairs(count, kSeed)) {
        const PositionPair c = CentresOf(grids);
        const LatLon from{c.lat0, c.lon0};
        const LatLon to{c.lat1, c.lon1};
        if (const auto shortPath = SolvePath(from, to)) {
            samples.push_back({from, to, *shortPath});
        }
    }
    return samples;
}

// Pairs close to each other or to the antipode that still have a long path.
std::vector<Sample> CloseSamples(std::size_t count) {
    std::mt19937_64 engine(kCloseSeed);
    const int axis = 18 * 10 * 24;
    std::vector<Sample> samples;
    while (samples.size() < count) {
        const int e0 = int(engine() % axis);
        const int n0 = int(engine() % axis);
        const bool opposite = engine() % 2 == 0;
        const int de = int(engine() % (2 * kCloseSubsquares + 1)) - kCloseSubsquares;
        const int dn = int(engine() % (2 * kCloseSubsquares + 1)) - kCloseSubsquares;
        const int e1 = ((opposite ? e0 + axis / 2 : e0) + de + axis) % axis;
        const int n1 = opposite ? axis - 1 - n0 + dn : n0 + dn;
        if (n1 < 0 || n1 >= axis) {
            continue;
        }
        const PositionPair c = CentresOf({GridAt(e0, n0), GridAt(e1, n1)});
        const LatLon from{c.lat0, c.lon0};
        const LatLon to{c.lat1, c.lon1};
        const auto shortPath = SolvePath(from, to);
        if (shortPath && SolveLongPath(from, to, *shortPath).path) {
            samples.push_back({from, to, *shortPath});
        }
    }
    return samples;
}

void LongPathGivenShort(benchmark::State& state, const std::vector<Sample>& samples) {
    std::size_t i = 0;
    for (auto _ : state) {
        const Sample& s = samples[i];
        LongPath longPath = SolveLongPath(s.from, s.to, s.shortPath);
        benchmark::DoNotOptimize(longPath);
        i = i + 1 == samples.size() ? 0 : i + 1;
    }
}

void LongPathFromEnds(benchmark::State& state, const std::vector<Sample>& samples) {
    std::size_t i = 0;
    for (auto _ : state) {
        LongPath longPath = SolveLongPath(samples[i].from, samples[i].to);
        benchmark::DoNotOptimize(longPath);
        i = i + 1 == samples.size() ? 0 : i + 1;
    }
}

void GeographicLibInverse(benchmark::State& state, const std::vector<Sample>& samples) {
    const GeographicLib::Geodesic& geodesic = Clarke1866Geodesic();
    std::size_t i = 0;
    for (auto _ : state) {
        const Sample& s = samples[i];
        double s12 = 0.0;
        double azi1 = 0.0;
        double azi2 = 0.0;
        geodesic.Inverse(s.from.lat, -s.from.lon, s.to.lat, -s.to.lon, s12, azi1, azi2);
        benchmark::DoNotOptimize(s12);
        benchmark::DoNotOptimize(azi1);
        benchmark::DoNotOptimize(azi2);
        i = i + 1 == samples.size() ? 0 : i + 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t pairs = TakePairCountOption(argc, argv, kDefaultPairs);
    const std::vector<Sample> random = RandomSamples(pairs);
    const std::vector<Sample> close = CloseSamples(std::max<std::size_t>(1, pairs / 20));
    benchmark::RegisterBenchmark("LongPath_GivenShortPath", LongPathGivenShort, random);
    benchmark::RegisterBenchmark("LongPath_FromEndsAlone", LongPathFromEnds, random);
    benchmark::RegisterBenchmark("GeographicLib_Inverse", GeographicLibInverse, random);
    benchmark::RegisterBenchmark("LongPath_CloseOrNearlyOpposite", LongPathGivenShort, close);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
