// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/path_list_model.h"

#include <utility>

#include "paths/results_table.h"
#include "widgets/text_codec.h"

namespace tolvane {

PathListModel::PathListModel(const PathView& paths, std::string listText, QObject* parent)
    : HeadedTableModel(parent), m_paths(paths), m_listText(std::move(listText)) {
    // The rows are replaced whole at every change: one reset, and the list
    // asks again for the cells it shows.
    m_subscription = m_paths.Listen([this](PathViewChange change) {
        if (change == PathViewChange::kRows) {
            beginResetModel();
            endResetModel();
        }
    });
}

int PathListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_paths.Rows().size());
}

int PathListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kResultsColumnCount;
}

QVariant PathListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const PathRow& row = m_paths.Rows()[std::size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return FromAnsi(ResultCellText(row, index.column()));
        case Qt::ToolTipRole:
            return FromAnsi(RowHoverText(row, m_listText));
        default:
            return {};
    }
}

}  // namespace tolvane
