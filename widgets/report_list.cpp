// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/report_list.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace tolvane {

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

void ReportListView::UseModel(QAbstractItemModel* rows) {
    setModel(rows);
}

void ReportListView::InsertColumn(int column, const QString& heading, int width) {
    if (model() == &m_model) {
        m_model.InsertColumn(column, heading);
    } else {
        model()->setHeaderData(column, Qt::Horizontal, heading);
    }
    header()->resizeSection(column, width);
}

int ReportListView::ItemCount() const {
    return model()->rowCount();
}

QString ReportListView::ItemText(int row, int column) const {
    return model()->data(model()->index(row, column), Qt::DisplayRole).toString();
}

QString ReportListView::ColumnHeading(int column) const {
    return model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

void ReportListView::AllowSeveralSelected() {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

int ReportListView::FirstSelectedRow() const {
    int first = -1;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        if (first < 0 || index.row() < first) {
            first = index.row();
        }
    }
    return first;
}

void ReportListView::SelectOnly(int row) {
    selectionModel()->clearSelection();
    if (row < 0 || row >= ItemCount()) {
        return;
    }
    selectionModel()->select(model()->index(row, 0),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    scrollTo(model()->index(row, 0));
}

QRect ReportListView::RowScreenRect(int row) const {
    QRect rect = visualRect(model()->index(row, 0));
    rect.setLeft(0);
    rect.setRight(viewport()->width() - 1);
    return QRect(viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

void ReportListView::contextMenuEvent(QContextMenuEvent* event) {
    emit ContextMenuRequested(event->globalPos(), event->reason() == QContextMenuEvent::Mouse);
    event->accept();
}

}  // namespace tolvane
