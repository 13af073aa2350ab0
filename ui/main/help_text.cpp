// The Help button's text and the hover texts of the main window.
#include "resources/resource_ids.h"
#include "ui/common/status_window.h"
#include "ui/main/tolvane_dlg.h"

void CTolvaneDlg::OnHelpButton() {
    CStatusWindow help;
    help.m_strCaption = "Tolvane Help";
    help.AddLine(
        "Help for Tolvane, the windows Bearing and Distance program\n\t\tby Dunmere and "
        "Ferrowen\n");
    help.AddLine(
        "This program was developed to replace the command line programs TOLV through TOLV2004, "
        "as they will no longer run under Windows 7 and higher.");
    help.AddLine(
        "If you already have a TOLV.DAT position file from a version of TOLV, copy it into the "
        "folder where you store this program.  Tolvane will read the old file and convert it to "
        "a new format that allows multiple locations to be saved.\n");
    help.AddLine(
        "You may then create new location items, or edit existing ones via the Setup dialog "
        "(use the Setup button in the main window of Tolvane). Also note that you can enter "
        "beacons in the location list. Bearing and distance to beacons will be displayed in the "
        "main window whenever a current position grid is entered (Grid1).\n");
    help.AddLine(
        "Follow the on screen instructions and pop up messages when hovering over certain data "
        "fields.");
    help.Show(nullptr, CStatusWindow::kStatus, this);
}

std::string CTolvaneDlg::ToolTipText(int controlId) {
    switch (controlId) {
        case IDC_MYGRID:
            return "This shows your currently selected location.";
        case IDC_LOCATION:
            return "Open this list to select which location you are currently using.";
        case IDC_USE:
            return "Uncheck this box to allow entering a different grid in the Grid 1 field.";
        case IDC_SETUP:
            return "Add or edit location items that you use";
        case IDC_GRID1:
            return "This shows the currently selected grid. You may change it by selecting a "
                   "different home location, or by unchecking the 'Use' box and entering a grid "
                   "here "
                   "manually.";
        case IDC_GRID2:
            return "Enter the grid square (4 or 6 digit) that you want to calculate the bearing "
                   "and "
                   "distance to.";
        case IDC_RESULTS:
            return "This list Shows bearing and distance to Locations you have specified, either "
                   "by "
                   "typing in a grid or by selecting from the recently used grids list.\n\n"
                   "If a Grid2 field has been entered the top line will show the bearing and "
                   "distance "
                   "to that location.  The lower lines will show the bearing and distance to any "
                   "beacons you have in your saved locations list.";
        case IDC_SAVE:
            return "Click here to save current Grid2 to Recently Used list.";
        case IDC_RECENT:
            return "Here you may select a previous grid that you have calculated.";
        default:
            return {};
    }
}
