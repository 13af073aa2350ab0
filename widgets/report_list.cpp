// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/report_list.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include "widgets/accessibility.h"

namespace tolvane {

namespace {

// A cell of one line of text, drawn with one text layout. The style's own
// item drawing lays each text out three times (to size it, to elide it, to
// draw it), which was most of the time a keystroke takes to repaint the
// results list. Background, selection and focus are still the style's.
class OneLineCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget* widget = cell.widget;
        const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        const QString text = cell.text;
        cell.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        if (text.isEmpty()) {
            return;
        }

        // The margins the style keeps round an item's text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = cell.rect.adjusted(margin, 0, -margin, 0);
        const bool enabled = (cell.state & QStyle::State_Enabled) != 0;
        const QPalette::ColorGroup group = !enabled ? QPalette::Disabled
                                           : (cell.state & QStyle::State_Active) != 0
                                               ? QPalette::Normal
                                               : QPalette::Inactive;
        const bool selected = (cell.state & QStyle::State_Selected) != 0;
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(
            cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetrics metrics(cell.font);
        const QString shown = metrics.horizontalAdvance(text) <= textRect.width()
                                  ? text
                                  : metrics.elidedText(text, cell.textElideMode, textRect.width());
        painter->drawText(textRect, int(cell.displayAlignment) | Qt::TextSingleLine, shown);
        painter->restore();
    }
};

}  // namespace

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
    setItemDelegate(new OneLineCellDelegate(this));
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
    WatchRows();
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

void ReportListView::AnnounceChanges() {
    m_announceChanges = true;
    WatchRows();
}

void ReportListView::WatchRows() {
    for (const QMetaObject::Connection& watch : m_rowWatches) {
        disconnect(watch);
    }
    m_rowWatches.clear();
    if (!m_announceChanges) {
        return;
    }
    const QAbstractItemModel* rows = model();
    const auto changed = [this] { ScheduleAnnouncement(); };
    m_rowWatches = {
        connect(rows, &QAbstractItemModel::modelReset, this, changed),
        connect(rows, &QAbstractItemModel::rowsInserted, this, changed),
        connect(rows, &QAbstractItemModel::rowsRemoved, this, changed),
        connect(rows, &QAbstractItemModel::dataChanged, this, changed),
        connect(rows, &QAbstractItemModel::layoutChanged, this, changed),
    };
}

// A refill may reset the rows and then add them: the screen reader hears the
// outcome once, when the program is done with the change.
void ReportListView::ScheduleAnnouncement() {
    if (m_announcementPending) {
        return;
    }
    m_announcementPending = true;
    QTimer::singleShot(0, this, [this] {
        m_announcementPending = false;
        AnnounceToScreenReader(this, RowsSummary());
    });
}

QString ReportListView::RowsSummary() const {
    const int rows = ItemCount();
    QString summary = accessibleName();
    if (rows == 0) {
        return summary + QStringLiteral(": no rows");
    }
    summary += rows == 1 ? QStringLiteral(", 1 row: ") : QStringLiteral(", %1 rows: ").arg(rows);
    QStringList cells;
    for (int column = 0; column < model()->columnCount(); ++column) {
        const QString text = ItemText(0, column);
        if (!text.isEmpty()) {
            cells.append(ColumnHeading(column) + QLatin1Char(' ') + text);
        }
    }
    return summary + cells.join(QStringLiteral(", "));
}

void ReportListView::focusInEvent(QFocusEvent* event) {
    // Reached by the keyboard, the list always has a row to read out: its
    // first, when none is current (a refill leaves none).
    if (!currentIndex().isValid() && ItemCount() > 0 && event->reason() != Qt::MouseFocusReason) {
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    }
    QTreeView::focusInEvent(event);
}

void ReportListView::contextMenuEvent(QContextMenuEvent* event) {
    emit ContextMenuRequested(event->globalPos(), event->reason() == QContextMenuEvent::Mouse);
    event->accept();
}

}  // namespace tolvane
