// SPDX-License-Identifier: GPL-3.0-or-later
// The saved locations' rows (locations/location_rows.h) as a Qt model, for
// the main window's Select box and the Locations Setup list. The model
// follows every change to the owner's list by itself.
#pragma once

#include "locations/location_rows.h"
#include "locations/saved_locations.h"
#include "widgets/headed_table_model.h"

namespace tolvane {

class LocationListModel : public HeadedTableModel {
    Q_OBJECT
public:
    LocationListModel(const SavedLocations& locations, LocationRows::Kind kind,
                      QObject* parent = nullptr);

    // The record a row stands for; -1 for no row.
    int LocationOfRow(int row) const { return m_rows.LocationOfRow(row); }
    // The row of a record; -1 when this model does not show it.
    int RowOfLocation(int location) const { return m_rows.RowOfLocation(location); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Reads the list afresh: every view of the model is rebuilt. Called by
    // itself after each change; public for whoever must force it.
    void Refresh();

private:
    LocationRows m_rows;
    SavedLocations::Listeners::Subscription m_subscription;
};

}  // namespace tolvane
