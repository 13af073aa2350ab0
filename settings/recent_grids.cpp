// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/recent_grids.h"

#include <algorithm>

namespace tolvane {

// Trims, looks for a duplicate and adds, in that order; what the trim drops before an early return
// stays stored until a later add.
RecentGrids::Saved RecentGrids::Save(const std::string& grid) {
    if (grid.empty()) {
        return {};
    }
    while (m_grids.size() > kKeptBehindNewGrid) {
        m_grids.pop_back();
    }
    if (std::find(m_grids.begin(), m_grids.end(), grid) != m_grids.end()) {
        return {};
    }
    m_grids.push_front(grid);
    return {true, m_settings.SaveMruList(m_grids)};
}

}  // namespace tolvane
