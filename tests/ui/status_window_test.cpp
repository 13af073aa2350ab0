// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/status_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "widgets/message_box.h"

using namespace tolvane;

namespace {

struct BoxRequest {
    QWidget* owner;
    std::string text;
    std::string caption;
    unsigned flags;
};

// Every box is answered by a handler that records it: no test waits on a user.
class StatusWindowTest : public ::testing::Test {
protected:
    StatusWindowTest() {
        SetMessageBoxHandler([this](QWidget* owner, const std::string& text,
                                    const std::string& caption, unsigned flags) {
            m_boxes.push_back({owner, text, caption, flags});
            return m_answer;
        });
    }
    ~StatusWindowTest() override { SetMessageBoxHandler({}); }

    QWidget m_owner;
    std::vector<BoxRequest> m_boxes;
    int m_answer = kIdOk;
};

TEST_F(StatusWindowTest, ShowsTheLinesInOneStatusBoxAndEmptiesItself) {
    CStatusWindow status;
    status.AddLine("Line one");
    status.AddLine("Line two");
    EXPECT_EQ(status.Show(nullptr, CStatusWindow::kStatus, &m_owner), ' ');

    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].owner, &m_owner);
    EXPECT_EQ(m_boxes[0].text, "Line one\nLine two");
    EXPECT_EQ(m_boxes[0].caption, "Tolvane Status");
    EXPECT_EQ(m_boxes[0].flags, kMbOk | kMbIconInformation);
    EXPECT_EQ(status.LineCount(), 0u);
}

TEST_F(StatusWindowTest, ShowWithATextOnAnEmptyObjectShowsThatLine) {
    CStatusWindow status;
    status.Show("Invalid or missing TOLV.DAT file. Use setup to create.", CStatusWindow::kStatus,
                &m_owner);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Invalid or missing TOLV.DAT file. Use setup to create.");
}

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
        EXPECT_EQ(m_boxes.back().caption, "Tolvane Query.");
        EXPECT_EQ(m_boxes.back().flags, kMbYesNo | kMbIconInformation);
    }
}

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

// The real box, closed from the event loop the way a user would close it.
class RealMessageBoxTest : public ::testing::Test {
protected:
    // Runs `act` on the box as soon as it is up, and returns the box's result.
    int ShowAndAct(const std::string& text, const std::string& caption, unsigned flags,
                   const std::function<void(QMessageBox&)>& act) {
        m_owner.show();
        QTimer poll;
        int attempts = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box != nullptr && box->isVisible()) {
                    poll.stop();
                    act(*box);
                    return;
                }
            }
            if (++attempts > 500) {
                poll.stop();
                ADD_FAILURE() << "no message box came up";
                QApplication::closeAllWindows();
            }
        });
        poll.start(5);
        return ShowMessageBox(&m_owner, text, caption, flags);
    }

    QWidget m_owner;
};

TEST_F(RealMessageBoxTest, ShowsTheTextAsWrittenUnderItsCaption) {
    const int result = ShowAndAct(
        "Remove <b>Home</b> & co?\nSecond line", "G\xF6teborg",
        kMbYesNo | kMbIconInformation | kMbDefButton2, [](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle(), QString::fromUtf8("G\u00F6teborg"));
            EXPECT_EQ(box.text(), "Remove <b>Home</b> & co?\nSecond line");
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            EXPECT_EQ(box.icon(), QMessageBox::Information);
            EXPECT_EQ(box.defaultButton(), static_cast<QPushButton*>(box.button(QMessageBox::No)));
            EXPECT_TRUE(box.isModal());
            box.button(QMessageBox::Yes)->click();
        });
    EXPECT_EQ(result, kIdYes);
}

TEST_F(RealMessageBoxTest, EscapeOrClosingAnswersNoToAQuestionAndOkToAStatus) {
    const auto escape = [](QMessageBox& box) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &key);
    };
    const auto close = [](QMessageBox& box) { box.close(); };
    const auto pressOk = [](QMessageBox& box) {
        ASSERT_NE(box.button(QMessageBox::Ok), nullptr);
        EXPECT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.defaultButton(), static_cast<QPushButton*>(box.button(QMessageBox::Ok)));
        box.button(QMessageBox::Ok)->click();
    };
    const unsigned question = kMbYesNo | kMbIconInformation;
    const unsigned status = kMbOk | kMbIconInformation;
    EXPECT_EQ(ShowAndAct("q", "Tolvane Query.", question, escape), kIdNo);
    EXPECT_EQ(ShowAndAct("q", "Tolvane Query.", question, close), kIdNo);
    EXPECT_EQ(ShowAndAct("s", "Tolvane Status", status, escape), kIdOk);
    EXPECT_EQ(ShowAndAct("s", "Tolvane Status", status, close), kIdOk);
    EXPECT_EQ(ShowAndAct("s", "Tolvane Status", status, pressOk), kIdOk);
}

}  // namespace
