// SPDX-License-Identifier: GPL-3.0-or-later
// Our elementary functions (numeric/portable_math.h) beside SLEEF's
// deterministic ones (Sleef_cinz_*purec: the same doubles on every machine by
// SLEEF's own contract, no fused multiply-add), in one run:
//  - each function alone, ours and SLEEF's on the same arguments;
//  - the path between two random grid squares as the program computes it
//    (bench/path_samples.h, PathFromGrids), once with ours and once with
//    SLEEF's: this program links its own wrappers for the C library's names
//    (TOLVANE_OWN_LIBM_WRAP), which call whichever set is chosen through one
//    table, so both pay the same indirect call.
// The target: ours at least as fast as SLEEF's on the path. The runs are
// interleaved in random order so that load from elsewhere falls on both alike.
#include <benchmark/benchmark.h>

#include <sleef.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench_summary.h"
#include "numeric/portable_math.h"
#include "path_samples.h"

using namespace tolvane;

namespace {

// One set of the functions the C library's names are wrapped to.
struct Elementary {
    double (*sin)(double);
    double (*cos)(double);
    void (*sincos)(double, double*, double*);
    double (*tan)(double);
    double (*atan)(double);
    double (*atan2)(double, double);
    double (*asin)(double);
    double (*acos)(double);
    double (*cbrt)(double);
    double (*hypot)(double, double);
};

void SleefSinCos(double x, double* sine, double* cosine) {
    const Sleef_double_2 both = Sleef_cinz_sincosd1_u10purec(x);
    *sine = both.x;
    *cosine = both.y;
}

constexpr Elementary kOurs = {portable::Sin,  portable::Cos,   portable::SinCos, portable::Tan,
                              portable::Atan, portable::Atan2, portable::Asin,   portable::Acos,
                              portable::Cbrt, portable::Hypot};
// sleef.h declares them returning const double: each through a lambda.
constexpr Elementary kSleef = {
    [](double x) { return double(Sleef_cinz_sind1_u10purec(x)); },
    [](double x) { return double(Sleef_cinz_cosd1_u10purec(x)); },
    SleefSinCos,
    [](double x) { return double(Sleef_cinz_tand1_u10purec(x)); },
    [](double x) { return double(Sleef_cinz_atand1_u10purec(x)); },
    [](double y, double x) { return double(Sleef_cinz_atan2d1_u10purec(y, x)); },
    [](double x) { return double(Sleef_cinz_asind1_u10purec(x)); },
    [](double x) { return double(Sleef_cinz_acosd1_u10purec(x)); },
    [](double x) { return double(Sleef_cinz_cbrtd1_u10purec(x)); },
    [](double x, double y) { return double(Sleef_cinz_hypotd1_u05purec(x, y)); },
};

const Elementary* g_active = &kOurs;

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the linker's names
extern "C" {
double __wrap_sin(double x) {
    return g_active->sin(x);
}
double __wrap_cos(double x) {
    return g_active->cos(x);
}
void __wrap_sincos(double x, double* sine, double* cosine) {
    g_active->sincos(x, sine, cosine);
}
double __wrap_tan(double x) {
    return g_active->tan(x);
}
double __wrap_atan(double x) {
    return g_active->atan(x);
}
double __wrap_atan2(double y, double x) {
    return g_active->atan2(y, x);
}
double __wrap_asin(double x) {
    return g_active->asin(x);
}
double __wrap_acos(double x) {
    return g_active->acos(x);
}
double __wrap_cbrt(double x) {
    return g_active->cbrt(x);
}
double __wrap_hypot(double x, double y) {
    return g_active->hypot(x, y);
}
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

namespace {

constexpr std::size_t kDefaultPairs = 200'000;
constexpr std::uint64_t kSeed = 1970;
constexpr std::size_t kArguments = 4096;
constexpr std::size_t kRunsPerPass = 50;
const char* const kDefaultFlags[] = {"--benchmark_repetitions=40",
                                     "--benchmark_enable_random_interleaving=true",
                                     "--benchmark_display_aggregates_only=true"};

const char* const kPathOurs = "Path_Ours";
const char* const kPathSleef = "Path_Sleef";

// One function, in the range of arguments the paths give it.
struct Function {
    const char* name;
    double low;
    double high;
    double (*ours)(double, double);
    double (*sleef)(double, double);
};

double SinCosSum(const Elementary& set, double x) {
    double sine = 0.0;
    double cosine = 0.0;
    set.sincos(x, &sine, &cosine);
    return sine + cosine;
}

const Function kFunctions[] = {
    {"sin", -7.0, 7.0, [](double x, double) { return kOurs.sin(x); },
     [](double x, double) { return kSleef.sin(x); }},
    {"cos", -7.0, 7.0, [](double x, double) { return kOurs.cos(x); },
     [](double x, double) { return kSleef.cos(x); }},
    {"sincos", -7.0, 7.0, [](double x, double) { return SinCosSum(kOurs, x); },
     [](double x, double) { return SinCosSum(kSleef, x); }},
    {"tan", -1.5, 1.5, [](double x, double) { return kOurs.tan(x); },
     [](double x, double) { return kSleef.tan(x); }},
    {"atan", -40.0, 40.0, [](double x, double) { return kOurs.atan(x); },
     [](double x, double) { return kSleef.atan(x); }},
    {"atan2", -10.0, 10.0, [](double y, double x) { return kOurs.atan2(y, x); },
     [](double y, double x) { return kSleef.atan2(y, x); }},
    {"asin", -1.0, 1.0, [](double x, double) { return kOurs.asin(x); },
     [](double x, double) { return kSleef.asin(x); }},
    {"acos", -1.0, 1.0, [](double x, double) { return kOurs.acos(x); },
     [](double x, double) { return kSleef.acos(x); }},
    {"cbrt", 0.0, 1.0, [](double x, double) { return kOurs.cbrt(x); },
     [](double x, double) { return kSleef.cbrt(x); }},
    {"hypot", -1e3, 1e3, [](double x, double y) { return kOurs.hypot(x, y); },
     [](double x, double y) { return kSleef.hypot(x, y); }},
};

struct Arguments {
    std::vector<double> x;
    std::vector<double> y;
};

Arguments ArgumentsIn(double low, double high) {
    std::mt19937_64 engine(kSeed);
    std::uniform_real_distribution<double> draw(low, high);
    Arguments arguments;
    for (std::size_t i = 0; i < kArguments; ++i) {
        arguments.x.push_back(draw(engine));
        arguments.y.push_back(draw(engine));
    }
    return arguments;
}

void BenchFunction(benchmark::State& state, double (*function)(double, double),
                   const Arguments& arguments) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(function(arguments.x[i], arguments.y[i]));
        i = (i + 1) % kArguments;
    }
}

struct Pairs {
    std::vector<std::string> from;
    std::vector<std::string> to;
    std::size_t nextOurs = 0;
    std::size_t nextSleef = 0;
};

void BenchPath(benchmark::State& state, const Elementary& set, const Pairs& pairs, std::size_t& i) {
    g_active = &set;
    for (auto _ : state) {
        std::optional<PathResult> path = PathFromGrids(pairs.from[i], pairs.to[i]);
        benchmark::DoNotOptimize(path);
        if (++i == pairs.from.size()) {
            i = 0;
        }
    }
}

void PrintSummary(const SummaryReporter& reporter) {
    std::printf("\nSummary: median CPU time per call, ours beside SLEEF's (Sleef_cinz_*purec)\n");
    const auto row = [&reporter](const std::string& label, const std::string& ours,
                                 const std::string& sleef) {
        const std::optional<double> a = reporter.Median(ours, benchmark::kNanosecond);
        const std::optional<double> b = reporter.Median(sleef, benchmark::kNanosecond);
        if (a && b) {
            std::printf("  %-8s %8.1f ns %8.1f ns  ours/SLEEF %.2f\n", label.c_str(), *a, *b,
                        *a / *b);
        }
    };
    for (const Function& function : kFunctions) {
        row(function.name, std::string(function.name) + "_Ours",
            std::string(function.name) + "_Sleef");
    }
    row("path", kPathOurs, kPathSleef);
    const std::optional<double> ours = reporter.Median(kPathOurs, benchmark::kNanosecond);
    const std::optional<double> sleef = reporter.Median(kPathSleef, benchmark::kNanosecond);
    if (ours && sleef) {
        PrintVerdict("Path with ours / with SLEEF's", *ours / *sleef, Bound::kAtMost, 1.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t pairCount = TakePairCountOption(argc, argv, kDefaultPairs);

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

    std::vector<Arguments> arguments;
    for (const Function& function : kFunctions) {
        arguments.push_back(ArgumentsIn(function.low, function.high));
    }
    for (std::size_t f = 0; f < std::size(kFunctions); ++f) {
        const Function& function = kFunctions[f];
        const Arguments& args = arguments[f];
        benchmark::RegisterBenchmark((std::string(function.name) + "_Ours").c_str(),
                                     [&function, &args](benchmark::State& state) {
                                         BenchFunction(state, function.ours, args);
                                     });
        benchmark::RegisterBenchmark((std::string(function.name) + "_Sleef").c_str(),
                                     [&function, &args](benchmark::State& state) {
                                         BenchFunction(state, function.sleef, args);
                                     });
    }

    Pairs pairs;
    for (const GridPair& pair : RandomGridPairs(pairCount, kSeed)) {
        pairs.from.push_back(GridText(pair.from));
        pairs.to.push_back(GridText(pair.to));
    }
    const std::size_t callsPerRun = std::max<std::size_t>(1, pairCount / kRunsPerPass);
    benchmark::RegisterBenchmark(kPathOurs, [&pairs](benchmark::State& state) {
        BenchPath(state, kOurs, pairs, pairs.nextOurs);
    })->Iterations(benchmark::IterationCount(callsPerRun));
    benchmark::RegisterBenchmark(kPathSleef, [&pairs](benchmark::State& state) {
        BenchPath(state, kSleef, pairs, pairs.nextSleef);
    })->Iterations(benchmark::IterationCount(callsPerRun));

    SummaryReporter reporter(WantsColor(argc, argv));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter);
    return 0;
}
