// SPDX-License-Identifier: GPL-3.0-or-later
// Maidenhead locators as GPS receivers and logs give them: a field alone (two
// letters, 20 by 10 degrees), a square (four characters, 2 by 1 degrees), a
// grid square of six characters, and beyond it an extended square of two
// digits (the subsquare cut 10 by 10: 30 by 15 seconds) and, as logs extend
// it further, two letters A to X (cut 24 by 24 again) and two more digits.
// Each stands for the true centre of the cell it names: a field or a square
// is NOT completed by the window's padding rule (which is for the grids a
// user saves), and a six-character one decodes to exactly the window's
// doubles.
//
// Signs as everywhere in Tolvane: latitude north positive, longitude WEST
// positive.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "geodesy/grid_square.h"

namespace tolvane {

// The longest locator read: twelve characters, six pairs.
inline constexpr std::size_t kLongestLocator = 12;

struct Locator {
    // Normal form, as long as given: field letters upper case, every later
    // pair of letters lower case ("FN31", "JN58td").
    std::string text;
    LatLon centre;  // of the smallest cell the locator names
};

// A locator of 2, 4, 6, 8, 10 or 12 characters, letters in any case; nothing
// when the text is not one.
std::optional<Locator> ReadLocator(std::string_view text);

}  // namespace tolvane
