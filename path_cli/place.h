// SPDX-License-Identifier: GPL-3.0-or-later
// A place as the command line names it: a grid square of 2 to 12
// characters (the true centre of the cell it names, shown as given), LAT,LON
// (north and east positive, as GPS receivers and logs give them: decimal
// degrees, degrees and minutes, or degrees, minutes and seconds), or the
// name of a saved location (exact, else in any case), tried in that order.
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
    std::string name;   // a saved location's name; empty for other places
};

struct PlaceReading {
    std::optional<Place> place;
    std::string error;  // when there is none: why, for the user
};

enum class CoordinateAxis { kLatitude, kLongitude };

// One coordinate, north and EAST positive: degrees, or degrees and minutes,
// or degrees, minutes and seconds, each number after white space or after
// its mark (degrees: the degree sign or d; minutes: ' or the prime; seconds:
// ", '' or the double prime), only the last with decimals; the direction
// given by a sign in front, or by N, S (latitude) or E, W (longitude) before
// or after, in either case: "-72.727", "41.714N", "N041 42.840",
// "41 42 50.4N", "41d42'50.4\"N". Nothing beyond 90 (180) degrees, and no
// minutes or seconds of 60 or more.
std::optional<double> ReadCoordinate(std::string_view text, CoordinateAxis axis);

// `saved` may be null: no saved locations were read.
PlaceReading ReadPlace(std::string_view text, const CMyPosList* saved);

// A place given by its two coordinates, as the batch reads them apart.
std::optional<Place> PlaceAt(std::string_view latText, std::string_view lonText);

// The same with the latitude already read from `latText`.
std::optional<Place> PlaceAt(double lat, std::string_view latText, std::string_view lonText);

// A saved location as an end: its grid (in normal form when it is a grid
// square) and its own coordinates, as "Use:" takes it.
Place PlaceOfLocation(const CLocation& location);

// A place as a message quotes it: 'FN3X' (text/message_quote.h).
std::string QuotedPlace(std::string_view text);

}  // namespace tolvane
