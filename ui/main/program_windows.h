// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program, once: for whatever walks them all (the
// accessibility checks, the screenshots). A window added to the program is
// added here.
#pragma once

#include <functional>
#include <memory>
#include <span>

#include "locations/saved_locations.h"
#include "widgets/template_dialog.h"

namespace tolvane {

struct ProgramWindow {
    const char* name;
    // Makes the window on the given list and record (the editor's), as the
    // program makes it.
    std::function<std::unique_ptr<TemplateDialog>(SavedLocations& locations, CLocation& location)>
        make;
};

std::span<const ProgramWindow> ProgramWindows();

}  // namespace tolvane
