// SPDX-License-Identifier: GPL-3.0-or-later
// Which label names which control, and the Alt+letter each control is
// reached by: worked out from the template alone, so that both front ends
// give every control the same letter.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "resources/dialog_template.h"

namespace tolvane {

// Buttons and check boxes are named by their own text; labels, group boxes
// and icons are no controls a user works with.
bool IsLabelledByItsOwnText(ControlKind kind);
bool IsControl(ControlKind kind);

// The label beside `control`: the nearest label on its left, on the same
// line, within a few dialog units; null when there is none. Labels the
// program writes at run time (they have an id) name nothing.
const ControlTemplate* LabelBeside(std::span<const ControlTemplate* const> controls,
                                   const ControlTemplate& control);

// For each of the template's controls, in order: its text with the mnemonic
// marked in Windows' way ('&' before the letter, "&&" for an '&' itself), for
// the buttons and check boxes and for the labels beside a control; empty for
// every other control, whose text stays as the template has it. A text with
// a mnemonic of its own keeps it; otherwise the first letter or digit not yet
// taken is marked, the first letter of a word preferred.
std::vector<std::string> MnemonicTexts(const DialogTemplate& dialogTemplate);

}  // namespace tolvane
