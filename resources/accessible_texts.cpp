// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/accessible_texts.h"

#include "resources/resource_ids.h"

namespace tolvane {

namespace {

struct AccessibleTextTemplate {
    int dialogId;
    int controlId;
    AccessibleText text;
};

constexpr AccessibleTextTemplate kAccessibleTexts[] = {
    // The main window.
    {IDD_TOLVANE_DIALOG, IDC_RESULTS, {"Bearings and distances", nullptr}},
    // The coordinates the program writes beside each grid field: named after
    // the field, so that they read as that grid's.
    {IDD_TOLVANE_DIALOG, IDC_LATLON1, {"Grid 1 latitude and longitude", nullptr}},
    {IDD_TOLVANE_DIALOG, IDC_LATLON2, {"Grid 2 latitude and longitude", nullptr}},
    {IDD_TOLVANE_DIALOG,
     IDC_MYLATLON,
     {"Latitude and longitude", "The latitude and longitude of your current location."}},
    {IDD_TOLVANE_DIALOG, IDC_PIN, {nullptr, "Keep the Tolvane window above all other windows."}},
    {IDD_TOLVANE_DIALOG, IDC_HELPBUTTON, {nullptr, "Show how to use Tolvane."}},
    {IDD_TOLVANE_DIALOG, IDCANCEL, {nullptr, "Close Tolvane."}},
    // The map.
    {IDD_MAP,
     IDC_MAPVIEW,
     {"Map",
      "Every straight line from the centre is a path, at its bearing; the rings are every 1000 "
      "kilometres or miles. Click a place to make its grid square Grid 2. Plus and minus zoom "
      "about the centre, 0 shows the whole world."}},
    // The rotator.
    {IDD_ROTATOR, IDC_ROTATORRESULT, {"Test result", nullptr}},
    {IDD_ROTATOR, IDOK, {nullptr, "Use the rotator chosen, now and from now on."}},
    {IDD_ROTATOR, IDCANCEL, {nullptr, "Close without changing the rotator."}},
    // About.
    {IDD_ABOUTBOX, IDOK, {nullptr, "Close the About box."}},
    // Locations Setup.
    {IDD_SETUP,
     IDC_LOCATIONS,
     {"Saved locations",
      "Your saved locations. Press the context-menu key or right-click a row to edit, copy or "
      "delete it; the highlighted row becomes your current location when the list closes."}},
    {IDD_SETUP,
     IDOK,
     {nullptr, "Close the list; the highlighted row becomes your current location."}},
    {IDD_SETUP, IDC_NEWLOCATION, {nullptr, "Add a location to the list."}},
    // The location editor.
    {IDD_EDIT, IDC_BEACON, {nullptr, "Check this box if the location is a beacon."}},
    // Their own texts are one letter each.
    {IDD_EDIT, IDC_SOUTH, {"South latitude", nullptr}},
    {IDD_EDIT, IDC_EAST, {"East longitude", nullptr}},
    {IDD_EDIT, IDOK, {nullptr, "Check the entry and store it in the list."}},
    {IDD_EDIT, IDCANCEL, {nullptr, "Close without changing the location."}},
};

}  // namespace

AccessibleText AccessibleTextOf(int dialogId, int controlId) {
    for (const AccessibleTextTemplate& entry : kAccessibleTexts) {
        if (entry.dialogId == dialogId && entry.controlId == controlId) {
            return entry.text;
        }
    }
    return {nullptr, nullptr};
}

const char* AccessibleDescription(const DialogTemplate& dialogTemplate, int controlId) {
    if (const char* tip = ToolTipText(dialogTemplate, controlId); tip != nullptr && *tip != '\0') {
        return tip;
    }
    const char* description = AccessibleTextOf(dialogTemplate.id, controlId).description;
    return description != nullptr ? description : "";
}

}  // namespace tolvane
