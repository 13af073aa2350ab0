// SPDX-License-Identifier: GPL-3.0-or-later
// What the copies of registry_writer write, for the tests that start them
// (registry_test.cpp) and for the copies themselves.
#pragma once

#include <string>

namespace tolvane::registry_writer {

inline constexpr const char* kProgram = "registry_writer";
inline constexpr const char* kVersionKey = "Software\\Ferrowen\\Tolvane\\1.00";
inline constexpr const char* kEdgesKey = "Software\\Ferrowen\\Tolvane\\1.00\\MainDlg";

// "own": each copy writes values of its own, "Copy<copy>.<n>", kOwnWrites
// times in all, each name kOwnWrites / kOwnNames times, value i at the i-th
// write.
inline constexpr int kOwnWrites = 1000;
inline constexpr int kOwnNames = 250;

inline std::string OwnName(int copy, int n) {
    return "Copy" + std::to_string(copy) + "." + std::to_string(n);
}

// "shared": each copy writes, kSharedRounds times, "Copy<copy>" (the round),
// then "Shared" (copy << 16 | round) and the window's four edges (the same
// number) in one update.
inline constexpr int kSharedRounds = 150;
inline constexpr const char* kEdges[] = {"top", "right", "left", "bottom"};

inline std::string SharedName(int copy) {
    return "Copy" + std::to_string(copy);
}

}  // namespace tolvane::registry_writer
