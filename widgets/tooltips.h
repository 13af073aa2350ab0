// SPDX-License-Identifier: GPL-3.0-or-later
// Hover texts for a dialog's controls, asked for per control id when a tip is
// about to show: at most 300 pixels wide (longer texts wrap), shown for 15
// seconds. A control whose text is empty shows no tip.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace tolvane {

inline constexpr int kToolTipMaxWidth = 300;  // pixels
inline constexpr int kToolTipShowTimeMs = 15000;

using ToolTipTextForControl = std::function<std::string(int controlId)>;

// Installs the hover texts on every control the dialog has now.
void EnableToolTips(QWidget* dialog, ToolTipTextForControl textFor);

}  // namespace tolvane
