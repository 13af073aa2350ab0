// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_output_notices.h"

#include <string>

#include "map/map_file_format.h"
#include "messages/status_window.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace tolvane {

// Both notices fill a status box with texts from the string table and show it over the owner
// window.
void TellMapNotWritten(std::string_view fileNameUtf8, WindowHandle owner) {
    CStatusWindow status;
    status.m_strCaption = LoadResourceString(IDS_EXPORT_MAP);
    // The view need not end in a zero byte, so it is copied to a string, which lives until the
    // call returns.
    status.AddFormatted(LoadResourceString(IDS_MAP_NOT_WRITTEN), std::string(fileNameUtf8).c_str());
    // A name with a known extension failed for another reason, so the list of kinds would mislead.
    if (!MapFileFormatOf(fileNameUtf8)) {
        status.AddLine(LoadResourceString(IDS_MAP_FILE_KINDS));
    }
    status.Show(nullptr, CStatusWindow::kStatus, owner);
}

void TellMapNotPrinted(WindowHandle owner) {
    CStatusWindow status;
    status.m_strCaption = LoadResourceString(IDS_PRINT_MAP);
    status.Show(LoadResourceString(IDS_MAP_NOT_PRINTED), CStatusWindow::kStatus, owner);
}

}  // namespace tolvane
