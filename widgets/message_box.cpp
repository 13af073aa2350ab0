// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "widgets/text_codec.h"

namespace tolvane {

namespace {

QMessageBox::Icon IconOf(unsigned flags) {
    switch (flags & kMbIconMask) {
        case kMbIconInformation:
            return QMessageBox::Information;
        case kMbIconError:
            return QMessageBox::Critical;
        case kMbIconQuestion:
            return QMessageBox::Question;
        case kMbIconWarning:
            return QMessageBox::Warning;
        default:
            return QMessageBox::NoIcon;
    }
}

int ShowQtMessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                     unsigned flags) {
    // Without an application there is no window system to show a box on.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return 0;
    }

    QMessageBox box(owner);
    box.setWindowTitle(FromAnsi(caption));
    // Names from the location file may hold '<' or '&': show them as typed.
    box.setTextFormat(Qt::PlainText);
    box.setText(FromAnsi(text));
    box.setIcon(IconOf(flags));
    // Over its owner the box blocks that window (and the windows below it),
    // as the system's owned message box does; without one, the whole program.
    box.setWindowModality(owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal);

    const bool question = (flags & kMbButtonsMask) == kMbYesNo;
    if (question) {
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        QPushButton* no = box.addButton(QMessageBox::No);
        box.setDefaultButton((flags & kMbDefaultButtonMask) == kMbDefButton2 ? no : yes);
        // Esc and the window's close button answer No.
        box.setEscapeButton(no);
    } else {
        QPushButton* ok = box.addButton(QMessageBox::Ok);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
    }

    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    const QMessageBox::StandardButton answer =
        clicked != nullptr ? box.standardButton(clicked) : QMessageBox::NoButton;
    if (question) {
        return answer == QMessageBox::Yes ? kIdYes : kIdNo;
    }
    return kIdOk;
}

}  // namespace

void UseQtMessageBoxes() {
    SetMessageBoxPresenter([](WindowHandle owner, const std::string& text,
                              const std::string& caption, unsigned flags) {
        return ShowQtMessageBox(static_cast<QWidget*>(owner), text, caption, flags);
    });
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
    if (!handler) {
        UseQtMessageBoxes();
        return;
    }
    SetMessageBoxPresenter(
        [handler = std::move(handler)](WindowHandle owner, const std::string& text,
                                       const std::string& caption, unsigned flags) {
            return handler(static_cast<QWidget*>(owner), text, caption, flags);
        });
}

}  // namespace tolvane
