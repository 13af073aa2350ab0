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

WindowRect ToWindowRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// The client area of the window in its normal state: normalGeometry() for a
// minimised or maximised one.
QRect NormalClientArea(const QWidget* window) {
    if (window->isMinimized() || window->isMaximized() || window->isFullScreen()) {
        return window->normalGeometry();
    }
    return window->geometry();
}

bool IsOnAnyScreen(const QRect& rect) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&rect](const QScreen* screen) {
        return screen->geometry().intersects(rect);
    });
}

}  // namespace

WindowRect CaptureNormalRect(const QWidget* window) {
    // The frame around the normal client area is the same as now.
    const QRect frame = window->frameGeometry();
    const QMargins margins(
        window->geometry().left() - frame.left(), window->geometry().top() - frame.top(),
        frame.right() - window->geometry().right(), frame.bottom() - window->geometry().bottom());
    return ToWindowRect(NormalClientArea(window).marginsAdded(margins));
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
    return ToWindowRect(NormalClientArea(window));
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
