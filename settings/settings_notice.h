// SPDX-License-Identifier: GPL-3.0-or-later
// Telling the user what a settings write has to say.
#pragma once

#include "settings/registry_settings.h"

namespace tolvane {

// One status message with what the user must hear of a settings write, when
// there is anything. It has no owner: settings are also written after the
// window has closed.
void TellSettingsNotice(const SettingsWrite& write);

}  // namespace tolvane
