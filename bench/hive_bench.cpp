// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the settings hive: the file's text to an indexed Hive, and one
// key's lookup, for hives of up to 100,000 keys. The target: 100,000 keys
// read in under 100 ms, and lookups that do not grow with the hive.
// The peer: the same text read by the hive reader before keys were indexed,
// which took 26 s for 10,000 keys.
#include <benchmark/benchmark.h>

#include <string>

#include "registry/registry_hive.h"

using namespace tolvane;

namespace {

std::string HiveText(int keys) {
    Hive hive;
    for (int i = 0; i < keys; ++i) {
        HiveKey& key =
            hive.CreateKey("HKEY_CURRENT_USER\\Software\\Vendor" + std::to_string(i % 97) +
                           "\\Program\\Key" + std::to_string(i));
        Hive::SetValue(key, "Pinned", 4, std::string("\1\0\0\0", 4));
        Hive::SetValue(key, "MruList", 1, std::string("FN31pr,JN58td\0", 14));
    }
    return FormatHive(hive);
}

void BM_ParseHive(benchmark::State& state) {
    const std::string text = HiveText(int(state.range(0)));
    for (auto _ : state) {
        auto hive = ParseHive(text);
        benchmark::DoNotOptimize(hive);
    }
    state.counters["keys"] = double(state.range(0));
    state.counters["MB"] = double(text.size()) / 1e6;
}
BENCHMARK(BM_ParseHive)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FindKey(benchmark::State& state) {
    const auto hive = ParseHive(HiveText(int(state.range(0))));
    const std::string path = "hkey_current_user\\software\\vendor3\\program\\key100";
    for (auto _ : state) {
        benchmark::DoNotOptimize(hive->FindKey(path));
    }
}
BENCHMARK(BM_FindKey)->Arg(1000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
