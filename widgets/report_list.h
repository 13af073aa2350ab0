// SPDX-License-Identifier: GPL-3.0-or-later
// A list view in report mode: columns with headings and pixel widths, rows of
// texts. Rows are replaced in bulk, so refilling a thousand rows at every
// keystroke stays cheap. The rows come from the view's own model, or from a
// model the dialog hands it; rows are selected whole.
#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QStringList>
#include <QTreeView>

namespace tolvane {

class ReportListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void InsertColumn(int column, const QString& heading);
    void DeleteAllItems();
    // Replaces every row; each row holds one text per column.
    void SetRows(std::vector<QStringList> rows);
    QString ItemText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headings;
    std::vector<QStringList> m_rows;
};

class ReportListView : public QTreeView {
    Q_OBJECT
public:
    explicit ReportListView(QWidget* parent = nullptr);

    // Shows `rows` instead of the view's own rows; the view does not own it.
    // Its columns are then the model's: InsertColumn names and sizes them.
    void UseModel(QAbstractItemModel* rows);

    // Left-aligned column of `width` pixels.
    void InsertColumn(int column, const QString& heading, int width);
    void DeleteAllItems() { m_model.DeleteAllItems(); }
    void SetRows(std::vector<QStringList> rows) { m_model.SetRows(std::move(rows)); }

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

signals:
    // A right-click (the list has already selected the row under the mouse)
    // or, with `byMouse` false, the context-menu key. `position` is where
    // the click was, in global coordinates.
    void ContextMenuRequested(QPoint position, bool byMouse);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ReportListModel m_model;
};

}  // namespace tolvane
