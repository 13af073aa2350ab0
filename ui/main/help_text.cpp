// SPDX-License-Identifier: GPL-3.0-or-later
// The Help button's text.
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/common/status_window.h"
#include "ui/main/tolvane_dlg.h"

namespace tolvane {

void CTolvaneDlg::OnHelpButton() {
    CStatusWindow help;
    help.m_strCaption = LoadResourceString(IDS_HELP_CAPTION);
    for (int paragraph : {IDS_HELP_1, IDS_HELP_2, IDS_HELP_3, IDS_HELP_4, IDS_HELP_5}) {
        help.AddLine(LoadResourceString(paragraph));
    }
    help.Show(nullptr, CStatusWindow::kStatus, this);
}

}  // namespace tolvane
