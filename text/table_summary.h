// SPDX-License-Identifier: GPL-3.0-or-later
// The sentence a screen reader hears for a list: its name, how many rows it
// has, and the first row's cells, each after its column's heading.
#pragma once

#include <string>
#include <vector>

namespace tolvane {

struct HeadedCell {
    std::string heading;
    std::string text;
};

// "Bearings and distances, 3 rows: From FN31pr, To JN58TD, Bearing 47.28,
// ..."; a cell without text is left out; "Name: no rows" for an empty list.
// Texts are UTF-8.
std::string TableSummary(const std::string& name, int rows,
                         const std::vector<HeadedCell>& firstRow);

}  // namespace tolvane
