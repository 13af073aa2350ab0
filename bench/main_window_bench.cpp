// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' speed on the real widgets (offscreen): one keystroke in Grid 2
// to a refreshed and repainted results list, for 10, 100 and 1,000 beacons;
// opening Locations Setup and its refill after a command, for 1,000 to
// 100,000 saved locations; start-up to the window shown with 1,000 saved
// locations, beside an empty Qt dialog started the same way in the same run;
// and the map: opening it, a keystroke with it open, re-centring it after
// Select and redrawing it after a resize, at 1,000 by 1,000 pixels. The
// keystroke's peer is a plain QTableView of the list's size over a trivial
// model of as many rows and columns, refilled and repainted once. The summary
// at the end gives each target's verdict against its peer of the same run.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QAbstractTableModel>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "locations/location_file.h"
#include "paths/path_view.h"
#include "paths/results_table.h"
#include "resources/resource_ids.h"
#include "ui/common/location_list_model.h"
#include "ui/main/tolvane_dlg.h"
#include "ui/map/map_canvas.h"
#include "ui/map/map_dlg.h"
#include "ui/setup/setup_dlg.h"
#include "widgets/dialog_builder.h"
#include "widgets/message_box.h"
#include "widgets/report_list.h"

#include "bench_locations.h"
#include "bench_summary.h"

using namespace tolvane;

namespace {

// A working directory and settings store of its own, with `beacons` beacons
// and `homes` home positions in Tolv.dat.
class Workplace {
public:
    Workplace(int beacons, int homes) {
        const std::filesystem::path root = m_directory.path().toStdString();
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(root);
        std::ofstream(kLocationFileName, std::ios::binary) << BenchLocationFileText(beacons, homes);
        SetMessageBoxHandler(
            [](QWidget*, const std::string&, const std::string&, unsigned) { return kIdOk; });
    }
    ~Workplace() {
        SetMessageBoxHandler({});
        std::filesystem::current_path(m_previous);
    }

private:
    QTemporaryDir m_directory;
    std::filesystem::path m_previous;
};

void ShowAndSettle(QWidget* window) {
    window->show();
    QApplication::processEvents();
}

template <typename Widget>
Widget* ControlOf(const QWidget* dialog, int id) {
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        if (ControlId(child) == id) {
            return qobject_cast<Widget*>(child);
        }
    }
    return nullptr;
}

QLineEdit* Grid2(const QWidget* dialog) {
    return ControlOf<QLineEdit>(dialog, IDC_GRID2);
}

// The benchmarks compared with a peer run several times, so that load from
// elsewhere on a shared machine falls on both alike; their medians are
// compared.
constexpr int kComparedRepetitions = 5;

// One keystroke an iteration, each refilling and repainting the list: the
// sixth character of JN58TD (the Grid 2 row and every beacon), then its
// deletion (every beacon), and so on.
void TypeIntoGrid2(benchmark::State& state, bool withMap) {
    const int beacons = int(state.range(0));
    Workplace workplace(beacons, 1);
    RegistrySettings settings;
    CTolvaneDlg dialog(settings);
    // Typed into the window as the program runs it, inside its modal loop.
    QTimer::singleShot(0, &dialog, [&] {
        if (withMap) {
            ControlOf<QPushButton>(&dialog, IDC_MAP)->click();
            QApplication::processEvents();
        }
        QLineEdit* grid2 = Grid2(&dialog);
        QTest::keyClicks(grid2, "JN58T");
        QApplication::processEvents();
        const auto* list = dialog.findChild<ReportListView*>();

        bool typeNext = true;
        for (auto _ : state) {
            QTest::keyClick(grid2, typeNext ? Qt::Key_D : Qt::Key_Backspace);
            QApplication::processEvents();
            typeNext = !typeNext;
        }
        if (list->ItemCount() != beacons + (typeNext ? 0 : 1)) {
            state.SkipWithError("the list does not hold a row per path");
        }
        if (withMap && dialog.findChild<CMapDlg*>() == nullptr) {
            state.SkipWithError("the map did not open");
        }
        dialog.reject();
    });
    dialog.DoModal();
}

void BM_KeystrokeToRefreshedList(benchmark::State& state) {
    TypeIntoGrid2(state, false);
}
BENCHMARK(BM_KeystrokeToRefreshedList)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(kComparedRepetitions);

