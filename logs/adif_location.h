// SPDX-License-Identifier: GPL-3.0-or-later
// ADIF's Location data type (the LAT, LON, MY_LAT and MY_LON fields): eleven
// characters XDDD MM.MMM, a direction (N or S for a latitude, E or W for a
// longitude, in either case), three digits of degrees, a space, and minutes
// with three decimals: "N041 43.500", "W072 42.700".
#pragma once

#include <optional>
#include <string_view>

namespace tolvane {

enum class AdifAxis { kLatitude, kLongitude };

// Degrees, north and EAST positive as the log gives them; nothing when the
// text is not a Location of that axis, or lies beyond 90 (180) degrees.
std::optional<double> ReadAdifLocation(std::string_view data, AdifAxis axis);

}  // namespace tolvane
