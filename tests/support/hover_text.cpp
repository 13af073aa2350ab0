// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/hover_text.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHelpEvent>
#include <QTextDocumentFragment>
#include <QToolTip>

namespace tolvane {

QString HoverText(QWidget* control) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("QTipLabel")) {
            window->hide();  // the last tip, at once
        }
    }
    QWidget* target = control;
    if (auto* scrolling = qobject_cast<QAbstractScrollArea*>(control)) {
        target = scrolling->viewport();
    }
    QHelpEvent event(QEvent::ToolTip, QPoint(3, 3), target->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(target, &event);
    if (!QToolTip::isVisible()) {
        return QString();
    }
    return Qt::mightBeRichText(QToolTip::text())
               ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText().trimmed()
               : QToolTip::text();
}

}  // namespace tolvane
