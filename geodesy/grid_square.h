// SPDX-License-Identifier: GPL-3.0-or-later
// Maidenhead grid squares: validation, normal form and conversion to and from
// latitude/longitude.
//
// A grid square here is six single-byte characters: longitude field and
// latitude field (letters A to R, 20 by 10 degrees), longitude and latitude
// square (digits, 2 by 1 degrees), longitude and latitude subsquare (letters
// A to X, 5 by 2.5 minutes). Its normal form has upper-case field letters and
// lower-case subsquare letters: FN31pr.
//
// Sign convention, used throughout Tolvane: latitude in degrees, positive
// north; longitude in degrees, positive WEST of Greenwich and negative east.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// Characters in a grid square: field, square and subsquare, two each.
inline constexpr std::size_t kGridSquareLength = 6;

struct LatLon {
    double lat = 0.0;  // degrees, north positive
    double lon = 0.0;  // degrees, west positive
};

// True when `grid` is six characters that form a grid square; the text is
// then put into normal form in place. Letters are rewritten position by
// position as they pass, so a refused text may come back partly rewritten:
// callers discard a refused text. Bytes of 128 and above are refused.
bool ValidateGrid(std::string& grid);

// Centre of the subsquare of a grid that ValidateGrid has just accepted (so
// in normal form).
LatLon GridToLatLon(const std::string& grid);

// The grid square that `text` names, in normal form: the short form completed
// by the padding rule, then checked as ValidateGrid checks; nothing when it
// is no grid square.
std::optional<std::string> CompleteGrid(std::string_view text);

// The centre of the subsquare that `text` names, in one step: the short form
// is completed by the padding rule, then the text is checked as ValidateGrid
// checks it, in either case. Nothing when it is not a grid square.
std::optional<LatLon> DecodeGrid(std::string_view text);

// The six-character grid square (all four letters upper case, e.g. FN20IM) of
// the subsquare that contains the position. A position exactly on an edge
// belongs to the side away from the prime meridian (longitude) or the equator
// (latitude); longitude 0 counts as west and latitude 0 as north; 90 N, 90 S,
// 180 W and 180 E belong to the outermost subsquares.
// Any pair of numbers is accepted: a latitude beyond the poles is taken as the
// pole, a longitude beyond 180 is wrapped around the globe, and a value that
// is not a number is taken as 0.
std::string LatLonToGrid(double lat, double lon);

// The short form: a grid of exactly four characters (FN31) is completed with
// the subsquare "ll" (FN31ll); a text of any other length is left alone.
void ApplyPaddingRule(std::string& grid);

}  // namespace tolvane
