// SPDX-License-Identifier: GPL-3.0-or-later
#include "locations/save_notice.h"

#include "messages/status_window.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace tolvane {

void TellSaveFailure(const SaveOutcome& outcome, WindowHandle owner) {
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

}  // namespace tolvane
