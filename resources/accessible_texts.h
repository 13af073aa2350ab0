// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says for the controls whose label and hover text do
// not say it: a name for a control without a label beside it, and a
// description for one without a hover text. Every other control is named
// after its label (or its own text) and described by its hover text.
#pragma once

namespace tolvane {

struct AccessibleText {
    const char* name;         // null: named after its label or its own text
    const char* description;  // null: described by its hover text
};

// The texts for control `controlId` of dialog template `dialogId`; both null
// for a control that needs none.
AccessibleText AccessibleTextOf(int dialogId, int controlId);

}  // namespace tolvane
