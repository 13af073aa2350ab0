// SPDX-License-Identifier: GPL-3.0-or-later
#include "locations/setup_commands.h"

#include "locations/save_notice.h"
#include "messages/status_window.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace tolvane {

void AddLocation(SavedLocations& locations, const CLocation& location, WindowHandle owner) {
    TellSaveFailure(locations.Add(location), owner);
}

void ReplaceLocation(SavedLocations& locations, std::size_t index, const CLocation& location,
                     WindowHandle owner) {
    TellSaveFailure(locations.Replace(index, location), owner);
}

void CopyLocation(SavedLocations& locations, std::size_t index, WindowHandle owner) {
    TellSaveFailure(locations.Copy(index), owner);
}

void DeleteLocation(SavedLocations& locations, std::size_t index, WindowHandle owner) {
    if (!locations.CanRemove()) {
        CStatusWindow status;
        status.Show(LoadResourceString(IDS_CANNOT_DELETE_LAST), CStatusWindow::kStatus, owner);
        return;
    }
    CStatusWindow question;
    question.AddFormatted(LoadResourceString(IDS_REMOVE_QUESTION),
                          locations.at(index).m_strName.c_str());
    if (question.Show(nullptr, CStatusWindow::kQuestion, owner) == 'N') {
        return;
    }
    TellSaveFailure(locations.Remove(index), owner);
}

void KeepHighlightedCurrent(SavedLocations& locations, int highlighted, WindowHandle owner) {
    TellSaveFailure(
        locations.KeepCurrent(highlighted >= 0 ? highlighted : locations.CurrentIndex()), owner);
}

}  // namespace tolvane
