// SPDX-License-Identifier: GPL-3.0-or-later
// The saved locations as the windows list them: the main window's Select box
// shows the home positions (no beacons) as "name, grid"; the Locations Setup
// list shows every record in five columns. Which record a row stands for is
// known here and nowhere else. Cells are the program's 8-bit strings.
#pragma once

#include <string>
#include <vector>

#include "locations/saved_locations.h"
#include "resources/dialog_template.h"

namespace tolvane {

// The Setup list's columns.
inline constexpr ListColumn kLocationColumns[] = {
    {"Name", 80}, {"Beacon", 50}, {"Grid", 60}, {"Latitude", 60}, {"Longitude", 60},
};

class LocationRows {
public:
    enum class Kind {
        kHomePositions,  // one column, "name, grid"; beacons left out
        kAllLocations,   // Name, Beacon, Grid, Latitude, Longitude
    };

    // Reads `locations`, which must outlive the rows; Refresh after each
    // change of its list.
    LocationRows(const SavedLocations& locations, Kind kind);

    // Reads the list afresh.
    void Refresh();

    int RowCount() const;
    int ColumnCount() const;
    // The record a row stands for; -1 for no row.
    int LocationOfRow(int row) const;
    // The row of a record; -1 when these rows do not show it.
    int RowOfLocation(int location) const;
    // Latitudes south and longitudes east carry " S" and " E"; empty for a
    // cell that does not exist.
    std::string CellText(int row, int column) const;

private:
    const SavedLocations& m_locations;
    Kind m_kind;
    std::vector<int> m_homePositions;  // HomePositions: the record of each row
};

}  // namespace tolvane
