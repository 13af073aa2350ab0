// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the path solver beside its peer, on the same pairs in one run:
//  - CPathCalc::Calculate from two grid squares, as the main window calls it
//    (validation, normal form, decoding of both centres, then the solve);
//  - CPathCalc::Calculate and CPathCalc::Solve (Thomas's formulas alone, from
//    coordinates decoded beforehand) over the random pairs outside the
//    near-antipodal zone, which shows what the validation, the decoding and
//    the zone's test cost where Calculate's answer is Thomas's;
//  - GeographicLib's Geodesic::Inverse (distance and both azimuths) between the
//    same grid centres on the same Clarke 1866 spheroid;
//  - CPathCalc::Calculate over other random pairs, all of them in the
//    near-antipodal zone, where it hands the path to GeographicLib.
// One call per iteration. Each benchmark walks through the whole array of
// pairs in runs of a fiftieth of it, picking up where its last run stopped, so
// all three see the same paths in the same order and the figures are per call.
// The machine is shared: the runs of the three benchmarks are interleaved in
// random order, so that load from elsewhere falls on all of them alike, and
// the summary compares medians of the CPU time per call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "geodesy/clarke1866.h"
#include "geodesy/path_calc.h"
#include "path_samples.h"

using namespace tolvane;

namespace {

constexpr std::size_t kDefaultPairs = 1'000'000;
constexpr std::uint64_t kSeed = 1970;
constexpr std::uint64_t kNearAntipodeSeed = 1971;
// Near-antipodal pairs: this fraction of the number of random pairs.
constexpr std::size_t kNearAntipodeShare = 10;

// Targets, for the solver as it is: Calculate over random pairs of grid
// squares, about 9 % of them in the near-antipodal zone where GeographicLib
// itself computes them, at least this many times faster than GeographicLib;
// and outside the zone, its validation, decoding and the zone's test at most
// this fraction over Thomas's formulas alone.
constexpr double kMinSpeedupOverGeographicLib = 3.0;
constexpr double kMaxCheckingOverhead = 0.15;

// By default every benchmark passes twice through the pairs, in short runs
// shuffled among the others'. Flags given on the command line come later and
// win.
constexpr std::size_t kRunsPerPass = 50;
const char* const kDefaultFlags[] = {"--benchmark_repetitions=100",
                                     "--benchmark_enable_random_interleaving=true",
                                     "--benchmark_display_aggregates_only=true"};

const char* const kCalculate = "Calculate";
const char* const kSolve = "Solve";
const char* const kGeographicLib = "GeographicLib_Inverse";
const char* const kCalculateNearAntipode = "Calculate_NearAntipode";
const char* const kCalculateOutsideZone = "Calculate_OutsideZone";

// Calculate and Solve run over the same records, one per pair, filled before
// timing, so both read and write the same memory and neither pays for filling
// the record. Calculate leaves the grid centres in them, which Solve reads.
struct Samples {
    std::vector<CPathCalc> records;
    std::vector<CPathCalc> nearAntipode;
    std::vector<CPathCalc> outsideZone;     // the records outside the zone, decoded
    std::vector<PositionPair> centresEast;  // east positive, for GeographicLib
    // Where each benchmark's next run starts.
    std::size_t nextCalculate = 0;
    std::size_t nextSolve = 0;
    std::size_t nextGeographicLib = 0;
    std::size_t nextNearAntipode = 0;
    std::size_t nextOutsideZone = 0;
};

std::vector<CPathCalc> RecordsFor(const std::vector<GridPair>& grids) {
    std::vector<CPathCalc> records(grids.size());
    for (std::size_t i = 0; i < grids.size(); ++i) {
        records[i].m_strGrid[0] = GridText(grids[i].from);
        records[i].m_strGrid[1] = GridText(grids[i].to);
        records[i].m_bUseCoords = false;
    }
    return records;
}

Samples MakeSamples(std::size_t count) {
    Samples samples;
    const std::vector<GridPair> grids = RandomGridPairs(count, kSeed);
    samples.records = RecordsFor(grids);
    samples.centresEast.reserve(count);
    for (const GridPair& pair : grids) {
        const PositionPair c = CentresOf(pair);
        samples.centresEast.push_back({c.lat0, -c.lon0, c.lat1, -c.lon1});
    }
    samples.nearAntipode =
        RecordsFor(RandomGridPairsNearAntipode(std::max<std::size_t>(1, count / kNearAntipodeShare),
                                               kNearAntipodeSeed, kNearAntipodeDegrees));
    return samples;
}

void BenchCalculate(benchmark::State& state, std::vector<CPathCalc>& records, std::size_t& i) {
    for (auto _ : state) {
        CPathCalc& path = records[i];
        bool ok = path.Calculate();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(path);
        if (++i == records.size()) {
            i = 0;
        }
    }
}

void BenchSolve(benchmark::State& state, std::vector<CPathCalc>& records, std::size_t& i) {
    for (auto _ : state) {
        CPathCalc& path = records[i];
        path.Solve();
        benchmark::DoNotOptimize(path);
        if (++i == records.size()) {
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

// The console report, keeping for the summary the CPU time per call of every
// run, or the medians when only aggregates reach the console.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    explicit SummaryReporter(bool color) : ConsoleReporter(color ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.function_name;
            m_repetitions[name] = std::size_t(run.repetitions);
            if (run.run_type == Run::RT_Iteration) {
                m_times[name].push_back(run.GetAdjustedCPUTime());
            } else if (run.aggregate_name == "median") {
                m_medians[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Median CPU nanoseconds per call, or a negative number when the benchmark
    // did not run.
    double MedianNs(const std::string& name) const {
        if (const auto m = m_medians.find(name); m != m_medians.end()) {
            return m->second;
        }
        const auto t = m_times.find(name);
        if (t == m_times.end() || t->second.empty()) {
            return -1.0;
        }
        std::vector<double> sorted = t->second;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 == 1 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
    }

    std::size_t Repetitions(const std::string& name) const {
        const auto r = m_repetitions.find(name);
        return r == m_repetitions.end() ? 0 : r->second;
    }

private:
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, double> m_medians;
    std::map<std::string, std::size_t> m_repetitions;
};

// Runs Calculate over every record once before timing: all pairs must give a
// result, or the timing would include refusals. This also decodes the
// centres into the records for Solve.
void CheckPairs(std::vector<CPathCalc>& records, const char* what, std::uint64_t seed) {
    std::size_t refused = 0;
    std::size_t antipodal = 0;
    std::size_t nearAntipode = 0;
    for (CPathCalc& path : records) {
        if (!path.Calculate()) {
            ++refused;
            continue;
        }
        if (path.m_dKm == ClarkeHalfMeridianKm()) {
            ++antipodal;
        }
        const PositionPair ends{path.m_dLat[0], path.m_dLon[0], path.m_dLat[1], path.m_dLon[1]};
        if (detail::DegreesFromAntipode({ends.lat0, ends.lon0}, {ends.lat1, ends.lon1}) <
            kNearAntipodeDegrees) {
            ++nearAntipode;
        }
    }
    std::printf(
        "%zu %s (seed %llu): %zu refused, %zu exactly antipodal, %zu within %.1f deg of the "
        "antipode\n",
        records.size(), what, static_cast<unsigned long long>(seed), refused, antipodal,
        nearAntipode, kNearAntipodeDegrees);
}

// A reporter of our own does not see --benchmark_color: colours go to a
// terminal only, unless that flag says otherwise.
bool WantsColor(int argc, char** argv) {
    constexpr std::string_view kFlag = "--benchmark_color=";
    bool color = isatty(fileno(stdout)) != 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, kFlag.size()) == kFlag) {
            const std::string_view value = arg.substr(kFlag.size());
            color = value == "auto" ? color : (value == "true" || value == "yes" || value == "1");
        }
    }
    return color;
}

void PrintSummary(const SummaryReporter& reporter, std::size_t pairs, std::size_t callsPerRun) {
    const double calculate = reporter.MedianNs(kCalculate);
    const double solve = reporter.MedianNs(kSolve);
    const double geographicLib = reporter.MedianNs(kGeographicLib);
    const double nearAntipode = reporter.MedianNs(kCalculateNearAntipode);
    const double outsideZone = reporter.MedianNs(kCalculateOutsideZone);

    std::printf("\nSummary: median CPU time per call over %zu runs of %zu calls, %zu pairs\n",
                reporter.Repetitions(kCalculate), callsPerRun, pairs);
    const struct {
        const char* label;
        double ns;
    } rows[] = {{"CPathCalc::Calculate (from grids)", calculate},
                {"Calculate, outside the zone", outsideZone},
                {"Solve (Thomas alone), outside", solve},
                {"GeographicLib Geodesic::Inverse", geographicLib},
                {"Calculate, near-antipodal pairs", nearAntipode}};
    for (const auto& row : rows) {
        if (row.ns > 0.0) {
            std::printf("  %-36s %8.1f ns\n", row.label, row.ns);
        }
    }
    if (calculate > 0.0 && geographicLib > 0.0) {
        const double speedup = geographicLib / calculate;
        std::printf("  GeographicLib / Calculate          %8.2f   (target >= %.1f: %s)\n", speedup,
                    kMinSpeedupOverGeographicLib,
                    speedup >= kMinSpeedupOverGeographicLib ? "met" : "MISSED");
    }
    if (outsideZone > 0.0 && solve > 0.0) {
        const double ratio = outsideZone / solve;
        std::printf(
            "  Calculate / Solve, outside zone    %8.3f   (validation and decoding %+.1f%%, "
            "target <= %+.0f%%: %s)\n",
            ratio, (ratio - 1.0) * 100.0, kMaxCheckingOverhead * 100.0,
            ratio - 1.0 <= kMaxCheckingOverhead ? "met" : "MISSED");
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
    CheckPairs(samples.records, "random pairs of distinct grid squares", kSeed);
    CheckPairs(samples.nearAntipode, "random near-antipodal pairs", kNearAntipodeSeed);
    for (const CPathCalc& path : samples.records) {
        if (detail::DegreesFromAntipode({path.m_dLat[0], path.m_dLon[0]},
                                        {path.m_dLat[1], path.m_dLon[1]}) >= kNearAntipodeDegrees) {
            samples.outsideZone.push_back(path);
        }
    }

    const std::size_t callsPerRun = std::max<std::size_t>(1, pairs / kRunsPerPass);
    const auto iterations = benchmark::IterationCount(callsPerRun);
    benchmark::RegisterBenchmark(kCalculate,
                                 [&samples](benchmark::State& state) {
                                     BenchCalculate(state, samples.records, samples.nextCalculate);
                                 })
        ->Iterations(iterations)
        ->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(kSolve,
                                 [&samples](benchmark::State& state) {
                                     BenchSolve(state, samples.outsideZone, samples.nextSolve);
                                 })
        ->Iterations(iterations)
        ->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(kGeographicLib,
                                 [&samples](benchmark::State& state) {
                                     BenchGeographicLib(state, samples.centresEast,
                                                        samples.nextGeographicLib);
                                 })
        ->Iterations(iterations)
        ->Unit(benchmark::kNanosecond);

    benchmark::RegisterBenchmark(kCalculateOutsideZone,
                                 [&samples](benchmark::State& state) {
                                     BenchCalculate(state, samples.outsideZone,
                                                    samples.nextOutsideZone);
                                 })
        ->Iterations(iterations)
        ->Unit(benchmark::kNanosecond);

    const auto nearIterations = benchmark::IterationCount(
        std::max<std::size_t>(1, samples.nearAntipode.size() / kRunsPerPass));
    benchmark::RegisterBenchmark(kCalculateNearAntipode,
                                 [&samples](benchmark::State& state) {
                                     BenchCalculate(state, samples.nearAntipode,
                                                    samples.nextNearAntipode);
                                 })
        ->Iterations(nearIterations)
        ->Unit(benchmark::kNanosecond);

    SummaryReporter reporter(WantsColor(argc, argv));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter, pairs, callsPerRun);
    return 0;
}
