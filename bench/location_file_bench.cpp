// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving Tolv.dat with 10,000 to 1,000,000 locations; the target
// is well under 100 ms each at 100,000, with cost linear in the number of
// lines. The peer is the plain C way of the command-line era: fgets, atof and
// atoi to read; fprintf into the file in place, without syncing, to write.
// The hostile files show that a 100 MB file is read or refused in bounded
// time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "geodesy/grid_square.h"
#include "locations/location_file.h"

using namespace tolvane;

namespace fs = std::filesystem;

namespace {

class BenchDir {
public:
    BenchDir() {
        std::random_device random;
        m_path = fs::temp_directory_path() / ("tolvane-bench-" + std::to_string(random()));
        fs::create_directories(m_path);
    }
    ~BenchDir() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

CMyPosList MakeLocations(std::size_t count) {
    std::mt19937_64 random(1970);
    std::uniform_real_distribution<double> lat(-89.9, 89.9);
    std::uniform_real_distribution<double> lon(-179.9, 179.9);
    CMyPosList list;
    for (std::size_t i = 0; i < count; ++i) {
        CLocation location;
        location.m_dLatitude = lat(random);
        location.m_dLongitude = lon(random);
        location.m_strGrid = LatLonToGrid(location.m_dLatitude, location.m_dLongitude);
        location.m_strName = (i % 4 == 0 ? "Beacon " : "Home ") + std::to_string(i);
        location.m_bBeacon = i % 4 == 0;
        list.Append(location);
    }
    return list;
}

void BM_Load(benchmark::State& state) {
    const auto count = std::size_t(state.range(0));
    BenchDir dir;
    LocationFile file(dir.Path());
    if (!file.Save(MakeLocations(count), 0).saved) {
        state.SkipWithError("could not write the file");
        return;
    }
    for (auto _ : state) {
        LoadResult result = file.Load();
        benchmark::DoNotOptimize(result.usable);
        state.PauseTiming();  // freeing the list is not part of reading it
        result.locations.Clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Save(benchmark::State& state) {
    const auto count = std::size_t(state.range(0));
    BenchDir dir;
    LocationFile file(dir.Path());
    const CMyPosList list = MakeLocations(count);
    for (auto _ : state) {
        const SaveResult result = file.Save(list, 0);
        benchmark::DoNotOptimize(result.saved);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The peer reader: one fgets per line into a fixed buffer, fields split at
// the commas, atof and atoi on them.
void BM_LoadPeerStdio(benchmark::State& state) {
    const auto count = std::size_t(state.range(0));
    BenchDir dir;
    LocationFile file(dir.Path());
    if (!file.Save(MakeLocations(count), 0).saved) {
        state.SkipWithError("could not write the file");
        return;
    }
    const std::string path = file.Path().string();
    for (auto _ : state) {
        CMyPosList list;
        std::FILE* in = std::fopen(path.c_str(), "r");
        char line[1024];
        benchmark::DoNotOptimize(std::fgets(line, sizeof line, in));
        while (std::fgets(line, sizeof line, in) != nullptr) {
            line[std::strcspn(line, "\r\n")] = '\0';
            char* fields[5] = {line, nullptr, nullptr, nullptr, nullptr};
            for (int f = 1; f < 5 && fields[f - 1] != nullptr; ++f) {
                char* comma = std::strchr(fields[f - 1], ',');
                if (comma != nullptr) {
                    *comma = '\0';
                    fields[f] = comma + 1;
                }
            }
            CLocation location;
            location.m_strName = fields[0];
            location.m_strGrid = fields[1] != nullptr ? fields[1] : "";
            location.m_dLatitude = fields[2] != nullptr ? std::atof(fields[2]) : 0.0;
            location.m_dLongitude = fields[3] != nullptr ? std::atof(fields[3]) : 0.0;
            location.m_bBeacon = fields[4] != nullptr && std::atoi(fields[4]) != 0;
            list.Append(location);
        }
        std::fclose(in);
        state.PauseTiming();
        list.Clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The peer writer: the file truncated and written in place with fprintf; no
// temporary file, no sync, no rename (and a crash midway loses the list).
void BM_SavePeerStdio(benchmark::State& state) {
    const auto count = std::size_t(state.range(0));
    BenchDir dir;
    const CMyPosList list = MakeLocations(count);
    const std::string path = (dir.Path() / kLocationFileName).string();
    for (auto _ : state) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::fprintf(out, "CurSel: %d\r\n", 0);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const CLocation& l = list.at(i);
            std::fprintf(out, "%s,%s,%.3lf,%.3lf,%d\r\n", l.m_strName.c_str(), l.m_strGrid.c_str(),
                         l.m_dLatitude, l.m_dLongitude, l.m_bBeacon ? 1 : 0);
        }
        std::fclose(out);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// 100 MB files that no program would write: one line, nothing but line
// ends (refused: too many lines), and random bytes.
void BM_LoadHostile(benchmark::State& state) {
    constexpr std::size_t k100MB = 100u << 20;
    BenchDir dir;
    std::string bytes = "CurSel: 0\r\n";
    switch (state.range(0)) {
        case 0:
            state.SetLabel("100 MB in one line");
            bytes.append(k100MB - bytes.size(), 'x');
            break;
        case 1:
            state.SetLabel("100 MB of line ends");
            bytes.append(k100MB - bytes.size(), '\n');
            break;
        default: {
            state.SetLabel("100 MB of random bytes");
            std::mt19937_64 random(1970);
            while (bytes.size() < k100MB) {
                const std::uint64_t word = random();
                bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
            }
            break;
        }
    }
    std::ofstream(dir.Path() / kLocationFileName, std::ios::binary)
        .write(bytes.data(), std::streamsize(bytes.size()));
    bytes = std::string();
    LocationFile file(dir.Path());
    for (auto _ : state) {
        LoadResult result = file.Load();
        state.counters["usable"] = result.usable ? 1 : 0;
        state.counters["records"] = double(result.locations.size());
        state.PauseTiming();
        result.locations.Clear();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_Load)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LoadPeerStdio)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_Save)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_SavePeerStdio)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LoadHostile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
