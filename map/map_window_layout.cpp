// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_window_layout.h"

#include <algorithm>

#include "resources/resource_ids.h"

namespace tolvane {

const ControlStretch kMapWindowStretches[7] = {
    {IDC_MAPVIEW, Stretch::kBoth},         {IDC_MAPSTATUS, Stretch::kAcrossAtBottom},
    {IDC_MAPFIELDS, Stretch::kBottom},     {IDC_MAPNIGHT, Stretch::kBottom},
    {IDC_MAPMILES, Stretch::kBottom},      {IDC_MAPEXPORT, Stretch::kBottomRight},
    {IDC_MAPPRINT, Stretch::kBottomRight},
};

ControlBox StretchedBox(const ControlBox& made, Stretch stretch, int madeWidth, int madeHeight,
                        int width, int height) {
    const int dx = std::max(0, width - madeWidth);
    const int dy = std::max(0, height - madeHeight);
    ControlBox box = made;
    switch (stretch) {
        case Stretch::kBoth:
            box.right += dx;
            box.bottom += dy;
            break;
        case Stretch::kAcrossAtBottom:
            box.top += dy;
            box.bottom += dy;
            box.right += dx;
            break;
        case Stretch::kBottom:
            box.top += dy;
            box.bottom += dy;
            break;
        case Stretch::kBottomRight:
            box = {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
            break;
    }
    return box;
}

std::optional<ControlBox> BesideOwner(const ControlBox& owner, int width, int height,
                                      const ControlBox& workArea) {
    for (const int left : {owner.right, owner.left - width}) {
        const ControlBox box{left, owner.top, left + width, owner.top + height};
        if (box.left >= workArea.left && box.top >= workArea.top && box.right <= workArea.right &&
            box.bottom <= workArea.bottom) {
            return box;
        }
    }
    return std::nullopt;
}

}  // namespace tolvane
