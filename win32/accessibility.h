// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears on Windows beyond what Windows' own controls
// tell it (a control's name from the label before it, a button's from its
// text), as on Linux: the names the template's controls need, each
// control's description, and news of a change, such as the bearings list's
// new first row, wherever the focus is.
#pragma once

#include <string>

#include "platform/windows_api.h"
#include "resources/dialog_template.h"

namespace tolvane::win32 {

// Gives the dialog's controls the names and descriptions the core words for
// them, through Windows' accessibility annotations (oleacc). Where these
// are not offered (no COM on the thread, or Wine, which has none), the
// controls keep Windows' own names.
void DescribeControls(HWND dialog, const DialogTemplate& dialogTemplate);

// The id of the window that carries announcements: not one of the
// templates'.
inline constexpr int kAnnouncementId = 0x7F00;

// Says `text` (UTF-8) to a screen reader: the text of a live region in
// `dialog`, an empty static made on the first announcement, is set to it
// and its change is announced. Narrator and NVDA read it politely, after
// what they are saying.
void Announce(HWND dialog, const std::string& text);

}  // namespace tolvane::win32
