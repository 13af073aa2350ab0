// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/location_list_model.h"

#include "widgets/text_codec.h"

namespace tolvane {

LocationListModel::LocationListModel(const SavedLocations& locations, LocationRows::Kind kind,
                                     QObject* parent)
    : HeadedTableModel(parent), m_ownRows(std::in_place, locations, kind), m_rows(*m_ownRows) {
    // A change of the current location alone changes no row.
    m_subscription = locations.Listen([this](LocationsChange change) {
        if (change == LocationsChange::kList) {
            Refresh();
        }
    });
}

LocationListModel::LocationListModel(const LocationRows& rows, QObject* parent)
    : HeadedTableModel(parent), m_rows(rows) {}

void LocationListModel::Refresh() {
    beginResetModel();
    if (m_ownRows) {
        m_ownRows->Refresh();
    }
    endResetModel();
}

int LocationListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows.RowCount();
}

int LocationListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows.ColumnCount();
}

QVariant LocationListModel::data(const QModelIndex& index, int role) const {
    const int location = m_rows.LocationOfRow(index.row());
    if (!index.isValid() || location < 0) {
        return {};
    }
    // An editable combo box asks for the edit role.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return FromAnsi(m_rows.CellText(index.row(), index.column()));
    }
    if (role == Qt::UserRole) {
        return location;
    }
    return {};
}

}  // namespace tolvane
