// SPDX-License-Identifier: GPL-3.0-or-later
// The saved locations' rows (locations/location_rows.h) as a Qt model, for
// the main window's Select box and the Locations Setup list.
#pragma once

#include <optional>

#include "locations/location_rows.h"
#include "locations/saved_locations.h"
#include "widgets/headed_table_model.h"

namespace tolvane {

class LocationListModel : public HeadedTableModel {
    Q_OBJECT
public:
    // Rows of its own, which follow every change to the owner's list by
    // themselves.
    LocationListModel(const SavedLocations& locations, LocationRows::Kind kind,
                      QObject* parent = nullptr);
    // Shows `rows`, kept by another (which must outlive the model): Refresh
    // once they have been read afresh.
    explicit LocationListModel(const LocationRows& rows, QObject* parent = nullptr);

    // The record a row stands for; -1 for no row.
    int LocationOfRow(int row) const { return m_rows.LocationOfRow(row); }
    // The row of a record; -1 when this model does not show it.
    int RowOfLocation(int location) const { return m_rows.RowOfLocation(location); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Reads the list afresh (rows of its own) and rebuilds every view of the
    // model.
    void Refresh();

private:
    std::optional<LocationRows> m_ownRows;
    const LocationRows& m_rows;
    SavedLocations::Listeners::Subscription m_subscription;
};

}  // namespace tolvane
