// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/enter_key_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tolvane {

namespace {

class EnterKeyFilter : public QObject {
public:
    explicit EnterKeyFilter(QWidget* dialog) : QObject(dialog), m_dialog(dialog) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) {
            return false;
        }
        return watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == m_dialog;
    }

private:
    QWidget* m_dialog;
};

}  // namespace

void InstallEnterKeyFilter(QWidget* dialog) {
    // Application-wide, so that the key is caught before any control of the
    // dialog sees it.
    qApp->installEventFilter(new EnterKeyFilter(dialog));
}

}  // namespace tolvane
