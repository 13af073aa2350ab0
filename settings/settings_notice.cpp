// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_notice.h"

#include "messages/status_window.h"

namespace tolvane {

void TellSettingsNotice(const SettingsWrite& write) {
    if (write.notice.empty()) {
        return;
    }
    CStatusWindow status;
    status.Show(write.notice.c_str(), CStatusWindow::kStatus, nullptr);
}

}  // namespace tolvane
