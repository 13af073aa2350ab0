// SPDX-License-Identifier: GPL-3.0-or-later
// Names and grids as stored: bytes, kept exactly as read. For display they
// are read as UTF-8 when they are valid UTF-8, and otherwise as
// Windows-1252 (the code page of the files the Windows versions wrote). Text
// the user types is stored as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The stored bytes as the text they show, in UTF-8.
std::string StoredTextAsUtf8(std::string_view bytes);

// What to store for a field that showed `stored` and now reads `typedUtf8`:
// the stored bytes, whatever their encoding, when the text was left as it
// was shown; else the typed text.
std::string TextToStore(const std::string& stored, const std::string& typedUtf8);

}  // namespace tolvane
