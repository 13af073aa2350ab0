// A list view in report mode: columns with headings and pixel widths, rows of
// texts. Rows are replaced in bulk, so refilling a thousand rows at every
// keystroke stays cheap.
#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QStringList>
#include <QTreeView>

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

    // Left-aligned column of `width` pixels.
    void InsertColumn(int column, const QString& heading, int width);
    void DeleteAllItems() { m_model.DeleteAllItems(); }
    void SetRows(std::vector<QStringList> rows) { m_model.SetRows(std::move(rows)); }

    int ItemCount() const { return m_model.rowCount(); }
    QString ItemText(int row, int column) const { return m_model.ItemText(row, column); }
    QString ColumnHeading(int column) const;

private:
    ReportListModel m_model;
};
