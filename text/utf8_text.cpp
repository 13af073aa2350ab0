// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/utf8_text.h"

#include <algorithm>
#include <cstdint>

#include "text/ascii_text.h"

namespace tolvane {

namespace {

// The code point of the sequence of `length` bytes at the start of `text`.
char32_t Decode(std::string_view text, std::size_t length) {
    const auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
    if (length == 1) {
        return byte(0);
    }
    char32_t code = byte(0) & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    return code;
}

// The lower case of a letter that has one, in the alphabets a call sign's
// club or town is written in: Latin (with Latin-1 and Extended-A), Greek and
// Cyrillic; every other code point is itself.
char32_t Lower(char32_t c) {
    if (c < 0x80) {
        return char32_t(LowerAscii(char(c)));
    }
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    if (c == 0x178) {
        return 0xFF;  // Ÿ
    }
    // Latin Extended-A pairs upper and lower case as even and odd, except
    // where a letter without a pair (ı, ĸ, ŉ) shifts the pairs by one.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
        return c | 1u;
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
        return c % 2 == 1 ? c + 1 : c;
    }
    return c;
}

// The next code point of UTF-8 text, taken off its front.
char32_t Take(std::string_view& text) {
    const std::size_t length =
        std::uint8_t(text[0]) < 0x80 ? 1 : std::max<std::size_t>(1, Utf8SequenceLength(text));
    const char32_t code = Decode(text, length);
    text.remove_prefix(length);
    return code;
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) {
            return 0;
        }
    }
    const char32_t code = Decode(text, length);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code >= least && code <= 0x10FFFF && !surrogate ? length : 0;
}

bool IsValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = std::uint8_t(bytes[0]) < 0x80 ? 1 : Utf8SequenceLength(bytes);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(char(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(char(0xC0 | (codePoint >> 6)));
        out.push_back(char(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(char(0xE0 | (codePoint >> 12)));
        out.push_back(char(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(char(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (codePoint >> 18)));
        out.push_back(char(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(char(0x80 | (codePoint & 0x3F)));
    }
}

bool EqualsIgnoringCaseUtf8(std::string_view a, std::string_view b) {
    if (!IsValidUtf8(a) || !IsValidUtf8(b)) {
        return EqualsIgnoringCase(a, b);
    }
    while (!a.empty() && !b.empty()) {
        if (Lower(Take(a)) != Lower(Take(b))) {
            return false;
        }
    }
    return a.empty() && b.empty();
}

}  // namespace tolvane
