// SPDX-License-Identifier: GPL-3.0-or-later
// Character rules that do not depend on the locale: the files we read and
// the grid squares we check are bytes, and a user's locale must not change
// how they read.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The white space of C's isspace in the "C" locale: space, tab, LF, VT, FF, CR.
constexpr bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view TrimCSpaceFront(std::string_view text);
std::string_view TrimCSpace(std::string_view text);

// Only A to Z and a to z fold; every other byte, those above 127 included,
// stands for itself.
constexpr char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
constexpr char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}
std::string LowerAscii(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tolvane
