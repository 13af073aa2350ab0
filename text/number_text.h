// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers read and written the same way whatever the user's locale: "." is
// always the decimal point.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// Reads a number the way atof does in the "C" locale: leading white space is
// skipped, then an optional sign and a decimal number (digits, an optional
// fraction, an optional exponent); reading stops at the first character that
// cannot continue it. Text without a number reads as 0. Only finite decimal
// numbers count: "inf", "nan", hexadecimal ("0x1p3" reads as 0) and values
// too large for a double read as 0, so a coordinate is always a real number.
double ReadDecimal(std::string_view text);

// Reads a whole number the way atoi does: leading white space, an optional
// sign, decimal digits; no digits read as 0. Values beyond the range of int
// are clamped to INT_MIN or INT_MAX.
int ReadInteger(std::string_view text);

// Appends `value` as "%.<decimals>lf" prints it: fixed-point, rounded to
// `decimals` (0 to 17) decimals, a minus sign when negative.
void AppendFixed(std::string& out, double value, int decimals);

// Appends a bearing in degrees, 0 up to 360, as AppendFixed does, except
// that a bearing that rounds to 360 is written as 0: north is 0.00, never
// 360.00.
void AppendBearing(std::string& out, double degrees, int decimals);

// Appends `value` as "%d" prints it.
void AppendInteger(std::string& out, int value);

}  // namespace tolvane
