// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/number_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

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

namespace {

// Scaled values below this are whole numbers a double holds exactly.
constexpr double kExactlyScaled = 1e15;

// The fast way for ordinary values: `value` times 10^decimals rounded to the
// nearest whole number, unless that product lies so close to a half that its
// own rounding could decide; nothing then, and to_chars decides.
std::optional<std::int64_t> ScaledFixed(double magnitude, int decimals) {
    constexpr double kPowers[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (decimals < 0 || decimals >= int(std::size(kPowers)) || !(magnitude < kExactlyScaled)) {
        return std::nullopt;
    }
    const double scaled = magnitude * kPowers[decimals];
    if (!(scaled < kExactlyScaled)) {
        return std::nullopt;
    }
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // The product errs by half an ulp at most: far below this margin.
    if (std::fabs(fraction - 0.5) < 1e-6) {
        return std::nullopt;
    }
    return std::int64_t(whole) + (fraction > 0.5 ? 1 : 0);
}

// "00" to "99": two digits a step.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes `value` in decimal to end just before `end`, with leading zeros to
// at least `width` digits; returns where it starts.
char* WriteDigits(char* end, std::uint64_t value, int width) {
    char* start = end;
    while (value >= 100) {
        const std::size_t pair = 2 * std::size_t(value % 100);
        value /= 100;
        start -= 2;
        start[0] = kDigitPairs[pair];
        start[1] = kDigitPairs[pair + 1];
    }
    if (value >= 10) {
        start -= 2;
        start[0] = kDigitPairs[2 * value];
        start[1] = kDigitPairs[2 * value + 1];
    } else {
        *--start = char('0' + value);
    }
    while (end - start < width) {
        *--start = '0';
    }
    return start;
}

}  // namespace

void AppendFixed(std::string& out, double value, int decimals) {
    if (const std::optional<std::int64_t> scaled = ScaledFixed(std::fabs(value), decimals)) {
        // All the digits, with leading zeros as "0.05" needs, then the whole
        // part moved one place left for the point before the last `decimals`.
        char text[32];
        char* const end = text + sizeof text;
        char* start = WriteDigits(end, std::uint64_t(*scaled), decimals + 1);
        if (decimals > 0) {
            const std::size_t whole = std::size_t(end - start) - std::size_t(decimals);
            std::memmove(start - 1, start, whole);
            --start;
            start[whole] = '.';
        }
        if (std::signbit(value)) {
            *--start = '-';
        }
        out.append(start, std::size_t(end - start));
        return;
    }
    // Room for the largest double in fixed notation: 309 digits, a sign, the
    // point and the decimals.
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    (void)error;  // cannot fail with this buffer
    out.append(buffer, std::size_t(end - buffer));
}

void AppendBearing(std::string& out, double degrees, int decimals) {
    const std::size_t start = out.size();
    AppendFixed(out, degrees, decimals);
    if (std::string_view(out).substr(start).starts_with("360")) {
        out.resize(start);
        AppendFixed(out, 0.0, decimals);
    }
}

void AppendInteger(std::string& out, int value) {
    char buffer[16];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;  // cannot fail with this buffer
    out.append(buffer, std::size_t(end - buffer));
}

}  // namespace tolvane
