// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/stored_text.h"

#include "text/utf8_text.h"

namespace tolvane {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; the five codes it
// leaves undefined are shown as the C1 control of the same value.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

std::string StoredTextAsUtf8(std::string_view bytes) {
    // Grids and most names are plain ASCII, which every reading agrees on.
    if (IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        AppendUtf8(text, code >= 0x80 && code < 0xA0 ? kWindows1252High[code - 0x80] : code);
    }
    return text;
}

std::string TextToStore(const std::string& stored, const std::string& typedUtf8) {
    return typedUtf8 == StoredTextAsUtf8(stored) ? stored : typedUtf8;
}

}  // namespace tolvane
