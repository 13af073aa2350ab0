// SPDX-License-Identifier: GPL-3.0-or-later
#include "paths/results_table.h"

#include "text/number_text.h"

namespace tolvane {

namespace {

enum Column { kFrom, kTo, kBearing, kReverse, kMiles, kKm };

constexpr int kResultDecimals = 2;

std::string TwoDecimals(double value) {
    std::string text;
    AppendFixed(text, value, kResultDecimals);
    return text;
}

// A bearing that rounds up to 360 is north, 0.00, as tolvane-path writes it.
std::string TwoDecimalBearing(double degrees) {
    std::string text;
    AppendBearing(text, degrees, kResultDecimals);
    return text;
}

}  // namespace

std::string ResultCellText(const PathRow& row, int column) {
    const PathResult path = row.path.value_or(PathResult{});
    switch (column) {
        case kFrom:
            return row.from.grid;
        case kTo:
            return row.kind == PathRowKind::kBeacon ? row.to.grid + std::string(kBeaconMark)
                                                    : row.to.grid;
        case kBearing:
            return TwoDecimalBearing(path.bearing);
        case kReverse:
            return TwoDecimalBearing(path.reverse);
        case kMiles:
            return TwoDecimals(path.miles);
        case kKm:
            return TwoDecimals(path.km);
        default:
            return {};
    }
}

std::string LongPathText(const PathRow& row) {
    const LongPath longPath = LongPathOf(row);
    std::string text = "Long path: ";
    if (!longPath.path) {
        text += "none, ";
        text += DescribeNoLongPath(longPath.why);
        return text;
    }
    text += "bearing " + TwoDecimalBearing(longPath.path->bearing);
    text += ", reverse " + TwoDecimalBearing(longPath.path->reverse);
    text += ", " + TwoDecimals(longPath.path->miles) + " miles";
    text += ", " + TwoDecimals(longPath.path->km) + " kM";
    return text;
}

std::string RowHoverText(const PathRow& row, const std::string& listText) {
    return LongPathText(row) + "\n\n" + listText;
}

}  // namespace tolvane
