// SPDX-License-Identifier: GPL-3.0-or-later
// The rotator as the program sees it: which one is used, whether the link to
// it works, where the antenna points and where it is turning to.
//
// A worker thread of the Rotator's own makes every Hamlib call
// (rotator_link.h): the owner's thread only queues commands and reads the
// status, so it never waits for the rotator. While a rotator is connected,
// the worker reads its heading about once a second; after a fault it tries
// to connect again every few seconds.
//
// The worker's news reaches the owner's thread in two steps, so that views
// follow the rotator on their own thread as they follow the saved
// locations: the worker calls the wake function (from its own thread; it
// must only arrange for Deliver to be called on the owner's), and Deliver
// updates Status() and tells the listeners. A program without an event loop
// calls WaitForChange instead.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "listeners/change_listeners.h"
#include "rotator/rotator_address.h"
#include "rotator/rotator_azimuth.h"

namespace tolvane {

enum class RotatorLinkState {
    kNone,        // no rotator is used
    kConnecting,  // the worker is opening it
    kConnected,
    kFailed,  // the last attempt or command failed: see `error`
};

struct RotatorStatus {
    RotatorAddress address;
    RotatorLinkState link = RotatorLinkState::kNone;
    AzimuthRange range;             // once connected
    std::optional<double> heading;  // degrees as the rotator counts them; while connected
    std::optional<double> target;   // the bearing it is turning to, 0 up to 360
    std::string error;              // the last fault, cleared when the link works again

    std::string Name() const { return RotatorName(address); }
};

// What changed since the last delivery.
struct RotatorChanges {
    bool link = false;     // the rotator used, the link's state or its error
    bool heading = false;  // the heading (or the range)
    bool target = false;   // a turn started, ended or was stopped
    bool arrived = false;  // a turn ended at its target

    bool Any() const { return link || heading || target || arrived; }
};

// A heading within this of the azimuth sent ends the turn.
inline constexpr double kArrivalTolerance = 1.0;

struct RotatorTiming {
    std::chrono::milliseconds poll{1000};
    std::chrono::milliseconds reconnect{5000};
};

class Rotator {
public:
    using Listeners = ChangeListeners<RotatorChanges>;
    using Wake = std::function<void()>;

    explicit Rotator(Wake wake = {}, RotatorTiming timing = {});
    // Waits a few seconds at most for the worker to finish a call it is in;
    // a worker stuck longer (a host that never answers) is left to end alone.
    ~Rotator();
    Rotator(const Rotator&) = delete;
    Rotator& operator=(const Rotator&) = delete;

    // Closes the rotator used and opens `address` (none: closes only).
    void Use(const RotatorAddress& address);
    // Turns to `bearing` (degrees), by the nearest azimuth the rotator
    // reaches (rotator_azimuth.h). A failed link is opened again first.
    void Turn(double bearing);
    void Stop();

    // As of the last delivery.
    const RotatorStatus& Status() const { return m_status; }
    // Takes the worker's news: updates Status() and tells the listeners.
    // Returns what changed.
    RotatorChanges Deliver();
    // Waits until the worker has news or `deadline` passes, then delivers.
    RotatorChanges WaitForChange(std::chrono::steady_clock::time_point deadline);

    [[nodiscard]] Listeners::Subscription Listen(Listeners::Listener listener) const {
        return m_listeners.Listen(std::move(listener));
    }

private:
    struct Shared;
    class Worker;
    void Queue(std::function<void(Worker&)> command);

    std::shared_ptr<Shared> m_shared;
    RotatorStatus m_status;
    Listeners m_listeners;
};

}  // namespace tolvane
