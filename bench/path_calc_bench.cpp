// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the path between two grid squares as the program computes it,
// beside its peers, on the same pairs in one run:
//  - "FromGrids": what the window and tolvane-path do for two grids: each put
//    in normal form and checked (CompleteGrid), both centres decoded
//    (GridToLatLon), then the path between the two ends (PathBetween, which
//    hands it to SolvePath);
//  - the same over the random pairs outside the near-antipodal zone, beside
//    Thomas's formulas alone (detail::SolveThomas, from centres decoded
//    beforehand), which shows what the checking, the decoding and the zone's
//    test cost where the answer is Thomas's;
//  - GeographicLib's Geodesic::Inverse (distance and both azimuths) between the
//    same grid centres on the same Clarke 1866 spheroid;
//  - "FromGrids" over other random pairs, all of them in the near-antipodal
//    zone, where SolvePath hands the path to GeographicLib.
// One call per iteration. Each benchmark walks through the whole array of
// pairs in runs of a fiftieth of it, picking up where its last run stopped, so
// all see the same paths in the same order and the figures are per call.
// The machine is shared: the runs of the benchmarks are interleaved in random
// order, so that load from elsewhere falls on all of them alike, and the
// summary compares medians of the CPU time per call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "bench_summary.h"
#include "geodesy/clarke1866.h"
#include "geodesy/grid_square.h"
#include "geodesy/path_calc.h"
#include "path_samples.h"
#include "paths/path_row.h"

using namespace tolvane;

