// SPDX-License-Identifier: GPL-3.0-or-later
// The saved locations the window benchmarks start from, the same on Linux
// and on Windows: Home first and current, then `beacons` beacons over five
// grids, then more home positions up to `homes`.
#pragma once

#include <string>

namespace tolvane {

inline std::string BenchLocationFileText(int beacons, int homes) {
    std::string text = "CurSel: 0\r\nHome,FN31pr,41.729,72.708,0\r\n";
    const char* const beaconGrids[] = {"FN42ll", "IO91wm", "JN58td", "QF56od", "EM79ll"};
    for (int i = 0; i < beacons; ++i) {
        text += "Beacon " + std::to_string(i) + "," + beaconGrids[i % 5] + ",0.000,0.000,1\r\n";
    }
    for (int i = 1; i < homes; ++i) {
        text += "Home " + std::to_string(i) + ",FN31pr,41.729,72.708,0\r\n";
    }
    return text;
}

}  // namespace tolvane
