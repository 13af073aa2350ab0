// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/rotator_view.h"

#include <cmath>

#include "messages/status_window.h"
#include "rotator/rotator_messages.h"

namespace tolvane {

namespace {

// "48°": a heading to the nearest degree, 0 up to 359 (UTF-8).
std::string WholeDegreesText(double azimuth) {
    // Rounding comes before the wrap: a bearing of 359.7 rounds to 360, which % 360 turns into 0.
    const long degrees = std::lround(BearingOfAzimuth(azimuth)) % 360;
    return std::to_string(degrees) + "\u00b0";
}

// Anything but kTurnShort gets the long path's words, so Stop must not come here; RotatorRowMenu
// names that item itself.
const char* ItemLead(RotatorCommand command) {
    return command == RotatorCommand::kTurnShort ? "Turn to short path" : "Turn to long path";
}

}  // namespace

std::optional<double> RowBearing(const PathRow& row, RotatorCommand command) {
    switch (command) {
        case RotatorCommand::kTurnShort:
            if (row.path) {
                return row.path->bearing;
            }
            break;
        case RotatorCommand::kTurnLong:
            if (const LongPath longPath = LongPathOf(row); longPath.path) {
                return longPath.path->bearing;
            }
            break;
        case RotatorCommand::kStop:
            break;
    }
    return std::nullopt;
}

std::string AntennaLabelText(const RotatorAddress& address, const RotatorStatus& status) {
    if (address.kind == RotatorKind::kNone) {
        return {};
    }
    // Tested before the failure below, so a fault left in another rotator's status is not shown as
    // this one's.
    if (status.address != address || status.link == RotatorLinkState::kConnecting ||
        status.link == RotatorLinkState::kNone) {
        return "Antenna: connecting";
    }
    // A link that is up but has no heading counts as not connected too; past this point the
    // heading can be read.
    if (status.link == RotatorLinkState::kFailed || !status.heading) {
        return "Antenna: not connected";
    }
    // The heading is in whole degrees and the target has one decimal: 47.6 and 52.4 give "Antenna:
    // 48°, turning to 52.4°".
    std::string text = "Antenna: " + WholeDegreesText(*status.heading);
    if (status.target) {
        text += ", turning to " + DegreesText(*status.target);
    }
    return text;
}

std::vector<RotatorMenuItem> RotatorRowMenu(const PathRow& row, bool rotatorSet) {
    std::vector<RotatorMenuItem> items;
    for (const RotatorCommand command : {RotatorCommand::kTurnShort, RotatorCommand::kTurnLong}) {
        const std::optional<double> bearing = RowBearing(row, command);
        std::string text = ItemLead(command);
        if (bearing) {
            text += " (" + DegreesText(*bearing) + ")";
        }
        // A turn without a bearing is listed but disabled, so the menu keeps the same three items
        // for every row.
        items.push_back({command, text, rotatorSet && bearing.has_value()});
    }
    items.push_back({RotatorCommand::kStop, "Stop", rotatorSet});
    return items;
}

std::string TurnEndAnnouncement(const RotatorStatus& status, const RotatorChanges& changes) {
    // A turn has ended when the target changed and none is left; a change from one target to
    // another is silent.
    if (!changes.target || status.target) {
        return {};
    }
    if (changes.arrived && status.heading) {
        return "Antenna at " + WholeDegreesText(*status.heading) + ".";
    }
    // The fault goes before the heading, so a turn cut short by an error is not announced as a
    // plain stop.
    if (!status.error.empty()) {
        return status.error;
    }
    if (status.heading) {
        return "Antenna stopped at " + WholeDegreesText(*status.heading) + ".";
    }
    return {};
}

RotatorView::RotatorView(Rotator& rotator, const PathView& paths)
    : m_rotator(rotator), m_paths(paths) {
    m_rotatorSubscription =
        m_rotator.Listen([this](const RotatorChanges& changes) { OnRotatorChanges(changes); });
    // Turn's state and the row menus are worked out from the rows, so new rows mean new controls
    // even if the rotator reports nothing.
    m_pathsSubscription = m_paths.Listen([this](PathViewChange change) {
        if (change == PathViewChange::kRows) {
            m_listeners.Notify(RotatorViewChange::kControls);
        }
    });
}

void RotatorView::OnRotatorChanges(const RotatorChanges& changes) {
    const RotatorStatus* status = CurrentStatus();
    // Worked out afresh on each change, so an old announcement does not outlast the next report.
    m_announcement = status != nullptr ? TurnEndAnnouncement(*status, changes) : std::string();
    std::string fault;
    if (status != nullptr && m_turnAsked) {
        // The flag is cleared as the fault is taken, so one request brings up at most one box.
        if (changes.link && !status->error.empty()) {
            fault = status->error;
            m_turnAsked = false;
        } else if (changes.target && !status->target) {
            m_turnAsked = false;  // it got there, or was stopped
        }
    }
    m_listeners.Notify(RotatorViewChange::kControls);
    if (!m_announcement.empty()) {
        m_listeners.Notify(RotatorViewChange::kAnnouncement);
    }
    // Last: the box waits for the user, the window already up to date.
    if (!fault.empty()) {
        CStatusWindow status;
        status.Show(fault.c_str(), CStatusWindow::kStatus, m_owner);
    }
}

// The flag is set before the call, so a change reported while it runs already counts as the answer
// to the user's request.
void RotatorView::Turn(double bearing) {
    m_turnAsked = true;
    m_rotator.Turn(bearing);
}

// Forgets a turn asked of the previous rotator, so its fault opens no box. From here until the
// status carries the new address, CurrentStatus gives null and the label reads "connecting".
void RotatorView::Use(const RotatorAddress& address) {
    m_turnAsked = false;
    m_address = address;
    m_rotator.Use(address);
    m_listeners.Notify(RotatorViewChange::kControls);
}

const RotatorStatus* RotatorView::CurrentStatus() const {
    const RotatorStatus& status = m_rotator.Status();
    return m_address.kind != RotatorKind::kNone && status.address == m_address ? &status : nullptr;
}

void RotatorView::OnClickedTurn() {
    if (TurnEnabled()) {
        // TurnEnabled has just established that there is a first row and that it has a bearing,
        // which front() and the dereference both need.
        Turn(*RowBearing(m_paths.Rows().front(), RotatorCommand::kTurnShort));
    }
}

// Stop needs a valid row as well, though it does not use it. A turn whose row no longer has that
// path does nothing.
void RotatorView::OnRowCommand(int row, RotatorCommand command) {
    if (m_address.kind == RotatorKind::kNone || row < 0 || row >= int(m_paths.Rows().size())) {
        return;
    }
    if (command == RotatorCommand::kStop) {
        m_rotator.Stop();
    } else if (const std::optional<double> bearing = RowBearing(m_paths.Rows()[row], command)) {
        Turn(*bearing);
    }
}

std::string RotatorView::LabelText() const {
    const RotatorStatus* status = CurrentStatus();
    // An empty status stands in for a stale one, so the old rotator's heading never reaches the
    // label.
    return AntennaLabelText(m_address, status != nullptr ? *status : RotatorStatus{});
}

std::string RotatorView::LabelHoverText() const {
    const RotatorStatus* status = CurrentStatus();
    return status != nullptr ? status->error : std::string();
}

// Looks at the first row only, the one OnClickedTurn uses. The link's state plays no part: Turn
// stays enabled while connecting or after a fault.
bool RotatorView::TurnEnabled() const {
    const std::vector<PathRow>& rows = m_paths.Rows();
    return m_address.kind != RotatorKind::kNone && !rows.empty() &&
           rows.front().kind == PathRowKind::kGrid2 &&
           RowBearing(rows.front(), RotatorCommand::kTurnShort).has_value();
}

std::vector<RotatorMenuItem> RotatorView::RowMenu(int row) const {
    if (row < 0 || row >= int(m_paths.Rows().size())) {
        return {};
    }
    return RotatorRowMenu(m_paths.Rows()[row], m_address.kind != RotatorKind::kNone);
}

std::optional<double> RotatorView::HeadingBearing() const {
    const RotatorStatus* status = CurrentStatus();
    if (status == nullptr || !status->heading) {
        return std::nullopt;
    }
    // The heading is an azimuth as the rotator counts it and needs converting for the map;
    // TargetBearing passes its value on as it is.
    return BearingOfAzimuth(*status->heading);
}

std::optional<double> RotatorView::TargetBearing() const {
    const RotatorStatus* status = CurrentStatus();
    return status != nullptr ? status->target : std::nullopt;
}

}  // namespace tolvane
