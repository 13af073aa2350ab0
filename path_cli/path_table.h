// SPDX-License-Identifier: GPL-3.0-or-later
// The rows tolvane-path prints, in its three formats: aligned text with the
// window's two decimals, CSV and JSON with three. Columns: from, to,
// bearing, reverse, miles, km, and the long path's bearing and km. A row
// without a path shows zeros, as the window does; one without a long path
// shows "-" (text), an empty field (CSV) or null (JSON) there.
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
    std::optional<PathResult> path;
    std::optional<PathResult> longPath;
};

// The CSV header line, "from,to,bearing,...\n".
void AppendCsvHeader(std::string& out);
void AppendCsvRow(std::string& out, const TableRow& row);

// The whole table, header included (none for JSON, which is one array).
std::string FormatTable(const std::vector<TableRow>& rows, PathFormat format);

}  // namespace tolvane
