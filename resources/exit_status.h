// SPDX-License-Identifier: GPL-3.0-or-later
// How the programs end, as a script reads it: the same statuses for tolvane
// and tolvane-path.
#pragma once

namespace tolvane {

inline constexpr int kExitSuccess = 0;
// Something the program was given could not be read or written.
inline constexpr int kExitUnreadable = 1;
// The command line itself is wrong, as for any misused command.
inline constexpr int kExitUsage = 2;

}  // namespace tolvane
