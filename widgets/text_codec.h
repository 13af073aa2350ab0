// SPDX-License-Identifier: GPL-3.0-or-later
// Text crossing between the program's 8-bit strings and Qt, read as
// text/stored_text.h says. Text typed by the user is stored as UTF-8.
#pragma once

#include <string>

#include <QString>

namespace tolvane {

QString FromAnsi(const std::string& bytes);
// Text typed by the user, as the UTF-8 bytes the program stores.
std::string ToUtf8(const QString& text);

// Text the program counts in 8-bit characters (grid squares): one byte per
// character, so six typed characters are six bytes whatever they are, and a
// letter outside ASCII makes a grid that is refused, not one that is silently
// too long. Characters beyond Latin-1 become '?'.
std::string OneBytePerCharacter(const QString& text);

}  // namespace tolvane
