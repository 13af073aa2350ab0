// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/headed_table_model.h"

namespace tolvane {

QVariant HeadedTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headings.size()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return m_headings[section];
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

bool HeadedTableModel::setHeaderData(int section, Qt::Orientation orientation,
                                     const QVariant& value, int role) {
    const bool text = role == Qt::DisplayRole || role == Qt::EditRole;
    if (orientation != Qt::Horizontal || !text || section < 0 || section >= columnCount()) {
        return false;
    }
    while (m_headings.size() <= section) {
        m_headings.append(QString());
    }
    m_headings[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

}  // namespace tolvane
