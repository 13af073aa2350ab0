// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/lat_lon_text.h"

#include <cmath>

#include "locations/number_text.h"

namespace tolvane {

std::string FormatLatLon(double lat, double lon) {
    std::string text;
    AppendCoordinate(text, std::fabs(lat));
    text += lat > 0 ? " N, " : " S, ";
    AppendCoordinate(text, std::fabs(lon));
    text += lon > 0 ? " W" : " E";
    return text;
}

}  // namespace tolvane
