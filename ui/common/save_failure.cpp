#include "ui/common/save_failure.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/common/status_window.h"

void TellSaveFailure(const SaveOutcome& outcome, QWidget* owner) {
    if (!outcome.tell) {
        return;
    }
    CStatusWindow status;
    status.AddLine(outcome.result.message);
    status.AddLine(LoadResourceString(IDS_CHANGE_NOT_SAVED));
    status.Show(nullptr, CStatusWindow::kStatus, owner);
}
