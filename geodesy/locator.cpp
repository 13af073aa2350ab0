// SPDX-License-Identifier: GPL-3.0-or-later
#include "geodesy/locator.h"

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

}  // namespace

std::optional<Locator> ReadLocator(std::string_view text) {
    if (text.size() < 4 || text.size() > kLongestLocator || text.size() % 2 != 0) {
        return std::nullopt;
    }
    Locator locator;
    locator.text = std::string(text.substr(0, text.size() < 6 ? 4 : 6));
    ApplyPaddingRule(locator.text);
    if (!ValidateGrid(locator.text)) {
        return std::nullopt;
    }
    locator.centre = GridToLatLon(locator.text);
    if (text.size() <= 6) {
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
