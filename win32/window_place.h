// SPDX-License-Identifier: GPL-3.0-or-later
// The window half of the stored window placement on Windows: the stored
// rectangle is the window's outer rectangle in screen coordinates, right and
// bottom exclusive, as Windows counts them.
#pragma once

#include "platform/windows_api.h"
#include "settings/registry_settings.h"

namespace tolvane::win32 {

// The window's normal (not minimised or maximised) outer rectangle.
WindowRect CaptureNormalRect(HWND window);

// Moves the window to the rectangle's top-left corner (a dialog keeps its
// size). A rectangle on no monitor (one since removed) is not applied: false,
// and the window stays where it is.
bool ApplyNormalRect(HWND window, const WindowRect& rect);
// The same, with the rectangle's size too: for a window the user sizes.
bool ApplyNormalRectAndSize(HWND window, const WindowRect& rect);

// Keeps the window above all other windows, or stops doing so, without
// moving it or taking the focus.
void SetWindowTopmost(HWND window, bool topmost);

}  // namespace tolvane::win32
