// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the location editor: what the user typed, checked in a fixed
// order, becomes a saved location or the lines that say why it cannot be one.
//
// In order: a name or grid holding a line break or NUL is refused (it would
// split the record in the file); a name holding a comma is refused (it would
// split the record's fields). Then, when both coordinates are filled in (a
// field of spaces counts as filled, and reads as 0), they decide: the
// degrees are typed without a sign, "south" and "east" negate them (a typed
// minus sign is kept, so -20 south is 20 north), the latitude must lie within
// 90 degrees and the longitude within 180, and the grid is computed from
// them. Otherwise the grid decides: four characters stand for the subsquare
// "ll", and the position is the centre of the subsquare.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "locations/location.h"

namespace tolvane {

// The editor's fields as typed, one byte per character.
struct LocationEntry {
    std::string name = {};
    std::string grid = {};
    std::string latitude = {};   // degrees, without a sign
    std::string longitude = {};  // degrees, without a sign
    bool south = false;
    bool east = false;
    bool beacon = false;
};

// Either the location to store, or the message lines for the user.
struct LocationEntryResult {
    std::optional<CLocation> location;
    std::vector<std::string> refusal;
};

LocationEntryResult ReadLocationEntry(const LocationEntry& entry);

// The editor's fields for a saved record: its name and grid as stored, the
// coordinates' absolute values with three decimals, south and east ticked
// for values below 0. A new location's fields are all blank.
LocationEntry EntryOf(const CLocation& location);

}  // namespace tolvane
