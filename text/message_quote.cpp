// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/message_quote.h"

#include "text/stored_text.h"

namespace tolvane {

namespace {

// The length of the UTF-8 sequence that `lead` starts; 0 for a byte that
// starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 0;
}

}  // namespace

std::string QuoteForMessage(std::string_view text, std::size_t most, std::string_view open,
                            std::string_view close) {
    std::string quoted(open);
    std::size_t i = 0;
    while (i < text.size() && i < most) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(byte);
        const std::string_view character = text.substr(i, length == 0 ? 1 : length);
        // C1 controls (U+0080 to U+009F) start with 0xC2 0x80..0x9F.
        const bool c1 = byte == 0xC2 && character.size() == 2 &&
                        static_cast<unsigned char>(character[1]) < 0xA0;
        if (byte < 0x20 || byte == 0x7F || length == 0 || character.size() < length || c1 ||
            (length > 1 && !IsValidUtf8(character))) {
            quoted += '?';
            ++i;
            continue;
        }
        quoted += character;
        i += length;
    }
    if (i < text.size()) {
        quoted += "...";
    }
    quoted += close;
    return quoted;
}

}  // namespace tolvane
