// SPDX-License-Identifier: GPL-3.0-or-later
// The listeners of one owner of data: each view that follows the data holds a
// Subscription, and the owner calls Notify after every change. A view may
// outlive the owner or the owner the view, in either order: whichever goes
// first, nothing dangles.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace tolvane {

template <class... Args>
class ChangeListeners {
public:
    using Listener = std::function<void(Args...)>;

    // Ends the listening when it goes.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Cancel();
                m_listeners = std::move(other.m_listeners);
                m_id = other.m_id;
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Cancel(); }

        void Cancel() {
            if (const auto listeners = m_listeners.lock()) {
                listeners->erase(m_id);
            }
            m_listeners.reset();
        }

    private:
        friend class ChangeListeners;
        Subscription(std::weak_ptr<std::map<std::size_t, Listener>> listeners, std::size_t id)
            : m_listeners(std::move(listeners)), m_id(id) {}

        std::weak_ptr<std::map<std::size_t, Listener>> m_listeners;
        std::size_t m_id = 0;
    };

    // Listening does not change the data: a view that only reads the owner
    // can listen too.
    [[nodiscard]] Subscription Listen(Listener listener) const {
        const std::size_t id = m_nextId++;
        m_listeners->emplace(id, std::move(listener));
        return Subscription(m_listeners, id);
    }

    // Calls every listener, in the order they started listening. A listener
    // may start or stop listening (its own or another's) while it runs.
    void Notify(Args... args) const {
        const auto listeners = *m_listeners;
        for (const auto& [id, listener] : listeners) {
            if (m_listeners->count(id) != 0) {
                listener(args...);
            }
        }
    }

private:
    std::shared_ptr<std::map<std::size_t, Listener>> m_listeners =
        std::make_shared<std::map<std::size_t, Listener>>();
    mutable std::size_t m_nextId = 0;
};

}  // namespace tolvane
