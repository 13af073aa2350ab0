// SPDX-License-Identifier: GPL-3.0-or-later
// The conventions of the text files Tolvane writes (the location file and
// the settings hive): CR LF line ends, as the Windows versions wrote them,
// and no byte-order mark. A UTF-8 byte-order mark that an editor put in
// front of a file is skipped on reading.
#pragma once

#include <string_view>

namespace tolvane {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// `text` without the UTF-8 byte-order mark at its start, when it has one.
constexpr std::string_view SkipUtf8ByteOrderMark(std::string_view text) {
    return text.starts_with(kUtf8ByteOrderMark) ? text.substr(kUtf8ByteOrderMark.size()) : text;
}

}  // namespace tolvane
