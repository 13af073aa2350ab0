// SPDX-License-Identifier: GPL-3.0-or-later
#include "paths/path_view.h"

#include <utility>

namespace tolvane {

namespace {

// The grid as typed, completed by the padding rule and put into normal form
// when it is a grid square. `complete` is false while it is not six
// characters long.
struct TypedGrid {
    std::string grid;
    bool complete = false;
    bool valid = false;
};

// The same end, to the bit: a Grid 1 that moved by any amount computes its
// rows again.
bool SameEnd(const PathEnd& a, const PathEnd& b) {
    if (a.grid != b.grid || a.position.has_value() != b.position.has_value()) {
        return false;
    }
    return !a.position ||
           (a.position->lat == b.position->lat && a.position->lon == b.position->lon);
}

TypedGrid ReadTypedGrid(std::string_view typed) {
    TypedGrid read;
    read.grid = std::string(typed);
    ApplyPaddingRule(read.grid);
    read.complete = read.grid.size() == kGridSquareLength;
    read.valid = read.complete && ValidateGrid(read.grid);
    return read;
}

}  // namespace

PathView::PathView(const SavedLocations& locations) : m_locations(locations) {
    DecodeBeacons();
    m_locationsSubscription = m_locations.Listen([this](LocationsChange change) {
        if (change != LocationsChange::kList) {
            return;
        }
        DecodeBeacons();
        if (m_from) {
            ComputeRows();
            m_listeners.Notify(PathViewChange::kRows);
        }
    });
}

void PathView::DecodeBeacons() {
    m_beaconRowsCurrent = false;
    m_beacons.clear();
    m_beaconLocations.clear();
    for (std::size_t i = 0; i < m_locations.size(); ++i) {
        const CLocation& location = m_locations.at(i);
        if (!location.m_bBeacon) {
            continue;
        }
        m_beacons.push_back(BeaconEnd(location));
        m_beaconLocations.push_back(i);
    }
}

PathView::Outcome PathView::ShowGrids(std::string_view grid1, std::string_view grid2,
                                      std::optional<LatLon> grid1Position) {
    const TypedGrid typed1 = ReadTypedGrid(grid1);
    const TypedGrid typed2 = ReadTypedGrid(grid2);
    m_grid1Position = std::nullopt;
    if (typed1.valid) {
        m_grid1Position = grid1Position ? *grid1Position : GridToLatLon(typed1.grid);
    }
    m_grid2Position = typed2.valid ? std::optional(GridToLatLon(typed2.grid)) : std::nullopt;

    Outcome outcome = Outcome::kShown;
    if (!typed1.complete) {
        outcome = Outcome::kGrid1Unfinished;
    } else if (!typed1.valid) {
        outcome = Outcome::kGrid1Refused;
    } else if (typed2.complete && !typed2.valid) {
        outcome = Outcome::kGrid2Refused;
    } else {
        PathEnd from{typed1.grid, m_grid1Position};
        if (!m_from || !SameEnd(*m_from, from)) {
            m_beaconRowsCurrent = false;
        }
        m_from = std::move(from);
        m_to = typed2.valid ? std::optional(PathEnd{typed2.grid, m_grid2Position}) : std::nullopt;
        ComputeRows();
    }
    m_listeners.Notify(outcome == Outcome::kShown ? PathViewChange::kRows
                                                  : PathViewChange::kPositions);
    return outcome;
}

void PathView::ClearRows() {
    m_from.reset();
    m_to.reset();
    m_rows.clear();
    m_beaconRowsCurrent = false;
    m_listeners.Notify(PathViewChange::kRows);
}

void PathView::ComputeRows() {
    if (m_locations.empty()) {
        m_rows.clear();
        m_beaconRowsCurrent = false;
        return;
    }
    if (!m_beaconRowsCurrent) {
        m_rows.clear();
        m_rows.reserve(m_beacons.size() + 1);
        for (std::size_t i = 0; i < m_beacons.size(); ++i) {
            m_rows.push_back({PathRowKind::kBeacon, m_beaconLocations[i], *m_from, m_beacons[i],
                              PathBetween(*m_from, m_beacons[i])});
        }
        m_beaconRowsCurrent = true;
    } else if (!m_rows.empty() && m_rows.front().kind == PathRowKind::kGrid2) {
        m_rows.erase(m_rows.begin());
    }
    if (m_to) {
        m_rows.insert(m_rows.begin(),
                      {PathRowKind::kGrid2, 0, *m_from, *m_to, PathBetween(*m_from, *m_to)});
    }
}

}  // namespace tolvane
