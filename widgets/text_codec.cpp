// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/text_codec.h"

#include <algorithm>

#include "text/stored_text.h"

namespace tolvane {

QString FromAnsi(const std::string& bytes) {
    // Grids and most names are plain ASCII: no decoding needed.
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return (byte & 0x80) == 0; })) {
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    }
    const std::string text = StoredTextAsUtf8(bytes);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string ToUtf8(const QString& text) {
    return text.toStdString();
}

std::string OneBytePerCharacter(const QString& text) {
    return text.toLatin1().toStdString();
}

}  // namespace tolvane
