// SPDX-License-Identifier: GPL-3.0-or-later
// Identifiers of the dialog templates, controls, strings and icon.
#pragma once

namespace tolvane {

// Dialog templates.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_TOLVANE_DIALOG = 102;
inline constexpr int IDD_SETUP = 130;
inline constexpr int IDD_EDIT = 132;
inline constexpr int IDD_MAP = 140;
inline constexpr int IDD_ROTATOR = 150;

// Menus.
inline constexpr int IDR_LOCATION_MENU = 131;
inline constexpr int ID_LOCATION_EDIT = 32771;
inline constexpr int ID_LOCATION_DELETE = 32772;
inline constexpr int ID_LOCATION_COPY = 32773;

// Strings and icon.
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDS_MAPWINDOW = 103;      // the window menu's Map item
inline constexpr int IDS_ROTATORWINDOW = 104;  // the window menu's Rotator item
inline constexpr int IDR_MAINFRAME = 128;

// Command ids shared by every dialog.
inline constexpr int IDC_STATIC = -1;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// The window menu's About item.
inline constexpr int IDM_ABOUTBOX = 0x0010;
inline constexpr int IDM_MAPWINDOW = 0x0020;  // the system menu's Map item (Windows)

// Controls of the main window.
inline constexpr int IDC_MYGRID = 1000;    // grid of the current location (read-only)
inline constexpr int IDC_MYLATLON = 1001;  // its latitude/longitude (read-only)
inline constexpr int IDC_LOCATION = 1002;  // choice of the current location
inline constexpr int IDC_USE = 1003;       // "Use:" the current location as Grid 1
inline constexpr int IDC_SETUP = 1004;
inline constexpr int IDC_GRID1 = 1005;
inline constexpr int IDC_GRID2 = 1006;
inline constexpr int IDC_RESULTS = 1007;
inline constexpr int IDC_LATLON1 = 1015;  // coordinates of Grid 1
inline constexpr int IDC_LATLON2 = 1016;  // coordinates of Grid 2
inline constexpr int IDC_HELPBUTTON = 1017;
inline constexpr int IDC_SAVE = 1021;  // save Grid 2 to the recently used grids
inline constexpr int IDC_PIN = 1023;
inline constexpr int IDC_RECENT = 1025;   // recently used grids
inline constexpr int IDC_MAP = 1028;      // opens the map
inline constexpr int IDC_TURN = 1029;     // turns the antenna to Grid 2's short path
inline constexpr int IDC_ROTATOR = 1030;  // opens the Rotator dialog
inline constexpr int IDC_ANTENNA = 1031;  // where the antenna points

// Controls of the About box.
inline constexpr int IDC_VERSION = 1018;

// Controls of the Locations Setup dialog.
inline constexpr int IDC_LOCATIONS = 1008;    // the list of saved locations
inline constexpr int IDC_NEWLOCATION = 1010;  // "New Location"

// Controls of the location editor.
inline constexpr int IDC_EDITNAME = 1009;
inline constexpr int IDC_EDITGRID = 1010;
inline constexpr int IDC_EDITLAT = 1011;
inline constexpr int IDC_EDITLON = 1012;
inline constexpr int IDC_SOUTH = 1013;  // "S": the latitude is south
inline constexpr int IDC_EAST = 1014;   // "E": the longitude is east
inline constexpr int IDC_BEACON = 1027;

// Controls of the map.
inline constexpr int IDC_MAPVIEW = 1040;    // the map itself (a placeholder)
inline constexpr int IDC_MAPSTATUS = 1041;  // what lies under the pointer
inline constexpr int IDC_MAPFIELDS = 1042;  // show the Maidenhead fields
inline constexpr int IDC_MAPNIGHT = 1043;   // shade the night side
inline constexpr int IDC_MAPMILES = 1044;   // rings in miles
inline constexpr int IDC_MAPEXPORT = 1045;
inline constexpr int IDC_MAPPRINT = 1046;

// Controls of the Rotator dialog.
inline constexpr int IDC_ROTATORKIND = 1050;  // none, a rotctld, a rotator on this machine
inline constexpr int IDC_ROTATORHOST = 1051;
inline constexpr int IDC_ROTATORPORT = 1052;
inline constexpr int IDC_ROTATORMODEL = 1053;  // Hamlib's models
inline constexpr int IDC_ROTATORDEVICE = 1054;
inline constexpr int IDC_ROTATORSPEED = 1055;
inline constexpr int IDC_ROTATORTEST = 1056;
inline constexpr int IDC_ROTATORRESULT = 1057;  // what the test found

// Strings beyond the About item.
inline constexpr int IDS_HELP_CAPTION = 300;
inline constexpr int IDS_HELP_1 = 301;  // the Help text's paragraphs, in order
inline constexpr int IDS_HELP_2 = 302;
inline constexpr int IDS_HELP_3 = 303;
inline constexpr int IDS_HELP_4 = 304;
inline constexpr int IDS_HELP_5 = 305;
inline constexpr int IDS_BAD_GRID1 = 310;
inline constexpr int IDS_BAD_GRID2 = 311;
inline constexpr int IDS_NO_LOCATION_FILE = 312;
inline constexpr int IDS_CHANGE_NOT_SAVED = 313;
inline constexpr int IDS_CANNOT_DELETE_LAST = 320;
inline constexpr int IDS_REMOVE_QUESTION = 321;  // printf format with the name
inline constexpr int IDS_NO_COMMAS = 330;
inline constexpr int IDS_NO_LINE_BREAKS = 331;
inline constexpr int IDS_BAD_LATITUDE = 332;
inline constexpr int IDS_BAD_LONGITUDE = 333;
inline constexpr int IDS_BAD_GRID_ENTRY = 334;
inline constexpr int IDS_GRID_ENTRY_FORMAT = 335;
inline constexpr int IDS_EXPORT_MAP = 340;       // the map's export dialog and its messages
inline constexpr int IDS_MAP_NOT_WRITTEN = 341;  // printf format with the file's name
inline constexpr int IDS_MAP_FILE_KINDS = 342;
inline constexpr int IDS_PRINT_MAP = 343;  // the map's print dialog and its message
inline constexpr int IDS_MAP_NOT_PRINTED = 344;

}  // namespace tolvane
