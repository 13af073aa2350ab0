#include "platform/report_list.h"

#include <QHeaderView>

void ReportListModel::InsertColumn(int column, const QString& heading) {
    column = std::clamp(column, 0, int(m_headings.size()));
    beginInsertColumns({}, column, column);
    m_headings.insert(column, heading);
    for (QStringList& row : m_rows) {
        if (column <= row.size()) {
            row.insert(column, QString());
        }
    }
    endInsertColumns();
}

void ReportListModel::DeleteAllItems() {
    if (m_rows.empty()) {
        return;
    }
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void ReportListModel::SetRows(std::vector<QStringList> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString ReportListModel::ItemText(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_rows[size_t(row)].size()) {
        return {};
    }
    return m_rows[size_t(row)][column];
}

int ReportListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ReportListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    return ItemText(index.row(), index.column());
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < m_headings.size()) {
        if (role == Qt::DisplayRole) {
            return m_headings[section];
        }
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return {};
}

ReportListView::ReportListView(QWidget* parent) : QTreeView(parent), m_model(this) {
    setModel(&m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTextElideMode(Qt::ElideRight);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ReportListView::InsertColumn(int column, const QString& heading, int width) {
    m_model.InsertColumn(column, heading);
    header()->resizeSection(column, width);
}

QString ReportListView::ColumnHeading(int column) const {
    return m_model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}
