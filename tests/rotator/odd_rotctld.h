// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for rotctld that opens as rotctld does (Hamlib's "\dump_state",
// with the simulated rotator's range) but answers "p" with a reply of the
// test's choosing, or not at all: the replies a real rotctld never gives.
// Every other command is acknowledged.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>

namespace tolvane {

class OddRotctld {
public:
    // `positionReply`: the bytes sent for "p"; nothing: no answer at all.
    explicit OddRotctld(std::optional<std::string> positionReply);
    ~OddRotctld();
    OddRotctld(const OddRotctld&) = delete;
    OddRotctld& operator=(const OddRotctld&) = delete;

    std::string Address() const;

private:
    void Serve();
    void Answer(int connection);

    std::optional<std::string> m_reply;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace tolvane