namespace {

constexpr std::size_t kDefaultPairs = 1'000'000;
constexpr std::uint64_t kSeed = 1970;
constexpr std::uint64_t kNearAntipodeSeed = 1971;
// Near-antipodal pairs: this fraction of the number of random pairs.
constexpr std::size_t kNearAntipodeShare = 10;

// Targets: the path from two random grid squares, about 9 % of them in the
// near-antipodal zone where GeographicLib itself computes them, at least this
// many times faster than GeographicLib; and outside the zone, the checking,
// decoding and the zone's test at most this fraction over Thomas's formulas
// alone.
constexpr double kMinSpeedupOverGeographicLib = 3.0;
constexpr double kMaxCheckingOverhead = 0.15;

// By default every benchmark passes twice through the pairs, in short runs
// shuffled among the others'. Flags given on the command line come later and
// win.
constexpr std::size_t kRunsPerPass = 50;
const char* const kDefaultFlags[] = {"--benchmark_repetitions=100",
                                     "--benchmark_enable_random_interleaving=true",
                                     "--benchmark_display_aggregates_only=true"};

const char* const kFromGrids = "FromGrids";
const char* const kThomas = "Thomas";
const char* const kGeographicLib = "GeographicLib_Inverse";
const char* const kFromGridsNearAntipode = "FromGrids_NearAntipode";
const char* const kFromGridsOutsideZone = "FromGrids_OutsideZone";

// One pair: the grids as typed, and their centres decoded beforehand for the
// peers that start from coordinates.
struct Sample {
    std::string from;
    std::string to;
    LatLon fromCentre;
    LatLon toCentre;
};

struct Samples {
    std::vector<Sample> pairs;
    std::vector<Sample> nearAntipode;
    std::vector<Sample> outsideZone;
    std::vector<PositionPair> centresEast;  // east positive, for GeographicLib
    // Where each benchmark's next run starts.
    std::size_t nextFromGrids = 0;
    std::size_t nextThomas = 0;
    std::size_t nextGeographicLib = 0;
    std::size_t nextNearAntipode = 0;
    std::size_t nextOutsideZone = 0;
};

std::vector<Sample> SamplesFor(const std::vector<GridPair>& grids) {
    std::vector<Sample> samples;
    samples.reserve(grids.size());
    for (const GridPair& pair : grids) {
        const PositionPair c = CentresOf(pair);
        samples.push_back(
            {GridText(pair.from), GridText(pair.to), {c.lat0, c.lon0}, {c.lat1, c.lon1}});
    }
    return samples;
}

Samples MakeSamples(std::size_t count) {
    Samples samples;
    const std::vector<GridPair> grids = RandomGridPairs(count, kSeed);
    samples.pairs = SamplesFor(grids);
    samples.centresEast.reserve(count);
    for (const GridPair& pair : grids) {
        const PositionPair c = CentresOf(pair);
        samples.centresEast.push_back({c.lat0, -c.lon0, c.lat1, -c.lon1});
    }
    samples.nearAntipode =
        SamplesFor(RandomGridPairsNearAntipode(std::max<std::size_t>(1, count / kNearAntipodeShare),
                                               kNearAntipodeSeed, kNearAntipodeDegrees));
    for (const Sample& sample : samples.pairs) {
        if (detail::DegreesFromAntipode(sample.fromCentre, sample.toCentre) >=
            kNearAntipodeDegrees) {
            samples.outsideZone.push_back(sample);
        }
    }
    return samples;
}

void BenchFromGrids(benchmark::State& state, const std::vector<Sample>& samples, std::size_t& i) {
    for (auto _ : state) {
        const Sample& sample = samples[i];
        std::optional<PathResult> path = PathFromGrids(sample.from, sample.to);
        benchmark::DoNotOptimize(path);
        if (++i == samples.size()) {
            i = 0;
        }
    }
}

void BenchThomas(benchmark::State& state, const std::vector<Sample>& samples, std::size_t& i) {
    for (auto _ : state) {
        const Sample& sample = samples[i];
        PathResult path = detail::SolveThomas(sample.fromCentre, sample.toCentre);
        benchmark::DoNotOptimize(path);
        if (++i == samples.size()) {
            i = 0;
        }
    }
}

void BenchGeographicLib(benchmark::State& state, const std::vector<PositionPair>& centresEast,
                        std::size_t& i) {
    const GeographicLib::Geodesic& geodesic = Clarke1866Geodesic();
    for (auto _ : state) {
        const PositionPair& pair = centresEast[i];
        double s12 = 0.0;
        double azi1 = 0.0;
        double azi2 = 0.0;
        double a12 = geodesic.Inverse(pair.lat0, pair.lon0, pair.lat1, pair.lon1, s12, azi1, azi2);
        benchmark::DoNotOptimize(a12);
        benchmark::DoNotOptimize(s12);
        benchmark::DoNotOptimize(azi1);
        benchmark::DoNotOptimize(azi2);
        if (++i == centresEast.size()) {
            i = 0;
        }
    }
}

// Computes every pair once before timing: all must give a path, or the
// timing would include refusals.
void CheckPairs(const std::vector<Sample>& samples, const char* what, std::uint64_t seed) {
    std::size_t refused = 0;
    std::size_t antipodal = 0;
    std::size_t nearAntipode = 0;
    for (const Sample& sample : samples) {
        const std::optional<PathResult> path = PathFromGrids(sample.from, sample.to);
        if (!path) {
            ++refused;
            continue;
        }
        if (path->km == ClarkeHalfMeridianKm()) {
            ++antipodal;
        }
        if (detail::DegreesFromAntipode(sample.fromCentre, sample.toCentre) <
            kNearAntipodeDegrees) {
            ++nearAntipode;
        }
    }
    std::printf(
        "%zu %s (seed %llu): %zu refused, %zu exactly antipodal, %zu within %.1f deg of the "
        "antipode\n",
        samples.size(), what, static_cast<unsigned long long>(seed), refused, antipodal,
        nearAntipode, kNearAntipodeDegrees);
}

void PrintSummary(const SummaryReporter& reporter, std::size_t pairs, std::size_t callsPerRun) {
    const double fromGrids = reporter.Median(kFromGrids, benchmark::kNanosecond).value_or(-1.0);
    const double thomas = reporter.Median(kThomas, benchmark::kNanosecond).value_or(-1.0);
    const double geographicLib =
        reporter.Median(kGeographicLib, benchmark::kNanosecond).value_or(-1.0);
    const double nearAntipode =
        reporter.Median(kFromGridsNearAntipode, benchmark::kNanosecond).value_or(-1.0);
    const double outsideZone =
        reporter.Median(kFromGridsOutsideZone, benchmark::kNanosecond).value_or(-1.0);

    std::printf("\nSummary: median CPU time per call over %zu runs of %zu calls, %zu pairs\n",
                reporter.Repetitions(kFromGrids), callsPerRun, pairs);
    const struct {
        const char* label;
        double ns;
    } rows[] = {{"Path from two grids", fromGrids},
                {"From grids, outside the zone", outsideZone},
                {"Thomas's formulas alone, outside", thomas},
                {"GeographicLib Geodesic::Inverse", geographicLib},
                {"From grids, near-antipodal pairs", nearAntipode}};
    for (const auto& row : rows) {
        if (row.ns > 0.0) {
            std::printf("  %-36s %8.1f ns\n", row.label, row.ns);
        }
    }
    if (fromGrids > 0.0 && geographicLib > 0.0) {
        const double speedup = geographicLib / fromGrids;
        PrintVerdict("GeographicLib / from grids", speedup, Bound::kAtLeast,
                     kMinSpeedupOverGeographicLib);
    }
    if (outsideZone > 0.0 && thomas > 0.0) {
        const double ratio = outsideZone / thomas;
        PrintVerdict("From grids / Thomas alone, outside the zone", ratio, Bound::kAtMost,
                     1.0 + kMaxCheckingOverhead);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t pairs = TakePairCountOption(argc, argv, kDefaultPairs);

    std::vector<char*> args;
    args.push_back(argv[0]);
    for (const char* flag : kDefaultFlags) {
        args.push_back(const_cast<char*>(flag));
    }
    args.insert(args.end(), argv + 1, argv + argc);
    int argCount = int(args.size());
    args.push_back(nullptr);

    benchmark::Initialize(&argCount, args.data());
    if (benchmark::ReportUnrecognizedArguments(argCount, args.data())) {
        return 1;
    }

    Samples samples = MakeSamples(pairs);
    CheckPairs(samples.pairs, "random pairs of distinct grid squares", kSeed);
    CheckPairs(samples.nearAntipode, "random near-antipodal pairs", kNearAntipodeSeed);

    const std::size_t callsPerRun = std::max<std::size_t>(1, pairs / kRunsPerPass);
    const auto add = [](const char* name, std::size_t calls, auto body) {
        benchmark::RegisterBenchmark(name, body)
            ->Iterations(benchmark::IterationCount(std::max<std::size_t>(1, calls)))
            ->Unit(benchmark::kNanosecond);
    };
    add(kFromGrids, callsPerRun, [&samples](benchmark::State& state) {
        BenchFromGrids(state, samples.pairs, samples.nextFromGrids);
    });
    add(kThomas, callsPerRun, [&samples](benchmark::State& state) {
        BenchThomas(state, samples.outsideZone, samples.nextThomas);
    });
    add(kGeographicLib, callsPerRun, [&samples](benchmark::State& state) {
        BenchGeographicLib(state, samples.centresEast, samples.nextGeographicLib);
    });
    add(kFromGridsOutsideZone, callsPerRun, [&samples](benchmark::State& state) {
        BenchFromGrids(state, samples.outsideZone, samples.nextOutsideZone);
    });
    add(kFromGridsNearAntipode, samples.nearAntipode.size() / kRunsPerPass,
        [&samples](benchmark::State& state) {
            BenchFromGrids(state, samples.nearAntipode, samples.nextNearAntipode);
        });

    SummaryReporter reporter(WantsColor(argc, argv));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter, pairs, callsPerRun);
    return 0;
}
