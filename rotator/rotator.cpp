// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/rotator.h"

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "rotator/rotator_link.h"
#include "rotator/rotator_messages.h"

namespace tolvane {

namespace {

// How long the owner waits, when it goes, for a worker still in a call.
constexpr std::chrono::seconds kShutdownWait{3};

using Clock = std::chrono::steady_clock;

}  // namespace

// What the owner and the worker share, under the mutex. The worker holds it
// too, so that a worker left to finish alone never outlives it.
struct Rotator::Shared {
    std::mutex mutex;
    std::condition_variable toWorker;
    std::condition_variable toOwner;
    std::deque<std::function<void(Worker&)>> commands;
    bool quit = false;
    bool finished = false;
    Wake wake;
    RotatorStatus published;
    RotatorChanges pending;
    RotatorTiming timing;
};

// The worker thread's own state: the link and the status it publishes.
class Rotator::Worker {
public:
    explicit Worker(std::shared_ptr<Shared> shared)
        : m_shared(std::move(shared)), m_timing(m_shared->timing) {}

    void Run() {
        auto nextPoll = Clock::now();
        for (;;) {
            std::deque<std::function<void(Worker&)>> commands;
            {
                std::unique_lock lock(m_shared->mutex);
                m_shared->toWorker.wait_until(
                    lock, nextPoll, [&] { return m_shared->quit || !m_shared->commands.empty(); });
                if (m_shared->quit) {
                    break;
                }
                commands.swap(m_shared->commands);
            }
            for (auto& command : commands) {
                command(*this);
            }
            if (Clock::now() >= nextPoll) {
                Poll();
                nextPoll = Clock::now() + m_timing.poll;
            }
        }
        m_link.reset();  // closes the rotator
        std::lock_guard lock(m_shared->mutex);
        m_shared->finished = true;
        m_shared->toOwner.notify_all();
    }

    void Use(const RotatorAddress& address) {
        m_link.reset();
        m_status = RotatorStatus{};
        m_status.address = address;
        m_sent.reset();
        m_changes.link = m_changes.heading = m_changes.target = true;
        if (address.kind != RotatorKind::kNone) {
            Connect();
        }
        Publish();
    }

    void Turn(double bearing) {
        if (!m_link && m_status.address.kind != RotatorKind::kNone) {
            Connect();
        }
        if (m_link && !m_status.heading) {
            ReadHeading();
        }
        if (!m_link) {
            if (m_status.address.kind == RotatorKind::kNone) {
                m_status.error = rotator_message::NoRotator();
                m_changes.link = true;
            }
            Publish();
            return;
        }
        const std::optional<double> azimuth =
            AzimuthToSend(bearing, *m_status.heading, m_status.range);
        if (!azimuth) {
            m_status.error = rotator_message::OutOfReach(m_status.Name(), bearing, m_status.range);
            m_changes.link = true;
            Publish();
            return;
        }
        if (const std::string error = m_link->SetAzimuth(*azimuth); !error.empty()) {
            Fault(error);
            Publish();
            return;
        }
        m_status.target = BearingOfAzimuth(bearing);
        m_sent = azimuth;
        m_changes.target = true;
        if (!m_status.error.empty()) {
            m_status.error.clear();
            m_changes.link = true;
        }
        CheckArrival();
        Publish();
    }

    void Stop() {
        if (!m_link) {
            return;
        }
        const std::string error = m_link->Stop();
        if (!error.empty()) {
            Fault(error);
        } else if (m_status.target) {
            m_status.target.reset();
            m_sent.reset();
            m_changes.target = true;
        }
        ReadHeading();
        Publish();
    }

private:
    void Poll() {
        if (m_link) {
            ReadHeading();
        } else if (m_status.link == RotatorLinkState::kFailed &&
                   Clock::now() - m_lastAttempt >= m_timing.reconnect) {
            Connect();
        }
        Publish();
    }

