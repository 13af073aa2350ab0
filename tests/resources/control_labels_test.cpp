// SPDX-License-Identifier: GPL-3.0-or-later
// The labels and Alt+letters both windows take from the templates.
#include "resources/control_labels.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "resources/resource_ids.h"

using namespace tolvane;

namespace {

// Each marked text, by the text it marks.
std::map<std::string, std::string> Marked(const DialogTemplate& dialogTemplate) {
    const std::vector<std::string> texts = MnemonicTexts(dialogTemplate);
    std::map<std::string, std::string> marked;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i].empty()) {
            marked[dialogTemplate.controls[i].text] = texts[i];
        }
    }
    return marked;
}

TEST(ControlLabelsTest, TheMainWindowsLettersGoToWordStartsInTemplateOrderAfterItsOwn) {
    EXPECT_EQ(Marked(MainDialogTemplate()), (std::map<std::string, std::string>{
                                                {"Grid 2:", "&Grid 2:"},
                                                {"Save", "&Save"},
                                                {"Recently Used Grids:", "&Recently Used Grids:"},
                                                {"Lat/Lon:", "&Lat/Lon:"},
                                                {"Grid:", "Gr&id:"},  // G is Grid 2's
                                                {"Use:", "&Use:"},
                                                {"Select:", "S&elect:"},
                                                {"Setup", "Setu&p"},  // T is Turn's
                                                {"Help", "&Help"},
                                                {"Exit", "E&xit"},
                                                {"Grid 1:", "Grid &1:"},
                                                {"Pin", "Pi&n"},
                                                {"&Map", "&Map"},  // its own
                                                {"&Turn", "&Turn"},
                                                {"R&otator...", "R&otator..."},
                                            }));
}

TEST(ControlLabelsTest, EveryDialogsLettersAreUniqueAndOnlyLabelsBesideAControlAreMarked) {
    for (const DialogTemplate* dialog :
         {&MainDialogTemplate(), &SetupDialogTemplate(), &EditDialogTemplate(),
          &AboutDialogTemplate(), &MapDialogTemplate(), &RotatorDialogTemplate()}) {
        std::set<char> letters;
        const std::vector<std::string> texts = MnemonicTexts(*dialog);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const ControlTemplate& control = dialog->controls[i];
            if (texts[i].empty()) {
                continue;
            }
            EXPECT_TRUE(IsLabelledByItsOwnText(control.kind) ||
                        (control.kind == ControlKind::kLabel && control.id == IDC_STATIC))
                << control.text;
            const std::size_t mark = texts[i].find('&');
            ASSERT_NE(mark, std::string::npos) << texts[i];
            EXPECT_TRUE(letters.insert(char(std::tolower(texts[i][mark + 1]))).second)
                << texts[i] << " in dialog " << dialog->id;
        }
    }
}

TEST(ControlLabelsTest, TheLabelBesideIsTheNearestOnTheLeftOnTheSameLine) {
    const ControlTemplate label{IDC_STATIC, ControlKind::kLabel, "Grid:", 10, 10, 20, 8, 0};
    const ControlTemplate far{IDC_STATIC, ControlKind::kLabel, "Far:", 0, 10, 8, 8, 0};
    const ControlTemplate written{7, ControlKind::kLabel, "", 10, 10, 20, 8, 0};
    const ControlTemplate above{IDC_STATIC, ControlKind::kLabel, "Above:", 10, 0, 20, 6, 0};
    const ControlTemplate edit{8, ControlKind::kEdit, "", 34, 8, 40, 12, 0};
    const ControlTemplate* all[] = {&far, &label, &written, &above, &edit};
    EXPECT_EQ(LabelBeside(all, edit), &label);
    const ControlTemplate* withoutLabel[] = {&far, &written, &above, &edit};
    EXPECT_EQ(LabelBeside(withoutLabel, edit), nullptr);  // "Far:" is too far
}

}  // namespace
