// SPDX-License-Identifier: GPL-3.0-or-later
// Memory of tolvane-path --adif on a large log: 1,500,000 records (about
// 235 MiB, a contest station's lifetime) written with their paths to a file
// through --output. The log goes through as a stream, so the target is that
// the peak resident memory stays within 64 MiB above what the program held
// before, whatever the size of the log. The peer, in the same run, is the
// same log held whole in memory and written from there, as tolvane-path did
// before it streamed. Linux only: the figures come from /proc/self/status.
//
//   log_memory_bench [--records=N]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "geodesy/locator.h"
#include "logs/log_paths.h"
#include "path_cli/path_cli.h"

using namespace tolvane;

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kDefaultRecords = 1'500'000;
constexpr double kTargetMiB = 64.0;

// A field of /proc/self/status in kB ("VmHWM:", "VmRSS:").
double StatusMiB(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atof(line.c_str() + field.size()) / 1024.0;
        }
    }
    return 0.0;
}

// Starts a new peak: the kernel's high-water mark is reset to what is
// resident now.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Records as a logger exports them, with grids of every length and a few
// long paths; the contacted grid changes from record to record.
void WriteLog(const fs::path& file, std::size_t records) {
    std::ofstream out(file, std::ios::binary);
    out << "Exported for the memory benchmark\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:7>Logbook <EOH>\r\n";
    const char letters[] = "ABCDEFGHIJKLMNOPQR";
    std::string record;
    for (std::size_t i = 0; i < records; ++i) {
        std::string grid = {letters[i % 18],          letters[(i / 18) % 18],
                            char('0' + i % 10),       char('0' + (i / 10) % 10),
                            char('a' + (i / 7) % 24), char('a' + (i / 11) % 24)};
        char call[16];
        std::snprintf(call, sizeof call, "K%zuABC", i % 10'000);
        record = "<CALL:" + std::to_string(std::string_view(call).size()) + ">" + call +
                 " <QSO_DATE:8>20240105 <TIME_ON:6>143000 <BAND:3>20m <MODE:3>SSB"
                 " <GRIDSQUARE:6>" +
                 grid + " <MY_GRIDSQUARE:6>FN31pr <COMMENT:20>nice signal from EU" +
                 (i % 50 == 0 ? " <ANT_PATH:1>L" : "") + " <eor>\r\n";
        out << record;
    }
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::size_t TakeRecordsOption(int argc, char** argv) {
    constexpr std::string_view kOption = "--records=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.rfind(kOption, 0) == 0) {
            const long long value = std::atoll(argv[i] + kOption.size());
            if (value > 0) {
                return std::size_t(value);
            }
        }
    }
    return kDefaultRecords;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t records = TakeRecordsOption(argc, argv);
    const fs::path folder = fs::temp_directory_path() /
                            ("tolvane-log-memory-" + std::to_string(std::random_device()()));
    fs::create_directories(folder);
    const fs::path log = folder / "log.adi";
    WriteLog(log, records);
    const double logMiB = double(fs::file_size(log)) / (1024.0 * 1024.0);

    // Streamed: tolvane-path itself.
    ResetPeak();
    const double before = StatusMiB("VmRSS:");
    const auto streamStart = std::chrono::steady_clock::now();
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        RunPathCli({"--adif", "log.adi", "--output", "filled.adi"}, {in, out, err, folder});
    const double streamed = StatusMiB("VmHWM:") - before;
    const double streamSeconds = SecondsSince(streamStart);
    const bool whole = status == 0 && fs::file_size(folder / "filled.adi") > fs::file_size(log);
    fs::remove(folder / "filled.adi");

    // The peer: the log held whole and written from memory.
    ResetPeak();
    const double peerBefore = StatusMiB("VmRSS:");
    const auto peerStart = std::chrono::steady_clock::now();
    double held = 0.0;
    {
        std::ifstream file(log, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        const LogPaths paths = AddPathsToLog(bytes, std::nullopt);
        std::ofstream(folder / "filled.adi", std::ios::binary) << paths.text;
        held = StatusMiB("VmHWM:") - peerBefore;
    }
    const double peerSeconds = SecondsSince(peerStart);
    fs::remove_all(folder);

    std::printf("## Memory of tolvane-path --adif\n\n");
    std::printf("- Log: %zu records, %.0f MiB, written with its paths through --output%s.\n",
                records, logMiB, whole ? "" : " (FAILED: the output is not whole)");
    std::printf("- Streamed (tolvane-path): peak %.1f MiB above its start, %.1f s.\n", streamed,
                streamSeconds);
    std::printf("- Peer, the log held whole: peak %.1f MiB above its start, %.1f s.\n", held,
                peerSeconds);
    const bool met = whole && streamed <= kTargetMiB;
    std::printf("- Target: at most %.0f MiB, whatever the log's size: %s\n", kTargetMiB,
                met ? "MET" : "MISSED");
    if (!err.str().empty()) {
        std::printf("\n%s", err.str().c_str());
    }
    return whole ? 0 : 1;
}
