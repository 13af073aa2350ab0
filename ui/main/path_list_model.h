// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of paths as a Qt model for the main window's results list: the
// cells and hover texts of paths/results_table.h.
#pragma once

#include <string>

#include "paths/path_view.h"
#include "widgets/headed_table_model.h"

namespace tolvane {

class PathListModel : public HeadedTableModel {
    Q_OBJECT
public:
    // Follows `paths`, which must outlive the model. `listText`: what the
    // list is for, shown under each row's long path when hovering over it.
    PathListModel(const PathView& paths, std::string listText, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const PathView& m_paths;
    std::string m_listText;
    PathView::Listeners::Subscription m_subscription;
};

}  // namespace tolvane
