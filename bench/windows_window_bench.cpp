// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows window's speed, under Wine (scripts/windows.sh --bench): start-up
// to the shown window with 1,000 saved locations, beside an empty dialog
// from a template started the same way in the same run (goal: at most 1.5
// times as long); and one keystroke in Grid 2 at 1,000 beacons to a
// refreshed and repainted results list (goal: at most 1 ms), beside Wine's
// own edit field and list view doing the least a keystroke can, and beside
// the core's own work for the same keystroke. The map window: the same
// keystroke with the map open (goal: at most 1 ms more than without), and
// opening it, re-centring it and a step of a resize, each printed for the
// Linux window's figures of the same run (bench/main_window_bench.cpp).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench_locations.h"
#include "bench_summary.h"
#include "locations/location_file.h"
#include "paths/main_window_state.h"
#include "paths/results_table.h"
#include "resources/resource_ids.h"
#include "settings/registry_settings.h"
#include "win32/common_controls.h"
#include "win32/list_view.h"
#include "win32/main_dlg.h"
#include "win32/map_dlg.h"
#include "win32/template_dialog.h"

using namespace tolvane;
using namespace tolvane::win32;

namespace {

// The targets, each against its peer of the same run.
constexpr double kMostStartUpOverEmptyDialog = 1.5;
constexpr double kMostKeystrokeMs = 1.0;
// The Linux window's target against its plain list view.
constexpr double kMostKeystrokeOverPlainList = 1.5;
// What the map open beside the window may add to a keystroke, as on Linux.
constexpr double kMostMapCostMs = 1.0;

// A folder of its own with `beacons` beacons and `homes` home positions in
// Tolv.dat, made the working folder; the settings go to a key of its own.
class Workplace {
public:
    Workplace(int beacons, int homes) {
        std::random_device random;
        m_folder =
            std::filesystem::temp_directory_path() / ("tolvane-bench-" + std::to_string(random()));
        std::filesystem::create_directories(m_folder);
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_folder);
        std::ofstream(kLocationFileName, std::ios::binary) << BenchLocationFileText(beacons, homes);
        SetMessageBoxPresenter(
            [](WindowHandle, const std::string&, const std::string&, unsigned) { return kIdOk; });
    }
    ~Workplace() {
        SetMessageBoxPresenter({});
        std::filesystem::current_path(m_previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_previous;
};

// An empty dialog from a template, of the main window's size: the peer of
// the window's start-up.
constexpr DialogTemplate kEmptyTemplate = {IDD_TOLVANE_DIALOG, "Tolvane", 320, 200, 8, {}, {}};

class EmptyDialog : public TemplateDialog {
public:
    EmptyDialog() : TemplateDialog(kEmptyTemplate, {WS_MINIMIZEBOX, WS_EX_APPWINDOW, {}, false}) {}

protected:
    bool OnCommand(int, int) override { return false; }
};

// The main window's template with every control and no data: what Windows
// itself takes to make the window, the share of start-up that is not ours.
class BareMainDialog : public TemplateDialog {
public:
    BareMainDialog()
        : TemplateDialog(MainDialogTemplate(), {WS_MINIMIZEBOX, WS_EX_APPWINDOW, {}, false}) {}

protected:
    bool OnCommand(int, int) override { return false; }
};

// The main window's Grid 2 field and results list alone, in a dialog of its
// size: the peer of a keystroke. The field takes the key; the list is told
// its new count and repaints the rows on screen, each cell one short text.
const DialogTemplate& PlainListTemplate() {
    static const std::vector<ControlTemplate> controls = [] {
        std::vector<ControlTemplate> kept;
        for (const ControlTemplate& control : MainDialogTemplate().controls) {
            if (control.id == IDC_GRID2 || control.id == IDC_RESULTS) {
                kept.push_back(control);
            }
        }
        return kept;
    }();
    const DialogTemplate& main = MainDialogTemplate();
    static const DialogTemplate plain{
        main.id, main.caption, main.cx, main.cy, main.fontPointSize, controls, {}};
    return plain;
}

class PlainListDialog : public TemplateDialog {
public:
    PlainListDialog()
        : TemplateDialog(PlainListTemplate(), {WS_MINIMIZEBOX, WS_EX_APPWINDOW, {}, false}) {}

protected:
    void OnInitDialog() override {
        AddColumns(Control(IDC_RESULTS), kResultsColumns,
                   [this](int pixels) { return ScalePixels(pixels); });
    }
    bool OnCommand(int id, int code) override {
        if (id == IDC_GRID2 && code == EN_CHANGE) {
            // Six characters: a grid, one row more, as in the window.
            m_rows = 1000 + (GetWindowTextLengthW(Control(IDC_GRID2)) == 6 ? 1 : 0);
            ListView_SetItemCountEx(Control(IDC_RESULTS), m_rows,
                                    LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
            InvalidateRect(Control(IDC_RESULTS), nullptr, FALSE);
        }
        return true;
    }
    bool OnNotify(const NMHDR& header, LRESULT& result) override {
        return AnswerListNotification(
            header, result, m_rows, [](int, int) { return std::string("123.45"); },
            [](int) { return std::string(); });
    }

private:
    int m_rows = 0;
};

// The child's work: start, show the window, and end at once.
[[noreturn]] void RunChild(const std::string& which) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    TemplateDialog::SetShownHook([](TemplateDialog&) { ExitProcess(0); });
    if (which == "tolvane") {
        RegistrySettings settings;
        CTolvaneDlg dialog(settings);
        dialog.DoModal(nullptr);
    } else if (which == "bare") {
        BareMainDialog dialog;
        dialog.DoModal(nullptr);
    } else {
        EmptyDialog dialog;
        dialog.DoModal(nullptr);
    }
    ExitProcess(1);
}

void StartChild(benchmark::State& state, const wchar_t* which) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" --child=" + which;
    for (auto _ : state) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process)) {
            state.SkipWithError("cannot start the child");
            return;
        }
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 1;
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        if (code != 0) {
            state.SkipWithError("the child did not show its window");
            return;
        }
    }
}

