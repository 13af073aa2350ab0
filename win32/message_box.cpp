// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/message_box.h"

#include "messages/message_box.h"
#include "platform/windows_api.h"
#include "win32/wide_text.h"

namespace tolvane::win32 {

void UseWindowsMessageBoxes() {
    // The flags and results are Windows' own values.
    SetMessageBoxPresenter([](WindowHandle owner, const std::string& text,
                              const std::string& caption, unsigned flags) {
        return MessageBoxW(static_cast<HWND>(owner), WideFromStored(text).c_str(),
                           WideFromStored(caption).c_str(), flags);
    });
}

}  // namespace tolvane::win32
