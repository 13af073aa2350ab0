// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/message_quote.h"

#include "text/utf8_text.h"

namespace tolvane {

std::string QuoteForMessage(std::string_view text, std::size_t most, std::string_view open,
                            std::string_view close) {
    std::string quoted(open);
    std::size_t i = 0;
    while (i < text.size() && i < most) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 1 : Utf8SequenceLength(text.substr(i));
        // C1 controls (U+0080 to U+009F) are 0xC2 0x80..0x9F.
        const bool c1 =
            byte == 0xC2 && length == 2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (byte < 0x20 || byte == 0x7F || length == 0 || c1) {
            quoted += '?';
            ++i;
            continue;
        }
        const std::string_view character = text.substr(i, length);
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