// The keystroke's peer: the least any list can do for a keystroke. A plain
// QTableView, as large as the results list, over a model whose cells are one
// fixed text, with a row per path: each iteration adds or takes away the
// Grid 2 row, as the keystroke does, and the view repaints once.
class TrivialRows : public QAbstractTableModel {
public:
    explicit TrivialRows(int rows) : m_rows(rows) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : kResultsColumnCount;
    }
    QVariant data(const QModelIndex&, int role) const override {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("297.69")) : QVariant();
    }
    void SetRows(int rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

private:
    int m_rows;
};

void BM_KeystrokePeerPlainTableView(benchmark::State& state) {
    const int beacons = int(state.range(0));
    QSize listSize;
    {
        Workplace workplace(beacons, 1);
        RegistrySettings settings;
        CTolvaneDlg dialog(settings);
        QTimer::singleShot(0, &dialog, [&] {
            listSize = dialog.findChild<ReportListView*>()->size();
            dialog.reject();
        });
        dialog.DoModal();
    }
    TrivialRows rows(beacons);
    QTableView view;
    view.setModel(&rows);
    view.resize(listSize);
    ShowAndSettle(&view);
    bool typeNext = true;
    for (auto _ : state) {
        rows.SetRows(beacons + (typeNext ? 1 : 0));
        view.repaint();
        QApplication::processEvents();
        typeNext = !typeNext;
    }
}
BENCHMARK(BM_KeystrokePeerPlainTableView)
    ->Arg(10)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(kComparedRepetitions);

// The same with the map open beside the window: its paths follow each
// keystroke, its land and rings are drawn once per centre and size.
void BM_KeystrokeWithTheMapOpen(benchmark::State& state) {
    TypeIntoGrid2(state, true);
}
BENCHMARK(BM_KeystrokeWithTheMapOpen)
    ->Arg(10)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(kComparedRepetitions);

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

// The map window open, its map 1,000 pixels square (drawn from the 1:50m
// outlines) and drawn.
void ShowLargeMap(CMapDlg& map) {
    map.ShowModeless();
    map.Canvas()->resize(1000, 1000);
    map.Canvas()->grab();
}

// From the Map button to the map drawn: the window made, its layers traced
// and painted (grab() paints the map as the screen would, at once).
void BM_OpenTheMap(benchmark::State& state) {
    MapWorkplace work;
    for (auto _ : state) {
        CMapDlg map(work.paths, work.locations);
        map.ShowModeless();
        map.Canvas()->grab();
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
        map.Canvas()->grab();
    }
}
BENCHMARK(BM_RecentreTheMapAfterSelect)->Unit(benchmark::kMillisecond)->UseRealTime();

// A redraw while the user drags the window's edge: the map 1,000 pixels
// square, then a few pixels smaller, and back.
void BM_RedrawTheMapAfterAResize(benchmark::State& state) {
    MapWorkplace work;
    CMapDlg map(work.paths, work.locations);
    ShowLargeMap(map);
    bool full = true;
    for (auto _ : state) {
        full = !full;
        map.Canvas()->resize(full ? 1000 : 996, full ? 1000 : 996);
        map.Canvas()->grab();
    }
}
BENCHMARK(BM_RedrawTheMapAfterAResize)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up is timed as a user meets it: a new process, from its start to its
// window shown. The child is this same program, so both windows pay the same
// price for starting Qt.
// Locations Setup opened on a list of `locations` records, as the Setup
// button opens it: from the constructor to the first turn of its modal loop,
// with every row's texts in the list and the window drawn.
void BM_OpenSetup(benchmark::State& state) {
    Workplace workplace(int(state.range(0)) - 1, 1);
    SavedLocations locations;
    locations.Load();
    for (auto _ : state) {
        CSetupDlg setup(locations);
        QTimer::singleShot(0, &setup, [&setup] { setup.reject(); });
        setup.DoModal();
    }
    state.counters["rows"] = double(locations.size());
}
BENCHMARK(BM_OpenSetup)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The refill after a command (New, Edit, Delete, Copy): every row rebuilt from
// the list, the current row selected and the list repainted.
void BM_SetupRefillAfterACommand(benchmark::State& state) {
    Workplace workplace(int(state.range(0)) - 1, 1);
    SavedLocations locations;
    locations.Load();
    CSetupDlg setup(locations);
    QTimer::singleShot(0, &setup, [&] {
        for (auto _ : state) {
            // What a command's change sets off: the rows refill themselves
            // from the list, then the current row is selected.
            qobject_cast<LocationListModel*>(setup.findChild<ReportListView*>()->model())
                ->Refresh();
            setup.FillLocationList();
            QApplication::processEvents();
        }
        setup.reject();
    });
    setup.DoModal();
}
BENCHMARK(BM_SetupRefillAfterACommand)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

