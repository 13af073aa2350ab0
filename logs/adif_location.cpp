// SPDX-License-Identifier: GPL-3.0-or-later
#include "logs/adif_location.h"

namespace tolvane {

namespace {

constexpr std::size_t kLocationLength = 11;  // XDDD MM.MMM

int Digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

}  // namespace

std::optional<double> ReadAdifLocation(std::string_view data, AdifAxis axis) {
    if (data.size() != kLocationLength || data[4] != ' ' || data[7] != '.') {
        return std::nullopt;
    }
    double sign = 0.0;
    switch (data[0]) {
        case 'N':
        case 'n':
            sign = axis == AdifAxis::kLatitude ? 1.0 : 0.0;
            break;
        case 'S':
        case 's':
            sign = axis == AdifAxis::kLatitude ? -1.0 : 0.0;
            break;
        case 'E':
        case 'e':
            sign = axis == AdifAxis::kLongitude ? 1.0 : 0.0;
            break;
        case 'W':
        case 'w':
            sign = axis == AdifAxis::kLongitude ? -1.0 : 0.0;
            break;
        default:
            break;
    }
    // Degrees DDD, minutes MM and thousandths mmm, all digits.
    constexpr std::size_t kDigitAt[] = {1, 2, 3, 5, 6, 8, 9, 10};
    int digits[8];
    for (std::size_t i = 0; i < 8; ++i) {
        digits[i] = Digit(data[kDigitAt[i]]);
        if (digits[i] < 0) {
            return std::nullopt;
        }
    }
    const int degrees = digits[0] * 100 + digits[1] * 10 + digits[2];
    const int thousandths =
        digits[3] * 10000 + digits[4] * 1000 + digits[5] * 100 + digits[6] * 10 + digits[7];
    const int limit = axis == AdifAxis::kLatitude ? 90 : 180;
    if (sign == 0.0 || thousandths >= 60000 || degrees > limit ||
        (degrees == limit && thousandths > 0)) {
        return std::nullopt;
    }
    return sign * (degrees + thousandths / 60000.0);
}

}  // namespace tolvane
