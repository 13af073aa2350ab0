// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/wide_text.h"

#include "text/stored_text.h"

namespace tolvane::win32 {

// Converts text between 8-bit strings and UTF-16, and reads window text. Stored bytes are first
// turned into UTF-8, then take the same path as other UTF-8. Both API conversions run twice, first
// to measure, then to fill a string of that size.
std::wstring WideFromStored(std::string_view bytes) {
    return WideFromUtf8(StoredTextAsUtf8(bytes));
}

std::wstring WideFromUtf8(std::string_view utf8) {
    // The API reports a length of zero as an error, so empty text returns here.
    if (utf8.empty()) {
        return {};
    }
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring text(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), size);
    return text;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), size, nullptr,
                        nullptr);
    return utf8;
}

std::string OneBytePerCharacter(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t c : text) {
        // U+00E9 becomes the byte E9, while U+0142 becomes '?'.
        bytes.push_back(c <= 0xFF ? char(c) : '?');
    }
    return bytes;
}

std::wstring WindowText(HWND window) {
    // The extra place holds the terminator GetWindowTextW writes; its result doesn't count that,
    // so the resize drops it.
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

std::wstring ControlText(HWND dialog, int id) {
    return WindowText(GetDlgItem(dialog, id));
}

}  // namespace tolvane::win32
