// SPDX-License-Identifier: GPL-3.0-or-later
// The limits every file we read is held to, named once. A file beyond them
// is refused at once rather than read: no file may exhaust memory or time.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace tolvane {

// The location file: far more than any list of locations a person keeps.
inline constexpr std::uintmax_t kMaxLocationFileBytes = 128u << 20;
// Every line costs a record in memory; a file of nothing but line ends
// would otherwise cost far more than its size.
inline constexpr std::size_t kMaxLocationLines = 2'000'000;

// An ADIF log given its paths. The text form goes through as a stream, so
// this only stops a pipe that never ends (some ten million contacts); ADX is
// held whole while it is rewritten (some three times its size), and so
// stops at a million contacts and more.
inline constexpr std::uintmax_t kMaxAdifLogBytes = std::uintmax_t(2) << 30;
inline constexpr std::uintmax_t kMaxAdxLogBytes = 256u << 20;

// The settings hive: a few hundred bytes in use; room for hand-made ones of
// several hundred thousand keys.
inline constexpr std::uintmax_t kMaxHiveFileBytes = 64u << 20;

// How long a settings write waits for another copy of the program that
// holds the lock; after that the write is given up, never the start-up.
inline constexpr std::chrono::milliseconds kSettingsLockWait{1500};

// How many damaged settings files are kept aside; older ones are removed.
inline constexpr int kDamagedHiveCopiesKept = 3;

// A temporary file of ours this old is left over from a copy of the
// program that was killed while saving, whoever wrote it.
inline constexpr std::chrono::minutes kStaleTemporaryAge{60};

}  // namespace tolvane
