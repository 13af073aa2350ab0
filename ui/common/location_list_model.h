// SPDX-License-Identifier: GPL-3.0-or-later
// The saved locations as a Qt model, for every view that lists them: the main
// window's Select box shows the home positions (no beacons) as "name, grid",
// the Locations Setup list shows every record in five columns. Which record a
// row stands for is known here and nowhere else.
//
// The model follows every change to the owner's list by itself.
#pragma once

#include <vector>

#include "locations/saved_locations.h"
#include "widgets/headed_table_model.h"

namespace tolvane {

class LocationListModel : public HeadedTableModel {
    Q_OBJECT
public:
    enum class Rows {
        HomePositions,  // one column, "name, grid"; beacons left out
        AllLocations,   // Name, Beacon, Grid, Latitude, Longitude
    };

    LocationListModel(const SavedLocations& locations, Rows rows, QObject* parent = nullptr);

    // The record a row stands for; -1 for no row.
    int LocationOfRow(int row) const;
    // The row of a record; -1 when this model does not show it.
    int RowOfLocation(int location) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Reads the list afresh: every view of the model is rebuilt. Called by
    // itself after each change; public for whoever must force it.
    void Refresh();

private:
    QString CellText(int location, int column) const;

    const SavedLocations& m_locations;
    Rows m_rows;
    std::vector<int> m_homePositions;  // HomePositions: the record of each row
    SavedLocations::Listeners::Subscription m_subscription;
};

}  // namespace tolvane
