// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows show of the rotator and offer for it, without a window:
// the Turn button, the antenna label, the results list's rotator items and
// what a screen reader hears when a turn ends. A front end binds its
// controls to it: it forwards the user's actions here and rewrites its
// controls when told of a change.
//
// The rules, once:
// - The label shows whenever a rotator is set: "Antenna: 48°" (the heading
//   to the nearest degree, 0 up to 360), with ", turning to 52.4°" while it
//   turns; "Antenna: connecting" until the rotator has answered, "Antenna:
//   not connected" after a fault, whose sentence is the label's hover text.
// - Turn turns to Grid 2's short path; it is enabled while a rotator is set
//   and Grid 2's row has a path.
// - Every row offers "Turn to short path (52.4°)", "Turn to long path
//   (232.4°)" and "Stop". A turn item is enabled while a rotator is set and
//   the row has that path (without one it names no bearing); Stop while a
//   rotator is set.
// - When a turn ends, a screen reader hears where the antenna points: "Antenna
//   at 52°." when it got there, "Antenna stopped at 40°." when stopped, the
//   fault when the link failed.
// - A turn the user asked for that cannot start (no link, out of the
//   rotator's reach) or fails on the way is told in a message box, naming
//   the rotator. Faults while nobody waits for a turn (the heading read
//   every second) are not: the label says it, and why is its hover text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "listeners/change_listeners.h"
#include "messages/message_box.h"
#include "paths/path_row.h"
#include "paths/path_view.h"
#include "rotator/rotator.h"

namespace tolvane {

enum class RotatorCommand { kTurnShort, kTurnLong, kStop };

struct RotatorMenuItem {
    RotatorCommand command;
    std::string text;  // UTF-8
    bool enabled = false;
};

// The bearing a row gives for a turn: its short or long path's bearing at
// Grid 1; nothing when the row has no such path (or for Stop).
std::optional<double> RowBearing(const PathRow& row, RotatorCommand command);

// The label's text for `status` while `address` is set (empty for none: the
// label is hidden).
std::string AntennaLabelText(const RotatorAddress& address, const RotatorStatus& status);

// A row's rotator items, in menu order.
std::vector<RotatorMenuItem> RotatorRowMenu(const PathRow& row, bool rotatorSet);

// What a screen reader hears when a turn ends; empty when nothing ended.
std::string TurnEndAnnouncement(const RotatorStatus& status, const RotatorChanges& changes);

enum class RotatorViewChange {
    kControls,      // the label, its hover text, Turn's state, the heading and target
    kAnnouncement,  // Announcement() has news for a screen reader
};

class RotatorView {
public:
    using Listeners = ChangeListeners<RotatorViewChange>;

    // Follows `rotator` and `paths`, which outlive the view.
    RotatorView(Rotator& rotator, const PathView& paths);

    // The window the messages are shown over.
    void SetOwner(WindowHandle owner) { m_owner = owner; }

    // The rotator to drive from now on (none: no rotator).
    void Use(const RotatorAddress& address);
    const RotatorAddress& Address() const { return m_address; }

    // The user's actions.
    void OnClickedTurn();
    void OnRowCommand(int row, RotatorCommand command);

    bool LabelShown() const { return m_address.kind != RotatorKind::kNone; }
    std::string LabelText() const;
    // The last fault, for the label's hover text; empty while none.
    std::string LabelHoverText() const;
    bool TurnEnabled() const;
    // The rotator items for `row` of the paths; none for a row that is not.
    std::vector<RotatorMenuItem> RowMenu(int row) const;
    const std::string& Announcement() const { return m_announcement; }

    // For the map: where the antenna points and where it turns to, as
    // bearings (0 up to 360); nothing when not known or not turning.
    std::optional<double> HeadingBearing() const;
    std::optional<double> TargetBearing() const;

    [[nodiscard]] Listeners::Subscription Listen(Listeners::Listener listener) const {
        return m_listeners.Listen(std::move(listener));
    }

private:
    // The status when it is the rotator in use (a change of rotator is
    // queued: until the worker has taken it, the old one's status is stale).
    const RotatorStatus* CurrentStatus() const;
    void Turn(double bearing);
    void OnRotatorChanges(const RotatorChanges& changes);

    Rotator& m_rotator;
    const PathView& m_paths;
    RotatorAddress m_address;
    std::string m_announcement;
    WindowHandle m_owner = nullptr;
    // A turn the user asked for has not yet ended: its fault is told.
    bool m_turnAsked = false;
    Listeners m_listeners;
    Rotator::Listeners::Subscription m_rotatorSubscription;
    PathView::Listeners::Subscription m_pathsSubscription;
};

}  // namespace tolvane
