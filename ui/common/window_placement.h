// SPDX-License-Identifier: GPL-3.0-or-later
// The window half of the stored window placement: the rectangle kept in the
// settings is the window's outer (frame) rectangle in screen coordinates,
// right and bottom exclusive.
#pragma once

#include "settings/registry_settings.h"

class QWidget;

namespace tolvane {

// The rectangle to store for a top-level window: its normal (not minimised
// or maximised) outer rectangle.
WindowRect CaptureNormalRect(const QWidget* window);

// Places the window at the rectangle's top-left corner. The rectangle's size
// is applied only to a resizable window, and never below its minimum size.
// A rectangle that lies wholly outside every screen (a monitor since
// removed) is not applied at all: false, and the window stays where it is.
bool ApplyNormalRect(QWidget* window, const WindowRect& rect);

// The same for a window's client area (inside its frame): for a resizable
// window placed before it is first shown, when its frame is not known yet,
// so that it neither grows nor moves by its frame from one run to the next.
WindowRect CaptureNormalClientRect(const QWidget* window);
bool ApplyNormalClientRect(QWidget* window, const WindowRect& rect);

// Keeps the window above all other windows, or stops doing so. The window
// stays shown where it is, with its focus: a dialog running modally keeps
// running.
void SetWindowTopmost(QWidget* window, bool topmost);

}  // namespace tolvane
