// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/program_windows.h"

#include "ui/main/about_dlg.h"
#include "ui/main/rotator_dlg.h"
#include "ui/main/tolvane_dlg.h"
#include "ui/map/map_dlg.h"
#include "ui/setup/edit_dlg.h"
#include "ui/setup/setup_dlg.h"

namespace tolvane {

namespace {

// The map follows the main window's paths; made alone, it keeps a paths
// model of its own over the list, from the current location. The model is a
// base so that it is made before the window that follows it.
struct OwnPaths {
    explicit OwnPaths(const SavedLocations& locations) : paths(locations) {
        if (const CLocation* current = locations.Current()) {
            paths.ShowGrids(current->m_strGrid, "",
                            LatLon{current->m_dLatitude, current->m_dLongitude});
        }
    }
    PathView paths;
};

class StandaloneMap : private OwnPaths, public CMapDlg {
public:
    explicit StandaloneMap(const SavedLocations& locations)
        : OwnPaths(locations), CMapDlg(paths, locations) {}
};

}  // namespace

std::span<const ProgramWindow> ProgramWindows() {
    static const ProgramWindow windows[] = {
        {"Main", [](const WindowInputs& in) { return std::make_unique<CTolvaneDlg>(in.settings); }},
        {"About", [](const WindowInputs&) { return std::make_unique<CAboutDlg>(); }},
        {"Setup", [](const WindowInputs& in) { return std::make_unique<CSetupDlg>(in.locations); }},
        {"Edit",
         [](const WindowInputs& in) { return std::make_unique<CEditDlg>(in.location, false); }},
        {"Map",
         [](const WindowInputs& in) { return std::make_unique<StandaloneMap>(in.locations); }},
        {"Rotator",
         [](const WindowInputs& in) {
             return std::make_unique<CRotatorDlg>(in.settings.LoadRotator());
         }},
    };
    return windows;
}

}  // namespace tolvane
