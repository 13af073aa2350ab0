// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/path_list_model.h"

#include "locations/number_text.h"
#include "widgets/text_codec.h"

namespace tolvane {

namespace {

enum Column { kFrom, kTo, kBearing, kReverse, kMiles, kKm, kColumns };

// A result cell: two decimals, "." whatever the locale.
QString TwoDecimals(double value) {
    std::string text;
    AppendFixed(text, value, 2);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString CellText(const PathRow& row, int column) {
    const PathResult path = row.path.value_or(PathResult{});
    switch (column) {
        case kFrom:
            return FromAnsi(row.from.grid);
        case kTo:
            return FromAnsi(row.kind == PathRowKind::Beacon ? row.to.grid + " (B)" : row.to.grid);
        case kBearing:
            return TwoDecimals(path.bearing);
        case kReverse:
            return TwoDecimals(path.reverse);
        case kMiles:
            return TwoDecimals(path.miles);
        case kKm:
            return TwoDecimals(path.km);
        default:
            return {};
    }
}

}  // namespace

PathListModel::PathListModel(const PathView& paths, QObject* parent)
    : HeadedTableModel(parent), m_paths(paths) {
    // The rows are replaced whole at every change: one reset, and the list
    // asks again for the cells it shows.
    m_subscription = m_paths.Listen([this](PathViewChange change) {
        if (change == PathViewChange::Rows) {
            beginResetModel();
            endResetModel();
        }
    });
}

int PathListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_paths.Rows().size());
}

int PathListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant PathListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) {
        return {};
    }
    return CellText(m_paths.Rows()[std::size_t(index.row())], index.column());
}

}  // namespace tolvane
