// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/coordinate_text.h"

#include <cmath>

#include "text/number_text.h"

namespace tolvane {

namespace {

constexpr int kCoordinateDecimals = 3;

}  // namespace

void AppendCoordinate(std::string& out, double degrees) {
    AppendFixed(out, degrees, kCoordinateDecimals);
}

std::string AbsoluteCoordinateText(double degrees) {
    std::string text;
    AppendCoordinate(text, std::fabs(degrees));
    return text;
}

std::string CoordinateWithLetter(double degrees, Axis axis) {
    std::string text = AbsoluteCoordinateText(degrees);
    if (degrees < 0) {
        text += axis == Axis::kLatitude ? " S" : " E";
    }
    return text;
}

std::string FormatLatLon(double lat, double lon) {
    std::string text = AbsoluteCoordinateText(lat);
    text += lat > 0 ? " N, " : " S, ";
    text += AbsoluteCoordinateText(lon);
    text += lon > 0 ? " W" : " E";
    return text;
}

}  // namespace tolvane
