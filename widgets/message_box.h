// SPDX-License-Identifier: GPL-3.0-or-later
// The message box drawn with QMessageBox, modal over its owner: the Qt
// front end's presenter of messages/message_box.h.
#pragma once

#include <functional>
#include <string>

#include "messages/message_box.h"

class QWidget;

namespace tolvane {

// Makes every message box of the program a QMessageBox. The program calls it
// once at start-up; without an application object no box is shown (0).
void UseQtMessageBoxes();

// Tests answer message boxes through a handler instead of real boxes; an
// empty handler restores the real ones.
using MessageBoxHandler = std::function<int(QWidget* owner, const std::string& text,
                                            const std::string& caption, unsigned flags)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace tolvane
