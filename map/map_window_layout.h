// SPDX-License-Identifier: GPL-3.0-or-later
// How the map window's controls follow its size, for both front ends: the
// map grows both ways, the status line grows across and keeps to the
// bottom, the check boxes keep to the bottom, the buttons to the bottom
// right corner. The window never lays them out smaller than it made them.
#pragma once

#include <optional>

namespace tolvane {

enum class Stretch { kBoth, kAcrossAtBottom, kBottom, kBottomRight };

struct ControlStretch {
    int id;
    Stretch stretch;
};

// The map window's controls, each with how it follows the window.
extern const ControlStretch kMapWindowStretches[7];

// A place in pixels (right and bottom just outside): a control's in its
// window, or a window's on the screen.
struct ControlBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const ControlBox&, const ControlBox&) = default;
};

// `made`, the control's place in the window as made (`madeWidth` by
// `madeHeight`), for the window now `width` by `height`.
ControlBox StretchedBox(const ControlBox& made, Stretch stretch, int madeWidth, int madeHeight,
                        int width, int height);

// Where the map window, `width` by `height`, first opens when it has no
// stored place: level with the top of `owner` (the main window), to its
// right, else to its left, whichever lies wholly inside `workArea` (the
// screen less its task bars); nothing when neither does.
std::optional<ControlBox> BesideOwner(const ControlBox& owner, int width, int height,
                                      const ControlBox& workArea);

}  // namespace tolvane
