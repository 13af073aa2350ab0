// SPDX-License-Identifier: GPL-3.0-or-later
// The program's string table: every text the user reads that is not part of a
// dialog or menu template. Texts are the program's 8-bit strings.
#pragma once

#include <string>

namespace tolvane {

// The text of string `id`; empty for an unknown id.
const char* LoadResourceString(int id);

extern const std::string g_strProductName;  // "Tolvane"
extern const std::string g_strVersion;      // "1.01", the version the user sees

// The main window's title: "Tolvane 1.01".
std::string MainWindowTitle();

}  // namespace tolvane
