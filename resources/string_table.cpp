// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/string_table.h"

#include "resources/resource_ids.h"
#include "resources/version.h"

namespace tolvane {

const std::string g_strProductName = "Tolvane";
const std::string g_strVersion = kTolvaneVersion;

std::string MainWindowTitle() {
    return g_strProductName + " " + g_strVersion;
}

const char* LoadResourceString(int id) {
    switch (id) {
        case IDS_ABOUTBOX:
            return "&About Tolvane...";
        case IDS_MAPWINDOW:
            return "&Map...";
        case IDS_ROTATORWINDOW:
            return "&Rotator...";

        case IDS_HELP_CAPTION:
            return "Tolvane Help";
        case IDS_HELP_1:
            return "Help for Tolvane, the windows Bearing and Distance program\n\t\tby Dunmere and "
                   "Ferrowen\n";
        case IDS_HELP_2:
            return "This program was developed to replace the command line programs TOLV through "
                   "TOLV2004, as they will no longer run under Windows 7 and higher.";
        case IDS_HELP_3:
            return "If you already have a TOLV.DAT position file from a version of TOLV, copy it "
                   "into the folder where you store this program.  Tolvane will read the old file "
                   "and convert it to a new format that allows multiple locations to be saved.\n";
        case IDS_HELP_4:
            return "You may then create new location items, or edit existing ones via the Setup "
                   "dialog (use the Setup button in the main window of Tolvane). Also note that "
                   "you can enter beacons in the location list. Bearing and distance to beacons "
                   "will be displayed in the main window whenever a current position grid is "
                   "entered (Grid1).\n";
        case IDS_HELP_5:
            return "Follow the on screen instructions and pop up messages when hovering over "
                   "certain data fields.";

        case IDS_BAD_GRID1:
            return "Bad format for Grid1";
        case IDS_BAD_GRID2:
            return "Bad format for Grid2";
        case IDS_NO_LOCATION_FILE:
            return "Invalid or missing TOLV.DAT file. Use setup to create.";
        case IDS_CHANGE_NOT_SAVED:
            return "Your change is shown on screen, but it is not in the file yet. It will be "
                   "saved with the next change that can be saved.";

        case IDS_CANNOT_DELETE_LAST:
            return "Can not delete when list would be empty.";
        case IDS_REMOVE_QUESTION:
            return "Do you wish to remove %s from the location list?";

        case IDS_NO_COMMAS:
            return "Do not use commas in location names.";
        case IDS_NO_LINE_BREAKS:
            return "Do not use line breaks or NUL characters in location names or grids.";
        case IDS_BAD_LATITUDE:
            return "Invalid Latitude. Must be 0 to 90 degrees";
        case IDS_BAD_LONGITUDE:
            return "Invalid Longitude. Must be 0 to 180 degrees";
        case IDS_BAD_GRID_ENTRY:
            return "Invalid Grid entry. Must contain only letters from A to X, and numbers from 0 "
                   "to 9";
        case IDS_GRID_ENTRY_FORMAT:
            return "Format must be 2 letters followed by 2 numbers, and an optional second pair "
                   "of letters (Like FN21hb)";

        case IDS_EXPORT_MAP:
            return "Export Map";
        case IDS_MAP_NOT_WRITTEN:
            return "Could not write %s.";
        case IDS_MAP_FILE_KINDS:
            return "A map is written as a .png, .svg or .pdf file.";
        case IDS_PRINT_MAP:
            return "Print Map";
        case IDS_MAP_NOT_PRINTED:
            return "The map could not be printed.";
        default:
            return "";
    }
}

}  // namespace tolvane
