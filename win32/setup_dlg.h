// SPDX-License-Identifier: GPL-3.0-or-later
// Locations Setup on Windows: the saved locations in a list, New Location,
// and Edit, Copy and Delete on the list's context menu. The commands and
// their messages are the core's (locations/setup_commands.h).
#pragma once

#include "locations/location_rows.h"
#include "locations/saved_locations.h"
#include "win32/template_dialog.h"

namespace tolvane::win32 {

class CSetupDlg : public TemplateDialog {
public:
    // Changes `locations`, which outlives the dialog, and saves each change.
    explicit CSetupDlg(SavedLocations& locations);

protected:
    void OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The context menu at `point` (screen); (-1, -1): from the keyboard,
    // below the selected row's start.
    void OnRClickList(POINT point);
    void OnNewLocation();
    void OnEditLocation();
    void OnDeleteLocation();
    void OnCopyLocation();
    void OnClose();
    // The rows follow the list; the current location is the one selected.
    void FillLocationList();

    SavedLocations& m_locations;
    LocationRows m_rows;
    SavedLocations::Listeners::Subscription m_subscription;
};

}  // namespace tolvane::win32
