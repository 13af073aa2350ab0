// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/window_place.h"

namespace tolvane::win32 {

// Reads a window's restored rectangle and puts a stored one back. Capture gives screen coordinates
// whether or not the window is minimised or maximised, and these are what the apply functions
// expect. Both of those go through one helper and differ only in whether the size is used.
WindowRect CaptureNormalRect(HWND window) {
    RECT rect{};
    if (IsIconic(window) || IsZoomed(window)) {
        // The normal rectangle in workspace coordinates: on the work area's
        // monitor, these lie beside the taskbar when it is at the top or left.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(window, &placement);
        rect = placement.rcNormalPosition;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor)) {
            // With a 40-pixel taskbar at the top, the vertical offset is 40, so a workspace top of
            // 100 becomes 140 on screen.
            OffsetRect(&rect, monitor.rcWork.left - monitor.rcMonitor.left,
                       monitor.rcWork.top - monitor.rcMonitor.top);
        }
    } else {
        GetWindowRect(window, &rect);
    }
    return {rect.left, rect.top, rect.right, rect.bottom};
}

namespace {

bool Apply(HWND window, const WindowRect& stored, UINT flags) {
    const RECT rect{stored.left, stored.top, stored.right, stored.bottom};
    // Any overlap with a monitor is enough, so a rectangle partly off the screen is still applied.
    if (MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) == nullptr) {
        return false;
    }
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, flags | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

}  // namespace

bool ApplyNormalRect(HWND window, const WindowRect& stored) {
    // SWP_NOSIZE makes SetWindowPos ignore the width and height worked out in Apply.
    return Apply(window, stored, SWP_NOSIZE);
}

bool ApplyNormalRectAndSize(HWND window, const WindowRect& stored) {
    return Apply(window, stored, 0);
}

void SetWindowTopmost(HWND window, bool topmost) {
    SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace tolvane::win32
