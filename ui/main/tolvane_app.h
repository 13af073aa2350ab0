// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: owns the settings, runs the main window with
// them, then stores its placement.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "settings/registry_settings.h"

namespace tolvane {

class CTolvaneApp {
public:
    // `rotator`: the rotator for this run (--rotator), instead of the one
    // chosen in the settings.
    explicit CTolvaneApp(std::optional<RotatorAddress> rotator = std::nullopt)
        : m_rotatorForThisRun(std::move(rotator)) {}

    // Runs the program's one window to its end; false: the program ends.
    bool InitInstance();

private:
    RegistrySettings m_settings;
    std::optional<RotatorAddress> m_rotatorForThisRun;
};

}  // namespace tolvane
