// SPDX-License-Identifier: GPL-3.0-or-later
// How the map window's controls follow its size, on both systems.
#include "map/map_window_layout.h"

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

TEST(MapWindowLayout, EachControlFollowsTheWindowsGrowthAndNeverShrinksBelowItsMadePlace) {
    // Made at (10, 20)-(30, 40) in a window of 200 by 150.
    const ControlBox made{10, 20, 30, 40};
    struct Case {
        Stretch stretch;
        int width, height;
        ControlBox expected;
    };
    const Case cases[] = {
        {Stretch::kBoth, 250, 160, {10, 20, 80, 50}},
        {Stretch::kAcrossAtBottom, 250, 160, {10, 30, 80, 50}},
        {Stretch::kBottom, 250, 160, {10, 30, 30, 50}},
        {Stretch::kBottomRight, 250, 160, {60, 30, 80, 50}},
        // Smaller than made: as made.
        {Stretch::kBoth, 150, 100, made},
        {Stretch::kBottomRight, 150, 100, made},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(StretchedBox(made, c.stretch, 200, 150, c.width, c.height) == c.expected)
            << int(c.stretch) << " at " << c.width << "x" << c.height;
    }
}

TEST(MapWindowLayout, OpensBesideTheMainWindowWhereItFits) {
    const ControlBox screen{0, 0, 1600, 1000};
    const ControlBox owner{100, 50, 660, 400};
    // To the right; else to the left; else nothing.
    EXPECT_TRUE(BesideOwner(owner, 600, 500, screen) == (ControlBox{660, 50, 1260, 550}));
    EXPECT_TRUE(BesideOwner({900, 50, 1460, 400}, 600, 500, screen) ==
                (ControlBox{300, 50, 900, 550}));
    EXPECT_FALSE(BesideOwner({500, 50, 1060, 400}, 600, 500, screen));
    EXPECT_FALSE(BesideOwner(owner, 600, 1000, screen));  // too tall below the top
}

}  // namespace
