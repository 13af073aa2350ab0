// SPDX-License-Identifier: GPL-3.0-or-later
// Telling the user that a change to the saved locations could not be saved,
// or that a save kept a copy of the file beside it, and what the settings
// store has to say.
#pragma once

#include <string>

#include "locations/saved_locations.h"
#include "settings/registry_settings.h"

class QWidget;

namespace tolvane {

// Shows one status message when the outcome holds news: the copies the save
// kept and where, and, when the outcome says so (the first failure of a
// run), which file could not be saved and why, and that the change is on
// screen but not in the file.
void TellSaveFailure(const SaveOutcome& outcome, QWidget* owner);

// One status message with what the user must hear of a settings write, when
// there is anything. It has no owner: settings are also written after the
// window has closed.
void TellSettingsNotice(const SettingsWrite& write);

}  // namespace tolvane
