// SPDX-License-Identifier: GPL-3.0-or-later
// Hamlib's own rotctld with its simulated rotator (model 1: it turns about 6
// degrees a second through -180 to 450), on a free port of 127.0.0.1, for
// the life of the object; and Hamlib's rotctl to read where it points, as a
// user would check. Linux only, as Hamlib's programs are found here.
#pragma once

#include <optional>
#include <string>

#include "tests/support/child_process.h"

namespace tolvane {

// A port of 127.0.0.1 that nothing listens on as this returns: the system
// gave it to a socket bound to port 0, which is closed again.
int FreePort();

class Rotctld {
public:
    // Starts rotctld (on `port`, or a free one) and waits (a few seconds at
    // most) until it takes connections; Running() tells whether it does.
    explicit Rotctld(int port = 0);

    bool Running() const { return m_running; }
    int Port() const { return m_port; }
    // "127.0.0.1:PORT", the address and the name messages give.
    std::string Address() const;
    // Kills it (SIGKILL): a rotator that goes silent.
    void Kill();

    // The azimuth `rotctl -m 2 -r 127.0.0.1:PORT p` prints; nothing when it
    // fails.
    std::optional<double> HeadingByRotctl() const;
    // Sends `command` with rotctl (such as "P 100 0").
    bool CommandByRotctl(const std::string& command) const;

private:
    int m_port = 0;
    std::optional<ChildProcess> m_process;
    bool m_running = false;
};

}  // namespace tolvane
