// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of paths as the main window's results list shows them, the same
// in every front end: six columns (From, To, Bearing, Reverse, Miles, kM),
// a beacon's To marked "(B)", numbers with two decimals and "." whatever the
// locale, and the hover text of a row. Cells are the program's 8-bit
// strings, made when a list asks for them, so only the rows on screen are
// ever formatted.
#pragma once

#include <iterator>
#include <string>

#include "paths/path_row.h"
#include "resources/dialog_template.h"

namespace tolvane {

// The results list's columns.
inline constexpr ListColumn kResultsColumns[] = {
    {"From", 60}, {"To", 70}, {"Bearing", 60}, {"Reverse", 52}, {"Miles", 60}, {"kM", 60},
};
inline constexpr int kResultsColumnCount = int(std::size(kResultsColumns));

// The text of a cell; empty for a column that does not exist. A row without
// a path shows zeros.
std::string ResultCellText(const PathRow& row, int column);

// A row's long path as one line: "Long path: bearing 232.64, reverse
// 117.68, 20926.81 miles, 33678.14 kM", or why it has none.
std::string LongPathText(const PathRow& row);

// What hovering over a row shows: its long path first, then, after an empty
// line, `listText`, what the list is for.
std::string RowHoverText(const PathRow& row, const std::string& listText);

}  // namespace tolvane
