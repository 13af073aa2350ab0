// SPDX-License-Identifier: GPL-3.0-or-later
// What both map windows tell the user when a map could not be written to a
// file or printed: one text, from the string table, in the status box.
#pragma once

#include <string_view>

#include "messages/message_box.h"

namespace tolvane {

// That the map could not be written to `fileNameUtf8`, and which names a map
// can be written to when that one is none of them.
void TellMapNotWritten(std::string_view fileNameUtf8, WindowHandle owner);

// That the map could not be printed.
void TellMapNotPrinted(WindowHandle owner);

}  // namespace tolvane
