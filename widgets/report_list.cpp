// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/report_list.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include "text/table_summary.h"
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

ReportListView::ReportListView(QWidget* parent) : QTreeView(parent) {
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
    model()->setHeaderData(column, Qt::Horizontal, heading);
    header()->resizeSection(column, width);
}

int ReportListView::ItemCount() const {
    return model() != nullptr ? model()->rowCount() : 0;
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
    // Until the dialog hands it its model the view has none to watch.
    if (!m_announceChanges || model() == nullptr) {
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
    std::vector<HeadedCell> firstRow;
    for (int column = 0; ItemCount() > 0 && column < model()->columnCount(); ++column) {
        firstRow.push_back(
            {ColumnHeading(column).toStdString(), ItemText(0, column).toStdString()});
    }
    return QString::fromStdString(
        TableSummary(accessibleName().toStdString(), ItemCount(), firstRow));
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
