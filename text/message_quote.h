// SPDX-License-Identifier: GPL-3.0-or-later
// A value from a file or the command line as it is quoted in a message: its
// start, between the given marks, cut at a character after `most` bytes with
// "..." after it, and anything that could upset a terminal or break the line
// (control characters, and bytes that are not UTF-8) shown as '?'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

std::string QuoteForMessage(std::string_view text, std::size_t most, std::string_view open = "\"",
                            std::string_view close = "\"");

}  // namespace tolvane
