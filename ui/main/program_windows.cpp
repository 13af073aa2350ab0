// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/program_windows.h"

#include "ui/main/about_dlg.h"
#include "ui/main/tolvane_dlg.h"
#include "ui/setup/edit_dlg.h"
#include "ui/setup/setup_dlg.h"

namespace tolvane {

std::span<const ProgramWindow> ProgramWindows() {
    static const ProgramWindow windows[] = {
        {"Main", [](SavedLocations&, CLocation&) { return std::make_unique<CTolvaneDlg>(); }},
        {"About", [](SavedLocations&, CLocation&) { return std::make_unique<CAboutDlg>(); }},
        {"Setup", [](SavedLocations& locations,
                     CLocation&) { return std::make_unique<CSetupDlg>(locations); }},
        {"Edit", [](SavedLocations&,
                    CLocation& location) { return std::make_unique<CEditDlg>(location, false); }},
    };
    return windows;
}

}  // namespace tolvane
