// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/modal_script.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

namespace tolvane {

namespace {

constexpr int kTickMs = 5;
constexpr int kGiveUpTicks = 10'000 / kTickMs;

void CloseEveryWindow() {
    while (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        if (QApplication::activeModalWidget() == modal) {
            modal->hide();
        }
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
}

}  // namespace

ModalScript::ModalScript(std::vector<Step> steps, std::string name)
    : m_steps(std::move(steps)), m_name(std::move(name)) {
    m_timer.setInterval(kTickMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
}

ModalScript::~ModalScript() {
    m_timer.stop();
    EXPECT_TRUE(Done()) << m_name << ": " << m_next << " of " << m_steps.size()
                        << " steps ran before its modal loop ended";
}

void ModalScript::Start() {
    m_before = QApplication::activeModalWidget();
    m_timer.start();
}

void ModalScript::Tick() {
    QWidget* active = QApplication::activeModalWidget();
    if (!m_seenDialog) {
        if (active != nullptr && active != m_before) {
            m_dialog = active;
            m_seenDialog = true;
        } else if (++m_idleTicks > kGiveUpTicks) {
            m_timer.stop();
            ADD_FAILURE() << m_name << " never opened";
        }
        return;
    }
    if (m_dialog.isNull() || !m_dialog->isVisible()) {
        m_timer.stop();  // closed: whatever is left did not run
        return;
    }
    if (active != m_dialog || QApplication::activePopupWidget() != nullptr) {
        if (++m_idleTicks > kGiveUpTicks) {
            m_timer.stop();
            ADD_FAILURE() << m_name << " waited too long behind another window";
            CloseEveryWindow();
        }
        return;
    }
    m_idleTicks = 0;
    if (m_next == m_steps.size()) {
        m_timer.stop();
        if (m_dialog->isVisible()) {
            // Every step ran and the dialog is still open: the script forgot
            // to close it. Close it rather than hang.
            ADD_FAILURE() << m_name << " is still open after its last step";
            CloseEveryWindow();
        }
        return;
    }
    // The step may run a nested modal loop; this script's turn comes again
    // when it is over.
    const std::size_t step = m_next++;
    m_steps[step](m_dialog);
}

PopupChoice::PopupChoice(QString itemText) : m_itemText(std::move(itemText)) {
    m_timer.setInterval(kTickMs);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this, ticks] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            if (++*ticks > kGiveUpTicks) {
                m_timer.stop();
            }
            return;
        }
        m_timer.stop();
        m_openedAt = menu->pos();
        for (const QAction* action : menu->actions()) {
            m_items.push_back({action->text(), action->isEnabled()});
        }
        for (QAction* action : menu->actions()) {
            if (action->text() == m_itemText && action->isEnabled()) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                m_chosen = true;
                return;
            }
        }
        menu->close();
    });
    m_timer.start();
}

PopupChoice::~PopupChoice() {
    m_timer.stop();
}

}  // namespace tolvane
