// SPDX-License-Identifier: GPL-3.0-or-later
// A list view in report mode: columns with headings and pixel widths, rows of
// texts from the model the dialog hands it (a HeadedTableModel), formatted
// only for the rows on screen; rows are selected whole.
#pragma once

#include <vector>

#include <QTreeView>

namespace tolvane {

class ReportListView : public QTreeView {
    Q_OBJECT
public:
    explicit ReportListView(QWidget* parent = nullptr);

    // Shows `rows`; the view does not own it. Its columns are the model's:
    // InsertColumn names and sizes them.
    void UseModel(QAbstractItemModel* rows);

    // Left-aligned column of `width` pixels.
    void InsertColumn(int column, const QString& heading, int width);

    int ItemCount() const;
    QString ItemText(int row, int column) const;
    QString ColumnHeading(int column) const;

    // Several rows can be selected at once (Ctrl+click, Shift+click).
    void AllowSeveralSelected();
    // The selected row with the lowest position; -1 when none is selected.
    int FirstSelectedRow() const;
    // Selects exactly this row (none for -1), without moving the focus mark.
    void SelectOnly(int row);
    // Where a row is on the screen: its rectangle in global coordinates.
    QRect RowScreenRect(int row) const;

    // From now on a screen reader hears every change of the rows, wherever
    // the focus is in the window (AnnounceToScreenReader): RowsSummary().
    void AnnounceChanges();
    // The list's accessible name, how many rows it has, and the first row's
    // cells, each after its column's heading: "Bearings and distances, 3 rows:
    // From FN31pr, To JN58TD, Bearing 47.28, ...".
    QString RowsSummary() const;

signals:
    // A right-click (the list has already selected the row under the mouse)
    // or, with `byMouse` false, the context-menu key. `position` is where
    // the click was, in global coordinates.
    void ContextMenuRequested(QPoint position, bool byMouse);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void WatchRows();
    void ScheduleAnnouncement();

    bool m_announceChanges = false;
    bool m_announcementPending = false;
    std::vector<QMetaObject::Connection> m_rowWatches;
};

}  // namespace tolvane
