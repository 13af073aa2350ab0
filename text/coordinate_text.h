// SPDX-License-Identifier: GPL-3.0-or-later
// Coordinates as the program writes them everywhere (the windows, the map,
// its printed title, the location file): degrees with three decimals and "."
// as the decimal point, whatever the user's locale.
#pragma once

#include <string>

namespace tolvane {

// Appends `degrees` as "%.3lf" prints it, sign included: the location file's
// form.
void AppendCoordinate(std::string& out, double degrees);

// The absolute value, as the location editor's fields show it.
std::string AbsoluteCoordinateText(double degrees);

enum class Axis { kLatitude, kLongitude };

// "12.346 S", as the Locations Setup list shows it: the absolute value, and
// " S" after a latitude below 0 or " E" after a longitude below 0 (east:
// longitudes are west positive).
std::string CoordinateWithLetter(double degrees, Axis axis);

// "41.729 N, 72.708 W": absolute values; N only for a latitude above 0 and W
// only for a longitude above 0 (west positive), so zero shows as S and E.
std::string FormatLatLon(double lat, double lon);

}  // namespace tolvane
