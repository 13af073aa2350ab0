// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says for the controls whose label and hover text do
// not say it: a name for a control without a label beside it (or whose own
// text is too short to say what it is), and a description for one without a
// hover text. Every other control is named after its label (or its own text)
// and described by its hover text. A text the program writes at run time
// (a label with an id) that has a name here is read as that name followed by
// the text: "Grid 2 latitude and longitude: 48.812, -9.542".
#pragma once

#include "resources/dialog_template.h"

namespace tolvane {

struct AccessibleText {
    const char* name;         // null: named after its label or its own text
    const char* description;  // null: described by its hover text
};

// The texts for control `controlId` of dialog template `dialogId`; both null
// for a control that needs none.
AccessibleText AccessibleTextOf(int dialogId, int controlId);

// What a screen reader reads as the description of control `controlId`: its
// hover text, else its description above; empty for none. The hover texts
// are ASCII (tested), so this reads the same as UTF-8 and as 8-bit text.
const char* AccessibleDescription(const DialogTemplate& dialogTemplate, int controlId);

}  // namespace tolvane
