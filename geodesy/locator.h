// SPDX-License-Identifier: GPL-3.0-or-later
// Maidenhead locators as GPS receivers and logs give them, beyond the six
// characters of a grid square: after the subsquare, an extended square of two
// digits (the subsquare cut 10 by 10: 30 by 15 seconds), and, as logs extend
// it further, two letters A to X (cut 24 by 24 again) and two more digits.
// Four and six characters follow the window's own rules (grid_square.h): a
// four-character locator stands for subsquare "ll" of its square, and a
// six-character one decodes to exactly the window's doubles.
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
    // Normal form: field letters upper case, every later pair of letters
    // lower case; four characters completed by the padding rule ("FN31ll").
    std::string text;
    LatLon centre;  // of the smallest cell the locator names
};

// A locator of 4, 6, 8, 10 or 12 characters, letters in any case; nothing
// when the text is not one.
std::optional<Locator> ReadLocator(std::string_view text);

}  // namespace tolvane
