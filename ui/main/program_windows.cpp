// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/program_windows.h"

#include "ui/main/about_dlg.h"
#include "ui/main/tolvane_dlg.h"
#include "ui/setup/edit_dlg.h"
#include "ui/setup/setup_dlg.h"

namespace tolvane {

std::span<const ProgramWindow> ProgramWindows() {
    static const ProgramWindow windows[] = {
        {"Main", [](const WindowInputs& in) { return std::make_unique<CTolvaneDlg>(in.settings); }},
        {"About", [](const WindowInputs&) { return std::make_unique<CAboutDlg>(); }},
        {"Setup", [](const WindowInputs& in) { return std::make_unique<CSetupDlg>(in.locations); }},
        {"Edit",
         [](const WindowInputs& in) { return std::make_unique<CEditDlg>(in.location, false); }},
    };
    return windows;
}

}  // namespace tolvane
