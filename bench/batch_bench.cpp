// SPDX-License-Identifier: GPL-3.0-or-later
// Throughput of tolvane-path --batch: lines "FROM TO" of random grid squares,
// or of the coordinates of their centres, read from a stream and written as
// CSV to a stream that keeps nothing, on one core. The target is 500,000
// lines a second; each line costs a short path (Thomas's formulas) and an
// exact long path.
//
// Its peer in the same run is GeographicLib's own command-line solver,
// GeodSolve -i (Debian's geographiclib-tools), on the same pairs as
// coordinates on the same spheroid: it computes the short path alone and
// prints three numbers. Its time is the CPU time of its process, as ours is
// the benchmark's own. Without GeodSolve the benchmark says so and times
// Tolvane alone.
//
//   batch_bench [--pairs=N]   (100,000 lines a run when not given)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench_summary.h"
#include "geodesy/clarke1866.h"
#include "path_cli/batch.h"
#include "path_samples.h"

extern char** environ;

using namespace tolvane;

namespace {

constexpr std::size_t kDefaultLines = 100'000;
constexpr std::uint64_t kSeed = 1970;
constexpr double kTargetLinesPerSecond = 500'000.0;

// Each run is one pass over the lines; the runs of the three are shuffled
// among each other, so that the shared machine's load falls on all alike.
const char* const kDefaultFlags[] = {"--benchmark_repetitions=7",
                                     "--benchmark_enable_random_interleaving=true",
                                     "--benchmark_display_aggregates_only=true"};

const char* const kGridSquares = "Batch_GridSquares";
const char* const kCoordinates = "Batch_Coordinates";
const char* const kGeodSolve = "GeodSolve/manual_time";
const char* const kGeodSolveProgram = "/usr/bin/GeodSolve";

// Output that is counted and dropped.
class NullOutput : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

struct Inputs {
    std::string grids;        // "FN31pr JN58td"
    std::string coordinates;  // "41.70833,-72.70833 48.81250,9.62500", east positive
    std::string geodSolve;    // "41.70833 -72.70833 48.81250 9.62500", as GeodSolve reads them
};

Inputs MakeInputs(std::size_t lines) {
    Inputs inputs;
    char line[128];
    for (const GridPair& pair : RandomGridPairs(lines, kSeed)) {
        inputs.grids += GridText(pair.from) + ' ' + GridText(pair.to) + '\n';
        const PositionPair c = CentresOf(pair);
        // North and east positive, as GPS receivers and logs give them.
        std::snprintf(line, sizeof line, "%.5f,%.5f %.5f,%.5f\n", c.lat0, -c.lon0, c.lat1, -c.lon1);
        inputs.coordinates += line;
        std::snprintf(line, sizeof line, "%.5f %.5f %.5f %.5f\n", c.lat0, -c.lon0, c.lat1, -c.lon1);
        inputs.geodSolve += line;
    }
    return inputs;
}

void Batch(benchmark::State& state, const std::string& input, std::size_t lines) {
    NullOutput sink;
    std::ostream out(&sink);
    std::ostringstream err;
    for (auto _ : state) {
        std::istringstream in(input);
        const BatchCounts counts = RunBatch(in, out, err, BatchSettings{});
        if (counts.written != lines) {
            state.SkipWithError("a line was refused");
            break;
        }
    }
}

// CPU seconds of one GeodSolve -i run over `inputFile`, its output dropped;
// nothing when it could not be run or failed.
std::optional<double> RunGeodSolve(const std::string& inputFile) {
    char flattening[32];
    std::snprintf(flattening, sizeof flattening, "%.17g", kClarke1866Flattening);
    char semiMajor[32];
    std::snprintf(semiMajor, sizeof semiMajor, "%.17g", kClarke1866SemiMajorMetres);
    std::vector<std::string> words = {kGeodSolveProgram, "-i", "-e", semiMajor, flattening};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inputFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void GeodSolve(benchmark::State& state, const std::string& inputFile) {
    for (auto _ : state) {
        const std::optional<double> seconds = RunGeodSolve(inputFile);
        if (!seconds) {
            state.SkipWithError("GeodSolve failed");
            break;
        }
        state.SetIterationTime(*seconds);
    }
}

std::optional<double> LinesPerSecond(const SummaryReporter& reporter, const char* name,
                                     std::size_t lines) {
    const std::optional<double> seconds = reporter.Median(name, benchmark::kSecond);
    if (!seconds || !(*seconds > 0.0)) {
        return std::nullopt;
    }
    return double(lines) / *seconds;
}

void PrintSummary(const SummaryReporter& reporter, std::size_t lines, bool withPeer) {
    const std::optional<double> grids = LinesPerSecond(reporter, kGridSquares, lines);
    const std::optional<double> coordinates = LinesPerSecond(reporter, kCoordinates, lines);
    const std::optional<double> peer = LinesPerSecond(reporter, kGeodSolve, lines);
    std::printf("\ntolvane-path --batch, %zu lines a run, medians of %zu runs, CPU time:\n", lines,
                reporter.Repetitions(kGridSquares));
    const auto thousands = [](std::optional<double> rate) {
        return rate ? std::optional<double>(*rate / 1000.0) : std::nullopt;
    };
    PrintVerdict("grid squares, thousands of lines a second", thousands(grids), Bound::kAtLeast,
                 kTargetLinesPerSecond / 1000.0);
    PrintVerdict("coordinates, thousands of lines a second", thousands(coordinates),
                 Bound::kAtLeast, kTargetLinesPerSecond / 1000.0);
    if (!withPeer) {
        std::printf(
            "  GeodSolve -i (%s) is not installed (Debian: geographiclib-tools):"
            " no peer\n",
            kGeodSolveProgram);
        return;
    }
    if (peer) {
        std::printf("  GeodSolve -i on the same pairs, thousands of lines a second  %8.2f\n",
                    *peer / 1000.0);
        if (grids && coordinates) {
            std::printf("  against it: grid squares %.2f times, coordinates %.2f times\n",
                        *grids / *peer, *coordinates / *peer);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t lines = TakePairCountOption(argc, argv, kDefaultLines);

    if (!InitializeWithDefaults(argc, argv, kDefaultFlags)) {
        return 1;
    }

    const Inputs inputs = MakeInputs(lines);
    benchmark::RegisterBenchmark(kGridSquares, Batch, inputs.grids, lines)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(kCoordinates, Batch, inputs.coordinates, lines)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

    const bool withPeer = access(kGeodSolveProgram, X_OK) == 0;
    const std::filesystem::path peerInput =
        std::filesystem::temp_directory_path() /
        ("tolvane-batch-bench-" + std::to_string(getpid()) + ".txt");
    if (withPeer) {
        std::ofstream(peerInput, std::ios::binary) << inputs.geodSolve;
        benchmark::RegisterBenchmark("GeodSolve", GeodSolve, peerInput.string())
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }

    SummaryReporter reporter(WantsColor(argc, argv));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (withPeer) {
        std::filesystem::remove(peerInput);
    }
    PrintSummary(reporter, lines, withPeer);
    return 0;
}
