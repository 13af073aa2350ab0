// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of paths as the main window's results list shows them: From, To
// (a beacon's marked "(B)"), Bearing, Reverse, Miles and kM with two
// decimals. Texts are made when the list asks for a cell, so only the rows on
// screen are ever formatted.
#pragma once

#include "paths/path_view.h"
#include "widgets/headed_table_model.h"

namespace tolvane {

class PathListModel : public HeadedTableModel {
    Q_OBJECT
public:
    // Follows `paths`, which must outlive the model.
    explicit PathListModel(const PathView& paths, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const PathView& m_paths;
    PathView::Listeners::Subscription m_subscription;
};

}  // namespace tolvane