const char* g_self = nullptr;

// Ends the process the moment its window is shown: the start-up is over, and
// neither window pays for being taken down.
[[noreturn]] void EndOfStartUp() {
    std::fflush(nullptr);
    std::_Exit(0);
}

[[noreturn]] void RunChild(const std::string& which) {
    int argc = 1;
    char name[] = "main_window_bench";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    if (which == "tolvane") {
        // As the program starts it: the modal loop's first turn comes once
        // the window is shown.
        RegistrySettings settings;
        CTolvaneDlg dialog(settings);
        QTimer::singleShot(0, &dialog, [] { EndOfStartUp(); });
        dialog.DoModal();
        EndOfStartUp();
    }
    QDialog dialog;
    dialog.resize(560, 350);
    if (which == "label") {
        // One line of text: enough to make Qt start its font machinery.
        new QLabel(QStringLiteral("Tolvane"), &dialog);
    }
    ShowAndSettle(&dialog);
    EndOfStartUp();
}

void StartChild(benchmark::State& state, const char* which) {
    const std::string argument = std::string("--child=") + which;
    for (auto _ : state) {
        pid_t child = 0;
        char* argv[] = {const_cast<char*>(g_self), const_cast<char*>(argument.c_str()), nullptr};
        if (posix_spawn(&child, g_self, nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the child");
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child failed");
            return;
        }
    }
}

void BM_StartUpWith1000Locations(benchmark::State& state) {
    Workplace workplace(500, 500);
    StartChild(state, "tolvane");
}
BENCHMARK(BM_StartUpWith1000Locations)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(kComparedRepetitions);

void BM_StartUpOfAnEmptyQtDialog(benchmark::State& state) {
    Workplace workplace(0, 0);
    StartChild(state, "empty");
}
BENCHMARK(BM_StartUpOfAnEmptyQtDialog)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(kComparedRepetitions);

void BM_StartUpOfAQtDialogWithOneLabel(benchmark::State& state) {
    Workplace workplace(0, 0);
    StartChild(state, "label");
}
BENCHMARK(BM_StartUpOfAQtDialogWithOneLabel)->Unit(benchmark::kMillisecond)->UseRealTime();

// The targets, each against its peer of the same run.
constexpr double kMostKeystrokeOverPlainTable = 1.5;
constexpr double kMostMapCostMs = 1.0;
constexpr double kMostStartUpOverEmptyDialog = 1.5;

void PrintSummary(const SummaryReporter& reporter) {
    const auto ms = [&reporter](const std::string& name) {
        return reporter.Median(name + "/real_time", benchmark::kMillisecond);
    };
    using Figure = std::optional<double>;
    const auto ratio = [](Figure a, Figure b) { return a && b ? Figure(*a / *b) : std::nullopt; };
    const auto more = [](Figure a, Figure b) { return a && b ? Figure(*a - *b) : std::nullopt; };
    std::printf("\nSummary: medians, each beside its peer of this run\n");
    PrintVerdict(
        "keystroke / plain table view, 1,000 beacons",
        ratio(ms("BM_KeystrokeToRefreshedList/1000"), ms("BM_KeystrokePeerPlainTableView/1000")),
        Bound::kAtMost, kMostKeystrokeOverPlainTable);
    const std::pair<const char*, const char*> counts[] = {{"10", "10"}, {"1000", "1,000"}};
    for (const auto& [arg, shown] : counts) {
        const std::string label = std::string("ms more with the map open, ") + shown + " beacons";
        PrintVerdict(label.c_str(),
                     more(ms(std::string("BM_KeystrokeWithTheMapOpen/") + arg),
                          ms(std::string("BM_KeystrokeToRefreshedList/") + arg)),
                     Bound::kAtMost, kMostMapCostMs);
    }
    PrintVerdict("start-up, 1,000 locations / empty Qt dialog",
                 ratio(ms("BM_StartUpWith1000Locations"), ms("BM_StartUpOfAnEmptyQtDialog")),
                 Bound::kAtMost, kMostStartUpOverEmptyDialog);
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string childFlag = "--child=";
    if (argc == 2 && std::string(argv[1]).rfind(childFlag, 0) == 0) {
        RunChild(std::string(argv[1]).substr(childFlag.size()));
    }
    g_self = "/proc/self/exe";
    QApplication application(argc, argv);
    const bool color = WantsColor(argc, argv);
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter(color);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter);
    return 0;
}
