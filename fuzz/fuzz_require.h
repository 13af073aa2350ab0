// SPDX-License-Identifier: GPL-3.0-or-later
// What a fuzz target asserts: a broken promise aborts, which both libFuzzer
// and the replay of the seeds report as a failing input, in any build.
#pragma once

#include <cstdlib>

namespace tolvane {

inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace tolvane