void BM_StartUpWith1000Locations(benchmark::State& state) {
    Workplace workplace(500, 500);
    StartChild(state, L"tolvane");
}
BENCHMARK(BM_StartUpWith1000Locations)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

void BM_StartUpOfAnEmptyTemplateDialog(benchmark::State& state) {
    Workplace workplace(0, 0);
    StartChild(state, L"empty");
}
BENCHMARK(BM_StartUpOfAnEmptyTemplateDialog)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

void BM_StartUpOfTheWindowsControlsWithoutData(benchmark::State& state) {
    Workplace workplace(0, 0);
    StartChild(state, L"bare");
}
BENCHMARK(BM_StartUpOfTheWindowsControlsWithoutData)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

// One keystroke an iteration into `dialog`'s Grid 2, each refilling and
// repainting the list: the sixth character of JN58TD (the Grid 2 row and
// every beacon), then its deletion (every beacon), and so on. `map`: the
// main window's map is open (the Map button), and repainted too.
void TypeIntoGrid2(benchmark::State& state, TemplateDialog& dialog, CTolvaneDlg* map = nullptr) {
    TemplateDialog::SetShownHook([&](TemplateDialog& shown) {
        if (&shown != &dialog) {
            return;  // the map, shown beside it
        }
        const HWND window = shown.Handle();
        const HWND grid2 = GetDlgItem(window, IDC_GRID2);
        const HWND list = GetDlgItem(window, IDC_RESULTS);
        HWND canvas = nullptr;
        if (map != nullptr) {
            SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_MAP, BN_CLICKED), 0);
            if (map->Map() == nullptr || !map->Map()->IsOpen()) {
                state.SkipWithError("the map did not open");
                EndDialog(window, IDCANCEL);
                return;
            }
            canvas = map->Map()->Canvas()->Handle();
            UpdateWindow(canvas);
        }
        for (const wchar_t c : std::wstring(L"JN58T")) {
            SendMessageW(grid2, WM_CHAR, c, 1);
        }
        bool typeNext = true;
        for (auto _ : state) {
            SendMessageW(grid2, WM_CHAR, typeNext ? L'D' : VK_BACK, 1);
            UpdateWindow(list);
            if (canvas != nullptr) {
                UpdateWindow(canvas);
            }
            typeNext = !typeNext;
        }
        if (ListView_GetItemCount(list) != 1000 + (typeNext ? 0 : 1)) {
            state.SkipWithError("the list does not hold a row per path");
        }
        EndDialog(window, IDCANCEL);
    });
    dialog.DoModal(nullptr);
    TemplateDialog::SetShownHook({});
}

