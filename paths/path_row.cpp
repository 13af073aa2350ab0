// SPDX-License-Identifier: GPL-3.0-or-later
#include "paths/path_row.h"

#include <utility>

namespace tolvane {

PathEnd BeaconEnd(const CLocation& beacon) {
    PathEnd end;
    std::string grid = beacon.m_strGrid;
    if (ValidateGrid(grid)) {
        end.grid = std::move(grid);
        end.position = GridToLatLon(end.grid);
    } else {
        end.grid = beacon.m_strGrid;
    }
    return end;
}

bool SameGrid(const PathEnd& from, const PathEnd& to) {
    return !from.grid.empty() && from.grid == to.grid;
}

std::optional<PathResult> PathBetween(const PathEnd& from, const PathEnd& to) {
    if (!from.position || !to.position || SameGrid(from, to)) {
        return std::nullopt;
    }
    return SolvePath(*from.position, *to.position);
}

LongPath LongPathOf(const PathRow& row) {
    if (!row.from.position || !row.to.position) {
        return {std::nullopt, NoLongPath::kNotPositions};
    }
    if (!row.path) {
        return {std::nullopt, NoLongPath::kCoinciding};
    }
    return SolveLongPath(*row.from.position, *row.to.position, *row.path);
}

}  // namespace tolvane
