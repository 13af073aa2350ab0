// Telling the user that a change to the saved locations could not be saved.
#pragma once

#include "locations/saved_locations.h"

class QWidget;

// When the outcome says so (the first failure of a run), shows one status
// message: which file could not be saved and why, and that the change is on
// screen but not in the file.
void TellSaveFailure(const SaveOutcome& outcome, QWidget* owner);
