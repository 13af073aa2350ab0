// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 as text: the length of a character, and names compared as a person
// reads them. The bytes themselves are never changed: these only look at
// them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

// The length of the UTF-8 sequence that starts `text`, or 0 when it does not
// start with a whole, well-formed one of two bytes or more.
std::size_t Utf8SequenceLength(std::string_view text);

// Whole, well-formed UTF-8: no overlong forms, surrogates or values past
// U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

// Equal in any case, letter by letter, as a person reads them: ASCII, and in
// text that is UTF-8 the letters of the Latin, Greek and Cyrillic alphabets
// that have an upper and a lower case ("MÜNCHEN CLUB" and "München Club").
// Text that is not UTF-8 compares its ASCII letters in any case, and every
// other byte as itself.
bool EqualsIgnoringCaseUtf8(std::string_view a, std::string_view b);

}  // namespace tolvane
