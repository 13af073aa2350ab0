// SPDX-License-Identifier: GPL-3.0-or-later
// Finds a dialog's control by the id it was built with.
#pragma once

#include <QWidget>

#include "widgets/dialog_builder.h"

namespace tolvane {

template <class Widget>
Widget* ControlOf(const QWidget* dialog, int id) {
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        if (ControlId(child) == id) {
            return qobject_cast<Widget*>(child);
        }
    }
    return nullptr;
}

}  // namespace tolvane
