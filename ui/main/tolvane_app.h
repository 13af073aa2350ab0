// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: owns the settings, runs the main window with
// them, then stores its placement.
#pragma once

#include <string>

#include "settings/registry_settings.h"

namespace tolvane {

class CTolvaneApp {
public:
    // Runs the program's one window to its end; false: the program ends.
    bool InitInstance();

private:
    RegistrySettings m_settings;
};

}  // namespace tolvane
