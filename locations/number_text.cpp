// SPDX-License-Identifier: GPL-3.0-or-later
#include "locations/number_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

#include "text/ascii_text.h"

namespace tolvane {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where the number proper starts: after the white space and the sign.
struct NumberStart {
    std::size_t position = 0;
    bool negative = false;
};

NumberStart SkipSpaceAndSign(std::string_view text) {
    NumberStart start;
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        start.negative = text[i] == '-';
        ++i;
    }
    start.position = i;
    return start;
}

}  // namespace

double ReadDecimal(std::string_view text) {
    const NumberStart start = SkipSpaceAndSign(text);
    const std::string_view rest = text.substr(start.position);
    // from_chars would also take "inf" and "nan"; a decimal number starts
    // with a digit, or with a point and a digit.
    const bool decimal = !rest.empty() && (IsDigit(rest[0]) ||
                                           (rest[0] == '.' && rest.size() > 1 && IsDigit(rest[1])));
    if (!decimal) {
        return 0.0;
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    (void)end;
    if (error != std::errc{} || !std::isfinite(value)) {
        return 0.0;
    }
    return start.negative ? -value : value;
}

int ReadInteger(std::string_view text) {
    const NumberStart start = SkipSpaceAndSign(text);
    // Accumulated as a magnitude that stops growing just past the int range,
    // so that any number of digits is read without overflow.
    constexpr std::int64_t kBeyondRange = std::int64_t(INT_MAX) + 2;
    std::int64_t magnitude = 0;
    for (std::size_t i = start.position; i < text.size() && IsDigit(text[i]); ++i) {
        if (magnitude < kBeyondRange) {
            magnitude = magnitude * 10 + (text[i] - '0');
        }
    }
    const std::int64_t value = start.negative ? -magnitude : magnitude;
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return int(value);
}

void AppendFixed(std::string& out, double value, int decimals) {
    // Room for the largest double in fixed notation: 309 digits, a sign, the
    // point and the decimals.
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    (void)error;  // cannot fail with this buffer
    out.append(buffer, end);
}

void AppendCoordinate(std::string& out, double degrees) {
    constexpr int kCoordinateDecimals = 3;
    AppendFixed(out, degrees, kCoordinateDecimals);
}

void AppendInteger(std::string& out, int value) {
    char buffer[16];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;  // cannot fail with this buffer
    out.append(buffer, end);
}

}  // namespace tolvane