void BM_KeystrokeToRepaintedListAt1000Beacons(benchmark::State& state) {
    Workplace workplace(1000, 1);
    RegistrySettings settings;
    CTolvaneDlg dialog(settings);
    TypeIntoGrid2(state, dialog);
}
// Repeated, and the medians compared: the load of a shared machine varies
// more than the map adds.
constexpr int kComparedRepetitions = 5;

BENCHMARK(BM_KeystrokeToRepaintedListAt1000Beacons)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(kComparedRepetitions);

// The same with the map open beside the window: its paths follow each
// keystroke, its land and rings are drawn once per centre and size.
void BM_KeystrokeWithTheMapOpenAt1000Beacons(benchmark::State& state) {
    Workplace workplace(1000, 1);
    RegistrySettings settings;
    CTolvaneDlg dialog(settings);
    TypeIntoGrid2(state, dialog, &dialog);
}
BENCHMARK(BM_KeystrokeWithTheMapOpenAt1000Beacons)->Unit(benchmark::kMillisecond)->UseRealTime();

// The map's paths as the main window shows them: from Home, to JN58td and
// to 10 beacons.
struct MapWorkplace {
    MapWorkplace() : workplace(10, 2) {
        locations.Load();
        paths.ShowGrids("FN31pr", "JN58td", LatLon{41.729, 72.708});
    }
    Workplace workplace;
    SavedLocations locations;
    PathView paths{locations};
};

