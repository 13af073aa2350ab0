// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one message box: the contract of the Windows MessageBoxA
// (owner, text, caption, button/icon/default-button flags, result codes),
// drawn with QMessageBox, modal over its owner.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace tolvane {

// Flags, with the values of the Windows API.
inline constexpr unsigned kMbOk = 0x0;
inline constexpr unsigned kMbYesNo = 0x4;
inline constexpr unsigned kMbIconInformation = 0x40;
inline constexpr unsigned kMbDefButton2 = 0x100;

// Results.
inline constexpr int kIdOk = 1;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// Text and caption are the program's 8-bit strings (see text_codec.h).
// Returns the button the user chose, or 0 when no box could be shown.
int ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                   unsigned flags);

// Tests answer message boxes through a handler instead of real boxes; an
// empty handler restores the real ones.
using MessageBoxHandler = std::function<int(QWidget* owner, const std::string& text,
                                            const std::string& caption, unsigned flags)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace tolvane
