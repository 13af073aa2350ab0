// SPDX-License-Identifier: GPL-3.0-or-later
// Throughput of tolvane-path --batch: lines "FROM TO" of random grid squares,
// or of coordinates, read from a stream and written as CSV to a stream that
// keeps nothing, on one core. The target is 500,000 lines a second; each
// line costs a short path (Thomas's formulas) and an exact long path.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <streambuf>
#include <string>

#include "path_cli/batch.h"
#include "path_samples.h"

using namespace tolvane;

namespace {

constexpr std::size_t kLines = 100'000;
constexpr std::uint64_t kSeed = 1970;

// Output that is counted and dropped.
class NullOutput : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

std::string GridLines() {
    std::string text;
    for (const GridPair& pair : RandomGridPairs(kLines, kSeed)) {
        text += GridText(pair.from) + ' ' + GridText(pair.to) + '\n';
    }
    return text;
}

std::string CoordinateLines() {
    std::string text;
    char line[96];
    for (const GridPair& pair : RandomGridPairs(kLines, kSeed)) {
        const PositionPair c = CentresOf(pair);
        // North and east positive, as GPS receivers and logs give them.
        std::snprintf(line, sizeof line, "%.5f,%.5f %.5f,%.5f\n", c.lat0, -c.lon0, c.lat1, -c.lon1);
        text += line;
    }
    return text;
}

void Batch(benchmark::State& state, const std::string& input) {
    NullOutput sink;
    std::ostream out(&sink);
    std::ostringstream err;
    for (auto _ : state) {
        std::istringstream in(input);
        const BatchCounts counts = RunBatch(in, out, err, BatchSettings{});
        if (counts.written != kLines) {
            state.SkipWithError("a line was refused");
            break;
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * kLines));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string grids = GridLines();
    const std::string coordinates = CoordinateLines();
    benchmark::RegisterBenchmark("Batch_GridSquares", Batch, grids)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Batch_Coordinates", Batch, coordinates)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
