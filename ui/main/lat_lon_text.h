// SPDX-License-Identifier: GPL-3.0-or-later
// Coordinates as the program shows them, with "." as the decimal point
// whatever the user's locale.
#pragma once

#include <string>

namespace tolvane {

// "41.729 N, 72.708 W": absolute values with three decimals; N only for a
// latitude above 0 and W only for a longitude above 0 (west positive), so
// zero shows as S and E.
std::string FormatLatLon(double lat, double lon);

}  // namespace tolvane
