// SPDX-License-Identifier: GPL-3.0-or-later
// Telling the user that a change to the saved locations could not be saved,
// or that a save kept a copy of the file beside it.
#pragma once

#include "locations/saved_locations.h"
#include "messages/message_box.h"

namespace tolvane {

// Shows one status message when the outcome holds news: the copies the save
// kept and where, and, when the outcome says so (the first failure of a
// run), which file could not be saved and why, and that the change is on
// screen but not in the file.
void TellSaveFailure(const SaveOutcome& outcome, WindowHandle owner);

}  // namespace tolvane
