// SPDX-License-Identifier: GPL-3.0-or-later
// A place as the command line names it: a grid square of 4, 6 or 8
// characters, LAT,LON in decimal degrees (north and east positive, as GPS
// receivers and logs give them, or with an N, S, E or W after the number),
// or the name of a saved location (exact, else in any case), tried in that
// order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "locations/my_pos_list.h"
#include "paths/path_row.h"

namespace tolvane {

struct Place {
    // The grid: the locator in normal form, or a saved location's grid (in
    // normal form when it is a grid square); empty for coordinates.
    PathEnd end;
    std::string shown;  // in the from and to columns
};

struct PlaceReading {
    std::optional<Place> place;
    std::string error;  // when there is none: why, for the user
};

enum class CoordinateAxis { kLatitude, kLongitude };

// One coordinate in decimal degrees, north and EAST positive: an optional
// sign, digits with an optional decimal point, or the digits without a sign
// and an N, S (latitude) or E, W (longitude) after them, in either case.
// Nothing beyond 90 (180) degrees.
std::optional<double> ReadCoordinate(std::string_view text, CoordinateAxis axis);

// `saved` may be null: no saved locations were read.
PlaceReading ReadPlace(std::string_view text, const CMyPosList* saved);

// A place given by its two coordinates, as the batch reads them apart.
std::optional<Place> PlaceAt(std::string_view latText, std::string_view lonText);

// A saved location as an end: its grid (in normal form when it is a grid
// square) and its own coordinates, as "Use:" takes it.
Place PlaceOfLocation(const CLocation& location);

// A place as a message quotes it: 'FN3X' (text/message_quote.h).
std::string QuotedPlace(std::string_view text);

}  // namespace tolvane
