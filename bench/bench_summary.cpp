// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_summary.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace tolvane {

namespace {

// The benchmark's name without the "iterations:N" and "repeats:N" parts that
// fixed counts add, so that a caller names it as it registered it.
std::string NameOf(const benchmark::BenchmarkReporter::Run& run) {
    std::string name = run.run_name.function_name;
    for (const std::string* part :
         {&run.run_name.args, &run.run_name.min_time, &run.run_name.time_type}) {
        if (!part->empty()) {
            name += "/" + *part;
        }
    }
    return name;
}

double NanosecondsOf(const benchmark::BenchmarkReporter::Run& run) {
    // A manual time (a child process's CPU time, say) is reported as real time.
    const bool realTime = run.run_name.time_type.starts_with("real_time") ||
                          run.run_name.time_type.starts_with("manual_time");
    const double time = realTime ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
    return time * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

}  // namespace

SummaryReporter::SummaryReporter(bool color)
    : ConsoleReporter(color ? OO_ColorTabular : OO_Tabular) {}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) {
            continue;
        }
        const std::string name = NameOf(run);
        m_repetitions[name] = std::size_t(run.repetitions);
        if (run.run_type == Run::RT_Iteration) {
            m_times[name].push_back(NanosecondsOf(run));
        } else if (run.aggregate_name == "median") {
            m_medians[name] = NanosecondsOf(run);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

std::optional<double> SummaryReporter::Median(const std::string& name,
                                              benchmark::TimeUnit unit) const {
    const double perNanosecond = benchmark::GetTimeUnitMultiplier(unit) / 1e9;
    if (const auto m = m_medians.find(name); m != m_medians.end()) {
        return m->second * perNanosecond;
    }
    const auto t = m_times.find(name);
    if (t == m_times.end() || t->second.empty()) {
        return std::nullopt;
    }
    std::vector<double> sorted = t->second;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return (n % 2 == 1 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2])) * perNanosecond;
}

std::size_t SummaryReporter::Repetitions(const std::string& name) const {
    const auto r = m_repetitions.find(name);
    return r == m_repetitions.end() ? 0 : r->second;
}

bool InitializeWithDefaults(int argc, char** argv, std::span<const char* const> defaults) {
    std::vector<char*> args;
    args.push_back(argv[0]);
    for (const char* flag : defaults) {
        args.push_back(const_cast<char*>(flag));
    }
    args.insert(args.end(), argv + 1, argv + argc);
    int argCount = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&argCount, args.data());
    return !benchmark::ReportUnrecognizedArguments(argCount, args.data());
}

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

void PrintVerdict(const char* label, std::optional<double> value, Bound bound, double target) {
    if (!value) {
        return;
    }
    const bool atLeast = bound == Bound::kAtLeast;
    const bool met = atLeast ? *value >= target : *value <= target;
    std::printf("  %-46s %8.2f   (target %s %.2f: %s)\n", label, *value,
                atLeast ? ">=" : "<=", target, met ? "MET" : "MISSED");
}

}  // namespace tolvane
