// SPDX-License-Identifier: GPL-3.0-or-later
#include "geodesy/locator.h"

#include <algorithm>

namespace tolvane {

namespace {

// The extended pairs after the subsquare: digits cut a cell 10 by 10, letters
// A to X 24 by 24.
constexpr int kDigitsPerPair = 10;
constexpr int kLettersPerPair = 24;

// A subsquare's size in minutes: 5 of longitude by 2.5 of latitude.
constexpr double kSubsquareLonMinutes = 5.0;
constexpr double kSubsquareLatMinutes = 2.5;

// The index of character `c` in the extended pair at `pair` (3 for the
// characters 7 and 8, ...): a digit for odd pairs, a letter for even ones;
// -1 when it is not one. Letters are put into lower case in place.
int ExtendedIndex(char& c, std::size_t pair) {
    if (pair % 2 == 1) {
        return c >= '0' && c <= '9' ? c - '0' : -1;
    }
    if (c >= 'A' && c <= 'X') {
        c = char(c - 'A' + 'a');
    }
    return c >= 'a' && c <= 'x' ? c - 'a' : -1;
}

// The centre of a field ("FN") or a square ("FN31") in normal form.
LatLon CoarseCentre(std::string_view text) {
    constexpr double kFieldLon = 20.0;
    constexpr double kFieldLat = 10.0;
    double east = -180.0 + kFieldLon * (text[0] - 'A');
    double north = -90.0 + kFieldLat * (text[1] - 'A');
    if (text.size() == 2) {
        return {north + kFieldLat / 2, -(east + kFieldLon / 2) + 0.0};
    }
    // A square: 2 degrees of longitude by 1 of latitude.
    east += 2.0 * (text[2] - '0');
    north += 1.0 * (text[3] - '0');
    return {north + 0.5, -(east + 1.0) + 0.0};
}

}  // namespace

std::optional<Locator> ReadLocator(std::string_view text) {
    if (text.size() < 2 || text.size() > kLongestLocator || text.size() % 2 != 0) {
        return std::nullopt;
    }
    // A field or a square is checked as the grid square of its first
    // subsquare, and keeps its own length.
    Locator locator;
    locator.text = std::string(text.substr(0, std::min(text.size(), kGridSquareLength)));
    const std::size_t given = locator.text.size();
    locator.text += std::string_view("00aa").substr(given - 2);
    if (!ValidateGrid(locator.text)) {
        return std::nullopt;
    }
    if (given < kGridSquareLength) {
        locator.text.resize(given);
        locator.centre = CoarseCentre(locator.text);
        return locator;
    }
    locator.centre = GridToLatLon(locator.text);
    if (text.size() == kGridSquareLength) {
        return locator;
    }

    // The centre of the smallest cell, as minutes from the subsquare's west
    // and south edges; the subsquare's own centre is 2.5 and 1.25.
    double lonMinutes = 0.0;
    double latMinutes = 0.0;
    double lonCell = kSubsquareLonMinutes;
    double latCell = kSubsquareLatMinutes;
    for (std::size_t pair = 3; 2 * pair < text.size(); ++pair) {
        char lonChar = text[2 * pair];
        char latChar = text[2 * pair + 1];
        const int lon = ExtendedIndex(lonChar, pair);
        const int lat = ExtendedIndex(latChar, pair);
        if (lon < 0 || lat < 0) {
            return std::nullopt;
        }
        const int cells = pair % 2 == 1 ? kDigitsPerPair : kLettersPerPair;
        lonCell /= cells;
        latCell /= cells;
        lonMinutes += lon * lonCell;
        latMinutes += lat * latCell;
        locator.text += lonChar;
        locator.text += latChar;
    }
    lonMinutes += 0.5 * lonCell;
    latMinutes += 0.5 * latCell;
    // From the subsquare's centre to this cell's; longitude grows westward.
    locator.centre.lon -= (lonMinutes - 0.5 * kSubsquareLonMinutes) / 60.0;
    locator.centre.lat += (latMinutes - 0.5 * kSubsquareLatMinutes) / 60.0;
    return locator;
}

}  // namespace tolvane
