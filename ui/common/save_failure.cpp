// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/save_failure.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/common/status_window.h"

namespace tolvane {

void TellSaveFailure(const SaveOutcome& outcome, QWidget* owner) {
    if (!outcome.tell && outcome.result.keptCopies.empty()) {
        return;
    }
    CStatusWindow status;
    for (const std::string& kept : outcome.result.keptCopies) {
        status.AddLine(kept);
    }
    if (outcome.tell) {
        status.AddLine(outcome.result.message);
        status.AddLine(LoadResourceString(IDS_CHANGE_NOT_SAVED));
    }
    status.Show(nullptr, CStatusWindow::kStatus, owner);
}

void TellSettingsNotice(const SettingsWrite& write) {
    if (write.notice.empty()) {
        return;
    }
    CStatusWindow status;
    status.Show(write.notice.c_str(), CStatusWindow::kStatus, nullptr);
}

}  // namespace tolvane
