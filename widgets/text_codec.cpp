// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/text_codec.h"

#include <algorithm>

#include <QStringDecoder>

namespace tolvane {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; the five codes it
// leaves undefined are shown as the C1 control of the same value.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString FromWindows1252(const std::string& bytes) {
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        text.append(code >= 0x80 && code < 0xA0 ? QChar(kWindows1252High[code - 0x80])
                                                : QChar(char16_t(code)));
    }
    return text;
}

}  // namespace

QString FromAnsi(const std::string& bytes) {
    // Grids and most names are plain ASCII, which every reading agrees on.
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return (byte & 0x80) == 0; })) {
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError()) {
        return text;
    }
    return FromWindows1252(bytes);
}

std::string ToUtf8(const QString& text) {
    return text.toStdString();
}

std::string OneBytePerCharacter(const QString& text) {
    return text.toLatin1().toStdString();
}

}  // namespace tolvane
