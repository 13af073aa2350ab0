// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/location_list_model.h"

#include <cmath>

#include "locations/number_text.h"
#include "locations/saved_locations.h"
#include "widgets/text_codec.h"

namespace tolvane {

namespace {

constexpr int kSetupColumns = 5;

// A coordinate as the Setup list shows it: its absolute value, and the
// suffix when it is below 0 (south, east).
QString Coordinate(double value, const char* negativeSuffix) {
    std::string text;
    AppendCoordinate(text, std::fabs(value));
    if (value < 0) {
        text += negativeSuffix;
    }
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

}  // namespace

LocationListModel::LocationListModel(const SavedLocations& locations, Rows rows, QObject* parent)
    : HeadedTableModel(parent), m_locations(locations), m_rows(rows) {
    Refresh();
    // A change of the current location alone changes no row.
    m_subscription = m_locations.Listen([this](LocationsChange change) {
        if (change == LocationsChange::List) {
            Refresh();
        }
    });
}

void LocationListModel::Refresh() {
    beginResetModel();
    m_homePositions.clear();
    if (m_rows == Rows::HomePositions) {
        for (std::size_t i = 0; i < m_locations.size(); ++i) {
            if (!m_locations.at(i).m_bBeacon) {
                m_homePositions.push_back(int(i));
            }
        }
    }
    endResetModel();
}

int LocationListModel::LocationOfRow(int row) const {
    if (row < 0 || row >= rowCount()) {
        return -1;
    }
    return m_rows == Rows::HomePositions ? m_homePositions[std::size_t(row)] : row;
}

int LocationListModel::RowOfLocation(int location) const {
    if (location < 0 || std::size_t(location) >= m_locations.size()) {
        return -1;
    }
    if (m_rows == Rows::AllLocations) {
        return location;
    }
    // The home positions are in file order, so the row is found by halving.
    const auto found = std::lower_bound(m_homePositions.begin(), m_homePositions.end(), location);
    if (found == m_homePositions.end() || *found != location) {
        return -1;
    }
    return int(found - m_homePositions.begin());
}

int LocationListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return m_rows == Rows::HomePositions ? int(m_homePositions.size()) : int(m_locations.size());
}

int LocationListModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return m_rows == Rows::HomePositions ? 1 : kSetupColumns;
}

QString LocationListModel::CellText(int location, int column) const {
    const CLocation& record = m_locations.at(std::size_t(location));
    if (m_rows == Rows::HomePositions) {
        return FromAnsi(record.m_strName + ", " + record.m_strGrid);
    }
    switch (column) {
        case 0:
            return FromAnsi(record.m_strName);
        case 1:
            return record.m_bBeacon ? QStringLiteral("Yes") : QStringLiteral("No");
        case 2:
            return FromAnsi(record.m_strGrid);
        case 3:
            return Coordinate(record.m_dLatitude, " S");
        case 4:
            return Coordinate(record.m_dLongitude, " E");
        default:
            return {};
    }
}

QVariant LocationListModel::data(const QModelIndex& index, int role) const {
    const int location = LocationOfRow(index.row());
    if (!index.isValid() || location < 0) {
        return {};
    }
    // An editable combo box asks for the edit role.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return CellText(location, index.column());
    }
    if (role == Qt::UserRole) {
        return location;
    }
    return {};
}

}  // namespace tolvane
