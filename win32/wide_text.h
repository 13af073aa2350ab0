// SPDX-License-Identifier: GPL-3.0-or-later
// Text crossing between the program's 8-bit strings and the Windows API's
// UTF-16, read as text/stored_text.h says; the Windows twin of the Qt
// window's text codec. Text typed by the user is stored as UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "platform/windows_api.h"

namespace tolvane::win32 {

// Stored bytes (UTF-8, or Windows-1252 when they are not UTF-8) as UTF-16.
std::wstring WideFromStored(std::string_view bytes);
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view text);

// Text the program counts in 8-bit characters (grid squares): one byte per
// character, characters beyond Latin-1 becoming '?', so that a letter
// outside ASCII makes a grid that is refused, not one silently too long.
std::string OneBytePerCharacter(std::wstring_view text);

// A window's text, and a dialog control's.
std::wstring WindowText(HWND window);
std::wstring ControlText(HWND dialog, int id);

}  // namespace tolvane::win32
