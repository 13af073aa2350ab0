// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program, once: for whatever walks them all (the
// accessibility checks, the screenshots). A window added to the program is
// added here.
#pragma once

#include <functional>
#include <memory>
#include <span>

#include "locations/saved_locations.h"
#include "settings/registry_settings.h"
#include "widgets/template_dialog.h"

namespace tolvane {

// What a window may be made on: the program's settings, the saved list, and
// the record the editor works on.
struct WindowInputs {
    RegistrySettings& settings;
    SavedLocations& locations;
    CLocation& location;
};

struct ProgramWindow {
    const char* name;
    // Makes the window as the program makes it.
    std::function<std::unique_ptr<TemplateDialog>(const WindowInputs& inputs)> make;
};

std::span<const ProgramWindow> ProgramWindows();

}  // namespace tolvane
