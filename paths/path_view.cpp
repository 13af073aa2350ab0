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
        if (change != LocationsChange::List) {
            return;
        }
        DecodeBeacons();
        if (m_from) {
            ComputeRows();
            m_listeners.Notify(PathViewChange::Rows);
        }
    });
}

void PathView::DecodeBeacons() {
    m_beacons.clear();
    m_beaconLocations.clear();
    for (std::size_t i = 0; i < m_locations.size(); ++i) {
        const CLocation& location = m_locations.at(i);
        if (!location.m_bBeacon) {
            continue;
        }
        // A beacon's row shows its grid in normal form when it is a grid
        // square, and as stored when it is not (its figures are then 0).
        PathEnd end;
        std::string grid = location.m_strGrid;
        if (ValidateGrid(grid)) {
            end.grid = std::move(grid);
            end.position = GridToLatLon(end.grid);
        } else {
            end.grid = location.m_strGrid;
        }
        m_beacons.push_back(std::move(end));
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

    Outcome outcome = Outcome::Shown;
    if (!typed1.complete) {
        outcome = Outcome::Grid1Unfinished;
    } else if (!typed1.valid) {
        outcome = Outcome::Grid1Refused;
    } else if (typed2.complete && !typed2.valid) {
        outcome = Outcome::Grid2Refused;
    } else {
        m_from = PathEnd{typed1.grid, m_grid1Position};
        m_to = typed2.valid ? std::optional(PathEnd{typed2.grid, m_grid2Position}) : std::nullopt;
        ComputeRows();
    }
    m_listeners.Notify(outcome == Outcome::Shown ? PathViewChange::Rows
                                                 : PathViewChange::Positions);
    return outcome;
}

void PathView::ClearRows() {
    m_from.reset();
    m_to.reset();
    m_rows.clear();
    m_listeners.Notify(PathViewChange::Rows);
}

void PathView::ComputeRows() {
    m_rows.clear();
    if (m_locations.empty()) {
        return;
    }
    m_rows.reserve(m_beacons.size() + 1);
    if (m_to) {
        m_rows.push_back({PathRowKind::Grid2, 0, *m_from, *m_to, PathBetween(*m_from, *m_to)});
    }
    for (std::size_t i = 0; i < m_beacons.size(); ++i) {
        m_rows.push_back({PathRowKind::Beacon, m_beaconLocations[i], *m_from, m_beacons[i],
                          PathBetween(*m_from, m_beacons[i])});
    }
}

}  // namespace tolvane
