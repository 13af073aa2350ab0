// SPDX-License-Identifier: GPL-3.0-or-later
// The status message box's rules: lines, captions, the question's answer.
#include "messages/status_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recorded_boxes.h"

using namespace tolvane;

namespace {

// Every box is answered by a handler that records it: no test waits on a user.
class StatusWindowTest : public ::testing::Test {
protected:
    int m_owner = 0;  // stands for the window that owns the boxes
    // Declared before the two references below, which bind to its members: members are initialised
    // in the order they are declared.
    RecordedBoxes m_recorded;
    std::vector<RecordedBox>& m_boxes = m_recorded.boxes;
    // A test sets this before calling Show; it is what the handler gives back as the button
    // pressed.
    int& m_answer = m_recorded.answer;
};

TEST_F(StatusWindowTest, ShowsTheLinesInOneStatusBoxAndEmptiesItself) {
    CStatusWindow status;
    status.AddLine("Line one");
    status.AddLine("Line two");
    // A status message has no answer to give, so Show returns a blank. A question returns a
    // letter.
    EXPECT_EQ(status.Show(nullptr, CStatusWindow::kStatus, &m_owner), ' ');

    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].owner, static_cast<WindowHandle>(&m_owner));
    // The newline stands between lines and not after the last one.
    EXPECT_EQ(m_boxes[0].text, "Line one\nLine two");
    EXPECT_EQ(m_boxes[0].caption, "Tolvane Status");
    EXPECT_EQ(m_boxes[0].flags, kMbOk | kMbIconInformation);
    // Show empties the object, so the same one can be filled again without the old lines coming
    // back.
    EXPECT_EQ(status.LineCount(), 0u);
}

TEST_F(StatusWindowTest, ShowWithATextOnAnEmptyObjectShowsThatLine) {
    CStatusWindow status;
    status.Show("Invalid or missing TOLV.DAT file. Use setup to create.", CStatusWindow::kStatus,
                &m_owner);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Invalid or missing TOLV.DAT file. Use setup to create.");
}

// The results are characters: 89 is 'Y' and 78 is 'N'. An answer other than Yes, be it 0 or the id
// of a button the box does not have, counts as No, so a question that goes wrong does not lead to
// the removal it asks about.
TEST_F(StatusWindowTest, AQuestionAnswersYOnlyForYes) {
    const std::pair<int, int> answers[] = {
        {kIdYes, 89},
        {kIdNo, 78},
        {0, 78},
        {kIdOk, 78},
    };
    for (const auto& [answer, result] : answers) {
        m_answer = answer;
        CStatusWindow status;
        status.AddFormatted("Do you wish to remove %s from the location list?", "Home");
        EXPECT_EQ(status.Show(nullptr, CStatusWindow::kQuestion, &m_owner), result) << answer;
        // The recorder keeps the boxes of the earlier rounds, so the one just shown is the last.
        EXPECT_EQ(m_boxes.back().caption, "Tolvane Query.");
        EXPECT_EQ(m_boxes.back().flags, kMbYesNo | kMbIconInformation);
    }
}

// Both settings are used up by the box that shows them. If they stayed, the second question would
// start on No and carry the help caption; the flags and captions of the three boxes are compared
// to catch that.
TEST_F(StatusWindowTest, DefaultNoAndTheCaptionApplyToOneBoxOnly) {
    CStatusWindow status;
    status.m_defaultNo = true;
    status.m_strCaption = "Tolvane Help";
    status.Show("first", CStatusWindow::kQuestion, &m_owner);
    status.Show("second", CStatusWindow::kQuestion, &m_owner);
    status.Show("third", CStatusWindow::Kind(2), &m_owner);  // any kind but 1 is a status message

    ASSERT_EQ(m_boxes.size(), 3u);
    EXPECT_EQ(m_boxes[0].flags, kMbYesNo | kMbIconInformation | kMbDefButton2);
    EXPECT_EQ(m_boxes[0].caption, "Tolvane Help");
    EXPECT_EQ(m_boxes[1].flags, kMbYesNo | kMbIconInformation);
    EXPECT_EQ(m_boxes[1].caption, "Tolvane Query.");
    EXPECT_EQ(m_boxes[2].caption, "Tolvane Status");
    EXPECT_FALSE(status.m_defaultNo);
    EXPECT_TRUE(status.m_strCaption.empty());
}

TEST_F(StatusWindowTest, NothingToShowShowsNoBoxAndKeepsTheCaption) {
    CStatusWindow status;
    status.m_strCaption = "Tolvane Help";
    // With no lines and no text even a question returns the blank, not 'N': a caller that tests
    // for 'N' would not take this for a refusal. The caption is not used up, since no box has
    // shown it.
    EXPECT_EQ(status.Show(nullptr, CStatusWindow::kQuestion, &m_owner), ' ');
    EXPECT_TRUE(m_boxes.empty());

    status.AddLine("Help text");
    status.Show(nullptr, CStatusWindow::kStatus, &m_owner);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, "Tolvane Help");
}

TEST_F(StatusWindowTest, KeepsTwentyLinesAndShowAddsATwentyFirst) {
    CStatusWindow status;
    std::string expected;
    for (int i = 1; i <= 21; ++i) {
        if (i % 2 == 0) {
            status.AddLine("Line " + std::to_string(i));
        } else {
            status.AddFormatted("Line %d", i);
        }
        if (i <= 20) {
            expected += "Line " + std::to_string(i) + "\n";
        }
    }
    EXPECT_EQ(status.LineCount(), 20u);
    status.Show("Last", CStatusWindow::kStatus, &m_owner);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, expected + "Last");
}

TEST_F(StatusWindowTest, AddFormattedKeepsTheWholeTextHoweverLong) {
    // Longer than a fixed buffer for one message is likely to be, so cutting the text at a
    // buffer's end would show. The other cases are an empty name and one with a line break inside
    // it.
    const std::string name(5000, 'x');
    const std::string cases[] = {"Home", "", name, "Line\nbreak"};
    for (const std::string& location : cases) {
        CStatusWindow status;
        status.AddFormatted("Do you wish to remove %s from the location list?", location.c_str());
        status.Show(nullptr, CStatusWindow::kQuestion, &m_owner);
        EXPECT_EQ(m_boxes.back().text,
                  "Do you wish to remove " + location + " from the location list?");
    }
}

}  // namespace
