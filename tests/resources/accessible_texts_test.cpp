// SPDX-License-Identifier: GPL-3.0-or-later
// The descriptions screen readers hear on both systems.
#include "resources/accessible_texts.h"

#include <gtest/gtest.h>

#include <string_view>

#include "resources/resource_ids.h"

using namespace tolvane;

namespace {

const DialogTemplate* const kTemplates[] = {
    &MainDialogTemplate(), &AboutDialogTemplate(), &SetupDialogTemplate(),
    &EditDialogTemplate(), &MapDialogTemplate(),   &RotatorDialogTemplate(),
};

TEST(AccessibleTextsTest, AControlIsDescribedByItsHoverTextElseByItsOwnDescription) {
    // Grid 2 has a hover text; Pin has none but a description; the icon neither.
    EXPECT_STREQ(AccessibleDescription(MainDialogTemplate(), IDC_GRID2),
                 ToolTipText(MainDialogTemplate(), IDC_GRID2));
    EXPECT_STRNE(AccessibleDescription(MainDialogTemplate(), IDC_GRID2), "");
    EXPECT_STREQ(AccessibleDescription(MainDialogTemplate(), IDC_PIN),
                 AccessibleTextOf(IDD_TOLVANE_DIALOG, IDC_PIN).description);
    EXPECT_STREQ(AccessibleDescription(MainDialogTemplate(), IDC_STATIC), "");
}

// Both front ends read the hover texts as they are: as 8-bit text on Linux
// and as UTF-8 on Windows, which agree only on ASCII.
TEST(AccessibleTextsTest, EveryHoverTextIsAscii) {
    for (const DialogTemplate* dialogTemplate : kTemplates) {
        for (const ToolTipTemplate& tip : dialogTemplate->toolTips) {
            for (const char byte : std::string_view(tip.text)) {
                EXPECT_LT(static_cast<unsigned char>(byte), 0x80) << tip.text;
            }
        }
    }
}

}  // namespace
