// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one message box, with the contract of the Windows MessageBoxA
// (owner, text, caption, button/icon/default-button flags, result codes). The
// rules of what to show live below every window system; each front end
// presents the box with its own toolkit (QMessageBox, MessageBoxW) by
// installing a presenter at start-up.
#pragma once

#include <functional>
#include <string>

namespace tolvane {

// The window that owns a box, as the front end knows it (a QWidget*, an
// HWND); only the presenter looks inside. Null: no owner.
using WindowHandle = void*;

// Flags, with the values of the Windows API.
inline constexpr unsigned kMbOk = 0x0;
inline constexpr unsigned kMbYesNo = 0x4;
inline constexpr unsigned kMbIconError = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconWarning = 0x30;
inline constexpr unsigned kMbIconInformation = 0x40;
inline constexpr unsigned kMbDefButton2 = 0x100;

inline constexpr unsigned kMbButtonsMask = 0xF;
inline constexpr unsigned kMbIconMask = 0xF0;
inline constexpr unsigned kMbDefaultButtonMask = 0xF00;

// Results.
inline constexpr int kIdOk = 1;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// Text and caption are the program's 8-bit strings (text/stored_text.h).
// Returns the button the user chose, or 0 when no box could be shown.
using MessageBoxPresenter = std::function<int(WindowHandle owner, const std::string& text,
                                              const std::string& caption, unsigned flags)>;

// The front end's presenter; an empty one shows nothing (every box answers 0).
void SetMessageBoxPresenter(MessageBoxPresenter presenter);

int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned flags);

}  // namespace tolvane
