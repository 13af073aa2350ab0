// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message box on Windows: Windows' own MessageBoxW.
#pragma once

namespace tolvane::win32 {

// Installs MessageBoxW as the presenter of every box the core shows.
void UseWindowsMessageBoxes();

}  // namespace tolvane::win32
