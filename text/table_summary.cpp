// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/table_summary.h"

#include "text/number_text.h"

namespace tolvane {

std::string TableSummary(const std::string& name, int rows,
                         const std::vector<HeadedCell>& firstRow) {
    std::string summary = name;
    if (rows == 0) {
        return summary + ": no rows";
    }
    if (rows == 1) {
        summary += ", 1 row: ";
    } else {
        summary += ", ";
        AppendInteger(summary, rows);
        summary += " rows: ";
    }
    bool first = true;
    for (const HeadedCell& cell : firstRow) {
        if (cell.text.empty()) {
            continue;
        }
        if (!first) {
            summary += ", ";
        }
        summary += cell.heading + ' ' + cell.text;
        first = false;
    }
    return summary;
}

}  // namespace tolvane
