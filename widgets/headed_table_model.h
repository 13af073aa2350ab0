// SPDX-License-Identifier: GPL-3.0-or-later
// A table model whose column headings are set from outside, as a report
// list names its columns (ReportListView::InsertColumn): the models that
// windows hand to their lists derive from it and supply only their cells.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace tolvane {

class HeadedTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Left-aligned headings, one per column the model has.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role) override;

private:
    QStringList m_headings;
};

}  // namespace tolvane
