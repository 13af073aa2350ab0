// SPDX-License-Identifier: GPL-3.0-or-later
#include "paths/path_row.h"

#include <utility>

namespace tolvane {

PathEnd BeaconEnd(const CLocation& beacon) {
    if (std::optional<std::string> grid = CompleteGrid(beacon.m_strGrid)) {
        const LatLon centre = GridToLatLon(*grid);
        return {std::move(*grid), centre};
    }
    return {beacon.m_strGrid, std::nullopt};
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

LongPath LongPathBetween(const PathEnd& from, const PathEnd& to,
                         const std::optional<PathResult>& path) {
    if (!from.position || !to.position) {
        return {std::nullopt, NoLongPath::kNotPositions};
    }
    if (!path) {
        return {std::nullopt, NoLongPath::kCoinciding};
    }
    return SolveLongPath(*from.position, *to.position, *path);
}

LongPath LongPathOf(const PathRow& row) {
    return LongPathBetween(row.from, row.to, row.path);
}

}  // namespace tolvane
