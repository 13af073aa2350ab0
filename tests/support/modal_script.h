// SPDX-License-Identifier: GPL-3.0-or-later
// Drives a dialog the way a user does while the program runs it: inside its
// modal loop. Each step runs on a turn of the event loop of its own, and only
// while its dialog is the one the user can reach: the active modal window,
// with no menu open. A step that opens a nested dialog (or a menu) hands it
// on to a script started for it before the step.
//
//     ModalScript setup({[&](QWidget* dialog) { ... },
//                        [&](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }});
//     setup.Start();            // drives the next modal window that appears
//     ClickSetupButton();        // runs the Setup dialog's modal loop
//     EXPECT_TRUE(setup.Done());
//
// A dialog that closes before its script is done, or a script that waits for
// more than ten seconds, is a test failure: every window still open is closed
// so that the test does not hang.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tolvane {

class ModalScript {
public:
    using Step = std::function<void(QWidget* dialog)>;

    explicit ModalScript(std::vector<Step> steps, std::string name = "dialog");
    ~ModalScript();

    // From now on, the next modal window that is not the one active now is
    // this script's dialog.
    void Start();

    // Every step ran.
    bool Done() const { return m_next == m_steps.size(); }
    std::size_t StepsRun() const { return m_next; }

private:
    void Tick();

    std::vector<Step> m_steps;
    std::string m_name;
    std::size_t m_next = 0;
    QTimer m_timer;
    QPointer<QWidget> m_dialog;
    QPointer<QWidget> m_before;
    bool m_seenDialog = false;
    int m_idleTicks = 0;
};

// Answers the next pop-up menu that opens by choosing the item with this text.
// False when no menu opened within ten seconds, or the item is not there or
// not enabled (the menu is closed then).
class PopupChoice {
public:
    struct Item {
        QString text;
        bool enabled;
        friend bool operator==(const Item&, const Item&) = default;
        // How a failed expectation shows it.
        friend void PrintTo(const Item& item, std::ostream* out) {
            *out << '"' << item.text.toStdString() << '"' << (item.enabled ? "" : " (disabled)");
        }
    };

    explicit PopupChoice(QString itemText);
    ~PopupChoice();
    bool Chosen() const { return m_chosen; }
    // The menu's items as it offered them.
    const std::vector<Item>& Items() const { return m_items; }
    // Where the menu opened, in global coordinates.
    QPoint OpenedAt() const { return m_openedAt; }

private:
    QString m_itemText;
    QTimer m_timer;
    bool m_chosen = false;
    QPoint m_openedAt;
    std::vector<Item> m_items;
};

}  // namespace tolvane
