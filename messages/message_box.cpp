// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages/message_box.h"

#include <utility>

namespace tolvane {

namespace {

// Keeps one presenter for both functions below, constructed on first use, so installing it works
// even during another file's static initialisation.
MessageBoxPresenter& Presenter() {
    static MessageBoxPresenter presenter;
    return presenter;
}

}  // namespace

void SetMessageBoxPresenter(MessageBoxPresenter presenter) {
    Presenter() = std::move(presenter);
}

int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned flags) {
    // Calling an empty std::function would throw std::bad_function_call, hence the test first.
    return Presenter() ? Presenter()(owner, text, caption, flags) : 0;
}

}  // namespace tolvane