// Paints the map now, as the screen would.
void PaintMap(const CMapDlg& map) {
    RedrawWindow(map.Canvas()->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The map window open, its map 1,000 pixels square (drawn from the 1:50m
// outlines) and drawn.
void ShowLargeMap(CMapDlg& map) {
    map.Show(nullptr, false);
    SetWindowPos(map.Canvas()->Handle(), nullptr, 0, 0, 1000, 1000,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    map.Canvas()->SettleAfterResize();
    PaintMap(map);
}

// From the Map button to the map drawn: the window made, its layers traced
// and painted.
void BM_OpenTheMap(benchmark::State& state) {
    MapWorkplace work;
    for (auto _ : state) {
        CMapDlg map(work.paths, work.locations);
        map.Show(nullptr, false);
        PaintMap(map);
    }
}
BENCHMARK(BM_OpenTheMap)->Unit(benchmark::kMillisecond)->UseRealTime();

// The large map re-centred as Select moves Grid 1 between two far places.
void BM_RecentreTheMapAfterSelect(benchmark::State& state) {
    MapWorkplace work;
    CMapDlg map(work.paths, work.locations);
    ShowLargeMap(map);
    bool atHome = true;
    for (auto _ : state) {
        atHome = !atHome;
        work.paths.ShowGrids(atHome ? "FN31pr" : "PM95uq", "JN58td", std::nullopt);
        PaintMap(map);
    }
}
BENCHMARK(BM_RecentreTheMapAfterSelect)->Unit(benchmark::kMillisecond)->UseRealTime();

// A redraw while the user drags the window's edge: the map 1,000 pixels
// square, then a few pixels smaller, and back (the kept picture drawn
// scaled until the resize settles).
void BM_RedrawTheMapAfterAResize(benchmark::State& state) {
    MapWorkplace work;
    CMapDlg map(work.paths, work.locations);
    ShowLargeMap(map);
    bool full = true;
    for (auto _ : state) {
        full = !full;
        SetWindowPos(map.Canvas()->Handle(), nullptr, 0, 0, full ? 1000 : 996, full ? 1000 : 996,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PaintMap(map);
    }
}
BENCHMARK(BM_RedrawTheMapAfterAResize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KeystrokeInAPlainListOf1000Rows(benchmark::State& state) {
    PlainListDialog dialog;
    TypeIntoGrid2(state, dialog);
}
BENCHMARK(BM_KeystrokeInAPlainListOf1000Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: the same keystrokes given to the core alone, without a window.
void BM_KeystrokeInTheCoreAlone(benchmark::State& state) {
    Workplace workplace(1000, 1);
    RegistrySettings settings;
    MainWindowState windowState(settings);
    windowState.Start();
    windowState.OnChangeGrid("FN31PR", "JN58T");
    bool typeNext = true;
    for (auto _ : state) {
        windowState.OnChangeGrid("FN31PR", typeNext ? "JN58TD" : "JN58T");
        typeNext = !typeNext;
    }
}
BENCHMARK(BM_KeystrokeInTheCoreAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintSummary(const SummaryReporter& reporter) {
    const auto ms = [&reporter](const std::string& name) {
        return reporter.Median(name + "/real_time", benchmark::kMillisecond);
    };
    using Figure = std::optional<double>;
    const Figure startUp = ms("BM_StartUpWith1000Locations");
    const Figure empty = ms("BM_StartUpOfAnEmptyTemplateDialog");
    std::printf("\nSummary: medians, each beside its peer of this run (under Wine)\n");
    PrintVerdict("start-up, 1,000 locations / empty template dialog",
                 startUp && empty ? Figure(*startUp / *empty) : std::nullopt, Bound::kAtMost,
                 kMostStartUpOverEmptyDialog);
    if (const Figure bare = ms("BM_StartUpOfTheWindowsControlsWithoutData")) {
        std::printf("  (the window's controls without data: %.0f ms)\n", *bare);
    }
    if (const Figure core = ms("BM_KeystrokeInTheCoreAlone")) {
        std::printf("  (peer of the keystroke: the core's own work for it, %.3f ms)\n", *core);
    }
    const Figure keystroke = ms("BM_KeystrokeToRepaintedListAt1000Beacons");
    const Figure plain = ms("BM_KeystrokeInAPlainListOf1000Rows");
    PrintVerdict("keystroke to the repainted list, 1,000 beacons, ms", keystroke, Bound::kAtMost,
                 kMostKeystrokeMs);
    PrintVerdict("keystroke, 1,000 beacons / the same in a plain list view",
                 keystroke && plain ? Figure(*keystroke / *plain) : std::nullopt, Bound::kAtMost,
                 kMostKeystrokeOverPlainList);
    const Figure withMap = ms("BM_KeystrokeWithTheMapOpenAt1000Beacons");
    PrintVerdict("ms more with the map open, 1,000 beacons",
                 withMap && keystroke ? Figure(*withMap - *keystroke) : std::nullopt,
                 Bound::kAtMost, kMostMapCostMs);
    const std::pair<const char*, const char*> mapFigures[] = {
        {"BM_OpenTheMap", "opening the map"},
        {"BM_RecentreTheMapAfterSelect", "re-centring the map, 1,000 pixels square"},
        {"BM_RedrawTheMapAfterAResize", "a resize step of the map, 1,000 pixels square"},
    };
    for (const auto& [name, label] : mapFigures) {
        if (const Figure figure = ms(name)) {
            std::printf("  (%s: %.1f ms)\n", label, *figure);
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string childFlag = "--child=";
    if (argc == 2 && std::string(argv[1]).rfind(childFlag, 0) == 0) {
        RunChild(std::string(argv[1]).substr(childFlag.size()));
    }
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    const bool color = WantsColor(argc, argv);
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter(color);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter);
    return 0;
}
