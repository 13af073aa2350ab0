// SPDX-License-Identifier: GPL-3.0-or-later
// One side of a kill trial (scripts/kill_trials.sh): saves without end until
// it is killed, or checks what a killed saver left on disk.
//   kill_trial save-locations DIR | check-locations DIR
//   kill_trial save-settings DIR  | check-settings DIR   (DIR is XDG_CONFIG_HOME)
// A check prints which complete content it found ("old", "new" or "none")
// and fails when the file is anything else or does not parse.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <list>
#include <string>

#include "files/file_limits.h"
#include "files/read_file.h"
#include "locations/location_file.h"
#include "registry/registry_hive.h"
#include "settings/registry_settings.h"

using namespace tolvane;

namespace fs = std::filesystem;

namespace {

// Two lists of different lengths, so that a torn file could not pass for either.
CMyPosList List(int count) {
    CMyPosList list;
    for (int i = 0; i < count; ++i) {
        list.Append({.m_strGrid = "FN31pr",
                     .m_strName = "Station " + std::to_string(i) + std::string(40, 'x'),
                     .m_dLatitude = 41.0 + i / 1000.0,
                     .m_dLongitude = 72.0,
                     .m_bBeacon = i % 2 == 1});
    }
    return list;
}

const std::string kOldText = FormatLocationText(List(3), 0);
const std::string kNewText = FormatLocationText(List(400), 7);

const WindowRect kOldRect{10, 20, 610, 520};
const WindowRect kNewRect{-1200, 40, 200, 900};
const std::list<std::string> kOldGrids{"FN31pr", "JN58td"};
const std::list<std::string> kNewGrids{"IO91wm", "KP20lf", "EM79ll", "QF56od"};

int Fail(const char* what) {
    std::printf("DAMAGED: %s\n", what);
    return 1;
}

int SaveLocations(const fs::path& dir) {
    LocationFile file(dir);
    file.Load();
    for (bool fresh = true;; fresh = !fresh) {
        const SaveResult result = fresh ? file.Save(List(400), 7) : file.Save(List(3), 0);
        if (!result.saved || !result.keptCopies.empty()) {
            std::printf("save: %s\n", result.message.c_str());
            return 1;
        }
    }
}

int CheckLocations(const fs::path& dir) {
    const FileContent content = ReadRegularFile(dir / "Tolv.dat", kMaxLocationFileBytes);
    int temporaries = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        temporaries += name.starts_with("Tolv.dat.tmp-") ? 1 : 0;
        if (name != "Tolv.dat" && !name.starts_with("Tolv.dat.tmp-")) {
            return Fail(("unexpected file " + name).c_str());
        }
    }
    if (temporaries > 1) {
        return Fail("temporary files of killed savers pile up");
    }
    if (content.status == ReadStatus::kMissing) {
        std::puts("none");
        return 0;
    }
    if (content.bytes != kOldText && content.bytes != kNewText) {
        return Fail("Tolv.dat is neither the old nor the new list");
    }
    if (ParseLocationText(content.bytes).form != LocationTextForm::kCurrent) {
        return Fail("Tolv.dat does not parse");
    }
    std::puts(content.bytes == kOldText ? "old" : "new");
    return 0;
}

int SaveSettings() {
    RegistrySettings settings;
    for (bool fresh = true;; fresh = !fresh) {
        settings.SavePlacement(kMainWindowSection, fresh ? kNewRect : kOldRect);
        settings.SaveMruList(fresh ? kNewGrids : kOldGrids);
    }
}

int CheckSettings(const fs::path& dir) {
    const FileContent content = ReadRegularFile(dir / "tolvane" / "user.reg", kMaxHiveFileBytes);
    if (content.status == ReadStatus::kMissing) {
        std::puts("none");
        return 0;
    }
    if (content.status != ReadStatus::kRead || !ParseHive(content.bytes)) {
        return Fail("user.reg does not parse");
    }
    const RegistrySettings settings;
    const auto rect = settings.ReadPlacement(kMainWindowSection);
    const auto grids = settings.LoadMruList();
    // A key made by a write killed before it stored the edges reads as all
    // zeros: no edges, which is no mix.
    const WindowRect noEdges{};
    if (rect && *rect != kOldRect && *rect != kNewRect && *rect != noEdges) {
        return Fail("the window's edges are mixed");
    }
    if (!grids.empty() && grids != kOldGrids && grids != kNewGrids) {
        return Fail("the recent grids are mixed");
    }
    std::puts(rect == kNewRect ? "new" : rect == kOldRect ? "old" : "none");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: kill_trial save-locations|check-locations|"
                     "save-settings|check-settings DIR\n");
        return 2;
    }
    const std::string mode = argv[1];
    const fs::path dir = argv[2];
    if (mode.ends_with("settings")) {
        ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
    if (mode == "save-locations") {
        return SaveLocations(dir);
    }
    if (mode == "check-locations") {
        return CheckLocations(dir);
    }
    if (mode == "save-settings") {
        return SaveSettings();
    }
    if (mode == "check-settings") {
        return CheckSettings(dir);
    }
    return 2;
}
