// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog templates as data: every control with its id, kind, text, place and
// size in dialog units, and style, in template order (which is the tab order).
// A dialog unit is a quarter of the dialog font's average character width
// horizontally and an eighth of its height vertically.
#pragma once

#include <span>

namespace tolvane {

enum class ControlKind {
    kLabel,
    kEdit,
    kPushButton,
    kDefaultPushButton,
    kCheckBox,
    kDropDownList,  // combo box that cannot be typed into
    kDropDown,      // combo box with an edit field
    kListView,      // report view: columns with headings
    kGroupBox,
    kIcon,
    kPlaceholder,  // an empty area that the window fills with a widget of its own
};

// Control styles, combined with |.
enum ControlStyle : unsigned {
    kNoStyle = 0,
    kTabStop = 1u << 0,
    kBorder = 1u << 1,
    kReadOnly = 1u << 2,
    kUpperCase = 1u << 3,  // typed letters become upper case
    kAutoHScroll = 1u << 4,
    kTextLeft = 1u << 5,  // check box with its text left of the box
    kVScroll = 1u << 6,
    kCentred = 1u << 7,   // group box title centred
    kNoPrefix = 1u << 8,  // '&' shows as itself
    kSunken = 1u << 9,
    // A list whose changes a screen reader announces, wherever the keyboard
    // focus is: the list is the answer to what the user types elsewhere.
    kAnnounceChanges = 1u << 10,
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, cx, cy;  // dialog units
    unsigned style;
};

// List columns' widths are pixels of the dialog font the templates were drawn
// for, whose average character is this many pixels wide; each front end
// scales them by its own dialog font's average width, as the dialog manager
// scales dialog units, so that a column holds the same text in any font.
inline constexpr int kTemplateFontAverageCharWidth = 6;

// A column of a list view in report mode: its heading and width in pixels.
struct ListColumn {
    const char* heading;
    int width;
};

// A control's hover text; "\n" starts a new line.
struct ToolTipTemplate {
    int id;
    const char* text;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int cx, cy;  // dialog units
    int fontPointSize;
    std::span<const ControlTemplate> controls;
    std::span<const ToolTipTemplate> toolTips;  // controls not named here show no tip
};

const DialogTemplate& MainDialogTemplate();
const DialogTemplate& AboutDialogTemplate();
const DialogTemplate& SetupDialogTemplate();
const DialogTemplate& EditDialogTemplate();
const DialogTemplate& MapDialogTemplate();
const DialogTemplate& RotatorDialogTemplate();

// The hover text of control `id` in `dialogTemplate`; empty for none.
const char* ToolTipText(const DialogTemplate& dialogTemplate, int id);

}  // namespace tolvane
