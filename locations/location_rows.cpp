// SPDX-License-Identifier: GPL-3.0-or-later
#include "locations/location_rows.h"

#include <algorithm>
#include <iterator>

#include "text/coordinate_text.h"

namespace tolvane {

LocationRows::LocationRows(const SavedLocations& locations, Kind kind)
    : m_locations(locations), m_kind(kind) {
    Refresh();
}

void LocationRows::Refresh() {
    m_homePositions.clear();
    if (m_kind != Kind::kHomePositions) {
        return;
    }
    for (std::size_t i = 0; i < m_locations.size(); ++i) {
        if (!m_locations.at(i).m_bBeacon) {
            m_homePositions.push_back(int(i));
        }
    }
}

int LocationRows::RowCount() const {
    return m_kind == Kind::kHomePositions ? int(m_homePositions.size()) : int(m_locations.size());
}

int LocationRows::ColumnCount() const {
    return m_kind == Kind::kHomePositions ? 1 : int(std::size(kLocationColumns));
}

int LocationRows::LocationOfRow(int row) const {
    if (row < 0 || row >= RowCount()) {
        return -1;
    }
    const int location = m_kind == Kind::kHomePositions ? m_homePositions[std::size_t(row)] : row;
    // Rows not yet read afresh after a record went never name one past the end.
    return std::size_t(location) < m_locations.size() ? location : -1;
}

int LocationRows::RowOfLocation(int location) const {
    if (location < 0 || std::size_t(location) >= m_locations.size()) {
        return -1;
    }
    if (m_kind == Kind::kAllLocations) {
        return location;
    }
    // The home positions are in file order, so the row is found by halving.
    const auto found = std::lower_bound(m_homePositions.begin(), m_homePositions.end(), location);
    if (found == m_homePositions.end() || *found != location) {
        return -1;
    }
    return int(found - m_homePositions.begin());
}

std::string LocationRows::CellText(int row, int column) const {
    const int location = LocationOfRow(row);
    if (location < 0 || column < 0 || column >= ColumnCount()) {
        return {};
    }
    const CLocation& record = m_locations.at(std::size_t(location));
    if (m_kind == Kind::kHomePositions) {
        return record.m_strName + ", " + record.m_strGrid;
    }
    switch (column) {
        case 0:
            return record.m_strName;
        case 1:
            return record.m_bBeacon ? "Yes" : "No";
        case 2:
            return record.m_strGrid;
        case 3:
            return CoordinateWithLetter(record.m_dLatitude, Axis::kLatitude);
        default:
            return CoordinateWithLetter(record.m_dLongitude, Axis::kLongitude);
    }
}

}  // namespace tolvane
