// SPDX-License-Identifier: GPL-3.0-or-later
// The saved locations as a Qt model, for every view that lists them: the main
// window's Select box shows the home positions (no beacons) as "name, grid",
// the Locations Setup list shows every record in five columns. Which record a
// row stands for is known here and nowhere else.
//
// The model reads the owner's list when asked; after every change to the list
// the changer calls Refresh().
#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QStringList>

namespace tolvane {

class SavedLocations;

class LocationListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Rows {
        HomePositions,  // one column, "name, grid"; beacons left out
        AllLocations,   // Name, Beacon, Grid, Latitude, Longitude
    };

    LocationListModel(const SavedLocations& locations, Rows rows, QObject* parent = nullptr);

    // Reads the list afresh: every view of the model is rebuilt.
    void Refresh();

    // The record a row stands for; -1 for no row.
    int LocationOfRow(int row) const;
    // The row of a record; -1 when this model does not show it.
    int RowOfLocation(int location) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role) override;

private:
    QString CellText(int location, int column) const;

    const SavedLocations& m_locations;
    Rows m_rows;
    std::vector<int> m_homePositions;  // HomePositions: the record of each row
    QStringList m_headings;
};

}  // namespace tolvane
