// SPDX-License-Identifier: GPL-3.0-or-later
// The rows tolvane-path prints, in its three formats: aligned text with the
// window's two decimals, CSV and JSON with three. Columns: from, to, the
// saved name of the far end, bearing, reverse, the distance (miles and km,
// or the one unit asked for), and the long path's bearing and distance.
//
// A row between two positions without a path (equal grids) shows zeros, as
// the window does. A row to a beacon saved with a broken grid has no
// position to measure: the text shows zeros, as the window does, while CSV
// and JSON leave its figures empty (null), so that no script takes them for
// a real zero. Without a long path, its columns show "-" (text), an empty
// field (CSV) or null (JSON). Bearings are 0 up to 360: one that rounds to
// 360 is shown as 0.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geodesy/path_calc.h"
#include "path_cli/path_options.h"

namespace tolvane {

struct TableRow {
    std::string from;
    std::string to;
    std::string name;        // the far end's saved name; empty when it has none
    bool positioned = true;  // false: an end names no position
    std::optional<PathResult> path;
    std::optional<PathResult> longPath;
    std::string error;  // --batch: why its line gives no figures
};

struct TableStyle {
    PathUnits units = PathUnits::kWindow;
    bool errorColumn = false;  // --batch writes why a line gives no figures
};

// The CSV header line, "from,to,name,bearing,...\n".
void AppendCsvHeader(std::string& out, const TableStyle& style);
void AppendCsvRow(std::string& out, const TableRow& row, const TableStyle& style);

// The whole table, header included (none for JSON, which is one array).
std::string FormatTable(const std::vector<TableRow>& rows, PathFormat format,
                        const TableStyle& style);

}  // namespace tolvane
