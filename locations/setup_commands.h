// SPDX-License-Identifier: GPL-3.0-or-later
// The Locations Setup dialog's commands on the saved list, with what the
// user is told: each changes the list, saves it at once and tells a failed
// save. The window supplies the row and, for New and Edit, the location the
// editor handed back; `owner` is the window the messages are shown over.
#pragma once

#include <cstddef>

#include "locations/location.h"
#include "locations/saved_locations.h"
#include "messages/message_box.h"

namespace tolvane {

// The new location stands last: no position moves.
void AddLocation(SavedLocations& locations, const CLocation& location, WindowHandle owner);
void ReplaceLocation(SavedLocations& locations, std::size_t index, const CLocation& location,
                     WindowHandle owner);
void CopyLocation(SavedLocations& locations, std::size_t index, WindowHandle owner);
// Tells that the last location cannot be deleted; otherwise asks first
// (Yes deletes).
void DeleteLocation(SavedLocations& locations, std::size_t index, WindowHandle owner);
// On closing: the highlighted row (-1: none, the current one stays) becomes
// the current location, and stays so after a restart.
void KeepHighlightedCurrent(SavedLocations& locations, int highlighted, WindowHandle owner);

}  // namespace tolvane
