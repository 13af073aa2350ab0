// SPDX-License-Identifier: GPL-3.0-or-later
// The message box as Qt draws it: text, caption, buttons and answers.
#include "widgets/message_box.h"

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

using namespace tolvane;

namespace {

// The real box, closed from the event loop the way a user would close it.
class RealMessageBoxTest : public ::testing::Test {
protected:
    RealMessageBoxTest() { UseQtMessageBoxes(); }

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