    void Connect() {
        m_status.link = RotatorLinkState::kConnecting;
        m_changes.link = true;
        Publish();
        m_lastAttempt = Clock::now();
        RotatorLink::Opened opened = RotatorLink::Open(m_status.address);
        m_changes.link = true;
        if (!opened.link) {
            m_status.link = RotatorLinkState::kFailed;
            m_status.error = opened.error;
            return;
        }
        m_link = std::move(opened.link);
        m_status.link = RotatorLinkState::kConnected;
        m_status.range = m_link->Range();
        m_status.error.clear();
        ReadHeading();
    }

    void ReadHeading() {
        if (!m_link) {
            return;
        }
        const LinkHeading reading = m_link->Heading();
        if (!reading.azimuth) {
            Fault(reading.error);
            return;
        }
        if (m_status.heading != reading.azimuth) {
            m_status.heading = reading.azimuth;
            m_changes.heading = true;
        }
        CheckArrival();
    }

    void CheckArrival() {
        if (m_sent && m_status.heading &&
            std::fabs(*m_status.heading - *m_sent) <= kArrivalTolerance) {
            m_status.target.reset();
            m_sent.reset();
            m_changes.target = m_changes.arrived = true;
        }
    }

    // The link is dropped: the rotator is not trusted again until it has
    // been opened anew.
    void Fault(const std::string& error) {
        m_status.error = error;
        if (m_status.target) {
            m_status.error += " " + rotator_message::WhileTurning(*m_status.target);
            m_status.target.reset();
            m_changes.target = true;
        }
        m_sent.reset();
        m_link.reset();
        m_lastAttempt = Clock::now();
        m_status.link = RotatorLinkState::kFailed;
        m_status.heading.reset();
        m_changes.link = m_changes.heading = true;
    }

    void Publish() {
        if (!m_changes.Any()) {
            return;
        }
        std::lock_guard lock(m_shared->mutex);
        m_shared->published = m_status;
        RotatorChanges& pending = m_shared->pending;
        pending.link |= m_changes.link;
        pending.heading |= m_changes.heading;
        pending.target |= m_changes.target;
        pending.arrived |= m_changes.arrived;
        m_changes = {};
        m_shared->toOwner.notify_all();
        if (m_shared->wake) {
            m_shared->wake();
        }
    }

    std::shared_ptr<Shared> m_shared;
    RotatorTiming m_timing;
    std::unique_ptr<RotatorLink> m_link;
    RotatorStatus m_status;
    RotatorChanges m_changes;
    std::optional<double> m_sent;  // the azimuth of the turn under way
    Clock::time_point m_lastAttempt;
};

Rotator::Rotator(Wake wake, RotatorTiming timing) : m_shared(std::make_shared<Shared>()) {
    m_shared->wake = std::move(wake);
    m_shared->timing = timing;
    std::thread([shared = m_shared] { Worker(shared).Run(); }).detach();
}

Rotator::~Rotator() {
    std::unique_lock lock(m_shared->mutex);
    m_shared->quit = true;
    m_shared->wake = nullptr;
    m_shared->toWorker.notify_all();
    m_shared->toOwner.wait_for(lock, kShutdownWait, [&] { return m_shared->finished; });
}

void Rotator::Queue(std::function<void(Worker&)> command) {
    std::lock_guard lock(m_shared->mutex);
    m_shared->commands.push_back(std::move(command));
    m_shared->toWorker.notify_all();
}

void Rotator::Use(const RotatorAddress& address) {
    Queue([address](Worker& worker) { worker.Use(address); });
}

void Rotator::Turn(double bearing) {
    Queue([bearing](Worker& worker) { worker.Turn(bearing); });
}

void Rotator::Stop() {
    Queue([](Worker& worker) { worker.Stop(); });
}

RotatorChanges Rotator::Deliver() {
    RotatorChanges changes;
    {
        std::lock_guard lock(m_shared->mutex);
        changes = std::exchange(m_shared->pending, {});
        if (changes.Any()) {
            m_status = m_shared->published;
        }
    }
    if (changes.Any()) {
        m_listeners.Notify(changes);
    }
    return changes;
}

RotatorChanges Rotator::WaitForChange(std::chrono::steady_clock::time_point deadline) {
    {
        std::unique_lock lock(m_shared->mutex);
        m_shared->toOwner.wait_until(lock, deadline, [&] { return m_shared->pending.Any(); });
    }
    return Deliver();
}

}  // namespace tolvane
