// SPDX-License-Identifier: GPL-3.0-or-later
// The summary a benchmark prints after its runs: the median time of each
// benchmark, kept as the console report goes by, and each target's verdict
// against a peer of the same run, MET or MISSED.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tolvane {

// The console report, keeping the time per iteration of every run (CPU or
// real, as the benchmark asked with UseRealTime), or the median when only
// aggregates reach the console. A benchmark is named as the console names
// it without its counts of iterations and repetitions:
// "BM_Keystroke/1000/real_time".
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    explicit SummaryReporter(bool color);

    void ReportRuns(const std::vector<Run>& runs) override;

    // The median time per iteration in `unit`s; nothing when the benchmark
    // did not run.
    std::optional<double> Median(const std::string& name, benchmark::TimeUnit unit) const;
    std::size_t Repetitions(const std::string& name) const;

private:
    std::map<std::string, std::vector<double>> m_times;  // nanoseconds
    std::map<std::string, double> m_medians;             // nanoseconds
    std::map<std::string, std::size_t> m_repetitions;
};

// A reporter of our own does not see --benchmark_color: colours go to a
// terminal only, unless that flag says otherwise.
bool WantsColor(int argc, char** argv);

// Google Benchmark's flags with a benchmark's own defaults before those given
// (so that a given flag wins); false when a flag is not Google Benchmark's.
bool InitializeWithDefaults(int argc, char** argv, std::span<const char* const> defaults);

enum class Bound { kAtLeast, kAtMost };

// Prints one target's line, "  label  1.23  (target <= 1.50: MET)"; nothing
// without a value (a benchmark it needs was not run).
void PrintVerdict(const char* label, std::optional<double> value, Bound bound, double target);

}  // namespace tolvane
