// SPDX-License-Identifier: GPL-3.0-or-later
// Makes a dialog built from its template usable by keyboard and screen
// reader: every control gets an accessible name (from the label beside it,
// or its own text) and description (from its hover text), every label its
// control as buddy, and every control a mnemonic (Alt+letter) of its own.
#pragma once

#include <span>

#include "resources/dialog_template.h"

class QString;
class QWidget;

namespace tolvane {

struct BuiltControl {
    const ControlTemplate* control;
    QWidget* widget;
};

// `controls` are the dialog's controls in template order.
void MakeAccessible(const DialogTemplate& dialogTemplate, std::span<const BuiltControl> controls);

// Has a screen reader say `text` now, wherever the keyboard focus is in
// `window`'s window: an unseen notification in the window, which replaces the
// one before. Without a screen reader nobody hears it.
void AnnounceToScreenReader(QWidget* window, const QString& text);

// The label beside a control: the nearest label on its left, on the same
// line, within a few dialog units; null when there is none. Labels the
// program writes at run time (they have an id) name nothing.
const BuiltControl* LabelBeside(std::span<const BuiltControl> controls,
                                const BuiltControl& control);

}  // namespace tolvane
