#include "ui/main/lat_lon_text.h"

#include <charconv>
#include <cmath>

std::string FormatFixed(double value, int decimals) {
    // Wide enough for any double in fixed notation.
    char text[400];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

std::string FormatLatLon(double lat, double lon) {
    return FormatFixed(std::fabs(lat), 3) + (lat > 0 ? " N, " : " S, ") +
           FormatFixed(std::fabs(lon), 3) + (lon > 0 ? " W" : " E");
}
