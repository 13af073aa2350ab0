// Identifiers of the dialog templates, controls, strings and icon.
#pragma once

// Dialog templates.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_TOLVANE_DIALOG = 102;

// Strings and icon.
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDR_MAINFRAME = 128;

// Command ids shared by every dialog.
inline constexpr int IDC_STATIC = -1;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// The window menu's About item.
inline constexpr int IDM_ABOUTBOX = 0x0010;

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
inline constexpr int IDC_RECENT = 1025;  // recently used grids

// Controls of the About box.
inline constexpr int IDC_VERSION = 1018;
