// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tolvane {

namespace {

QRect ToQRect(const WindowRect& rect) {
    // Qt rectangles hold their last pixel; ours end one past it. The edges
    // are taken as 64-bit so that no stored value can overflow the width.
    const qint64 width = qint64(rect.right) - rect.left;
    const qint64 height = qint64(rect.bottom) - rect.top;
    return QRect(rect.left, rect.top, int(std::clamp<qint64>(width, 0, 1 << 24)),
                 int(std::clamp<qint64>(height, 0, 1 << 24)));
}

bool IsOnAnyScreen(const QRect& rect) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&rect](const QScreen* screen) {
        return screen->geometry().intersects(rect);
    });
}

}  // namespace

WindowRect CaptureNormalRect(const QWidget* window) {
    // normalGeometry() is the client area of a minimised or maximised window
    // in its normal state; the frame around it is the same as now.
    QRect client = window->geometry();
    if (window->isMinimized() || window->isMaximized() || window->isFullScreen()) {
        client = window->normalGeometry();
    }
    const QRect frame = window->frameGeometry();
    const QMargins margins(
        window->geometry().left() - frame.left(), window->geometry().top() - frame.top(),
        frame.right() - window->geometry().right(), frame.bottom() - window->geometry().bottom());
    const QRect outer = client.marginsAdded(margins);

    WindowRect rect;
    rect.left = outer.left();
    rect.top = outer.top();
    rect.right = outer.left() + outer.width();
    rect.bottom = outer.top() + outer.height();
    return rect;
}

bool ApplyNormalRect(QWidget* window, const WindowRect& rect) {
    const QRect outer = ToQRect(rect);
    if (!IsOnAnyScreen(outer)) {
        return false;
    }
    // move() places a top-level window by its frame.
    window->move(outer.topLeft());
    if (window->minimumSize() != window->maximumSize()) {
        const QRect frame = window->frameGeometry();
        const QSize frameExtra = frame.size() - window->geometry().size();
        window->resize((outer.size() - frameExtra).expandedTo(window->minimumSize()));
    }
    return true;
}

WindowRect CaptureNormalClientRect(const QWidget* window) {
    QRect client = window->geometry();
    if (window->isMinimized() || window->isMaximized() || window->isFullScreen()) {
        client = window->normalGeometry();
    }
    return {client.left(), client.top(), client.left() + client.width(),
            client.top() + client.height()};
}

bool ApplyNormalClientRect(QWidget* window, const WindowRect& rect) {
    const QRect client = ToQRect(rect);
    if (!IsOnAnyScreen(client)) {
        return false;
    }
    window->setGeometry(QRect(client.topLeft(), client.size().expandedTo(window->minimumSize())));
    return true;
}

void SetWindowTopmost(QWidget* window, bool topmost) {
    Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == topmost) {
        return;
    }
    flags.setFlag(Qt::WindowStaysOnTopHint, topmost);
    // QWidget::setWindowFlags() recreates the native window, hiding it on the
    // way, and hiding a dialog ends its modal loop: the program would close.
    // The widget takes the flags as they are, and the native window, when
    // there is one, asks the window manager to change its stacking.
    window->overrideWindowFlags(flags);
    if (QWindow* native = window->windowHandle()) {
        native->setFlags(flags);
    }
}

}  // namespace tolvane
