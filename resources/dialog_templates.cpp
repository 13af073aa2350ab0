// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <string_view>

#include "resources/dialog_template.h"
#include "resources/menu_template.h"
#include "resources/resource_ids.h"
#include "resources/version.h"

namespace tolvane {

namespace {

using K = ControlKind;

// The About box's version line, "Tolvane    Version 1.01", with the version
// of the build, made once when the program is compiled.
constexpr std::string_view kVersionLead = "Tolvane    Version ";
constexpr std::size_t kVersionLineSize =
    kVersionLead.size() + std::string_view(kTolvaneVersion).size() + 1;

struct VersionLine {
    char text[kVersionLineSize] = {};
};

constexpr VersionLine MakeVersionLine() {
    VersionLine line;
    const std::string_view version = kTolvaneVersion;
    std::size_t at = 0;
    for (const char c : kVersionLead) {
        line.text[at++] = c;
    }
    for (const char c : version) {
        line.text[at++] = c;
    }
    return line;
}

constexpr VersionLine kVersionLine = MakeVersionLine();

// The main window. Grid 2 is the first tab stop, so it has the focus when the
// window opens. The results list comes next: it is the answer to what was
// typed into Grid 2, so one Tab takes a keyboard or screen-reader user from
// the question to the answer (and a screen reader hears a change of its rows
// while the focus stays in Grid 2).
constexpr ControlTemplate kMainControls[] = {
    {IDC_STATIC, K::kLabel, "Grid 2:", 7, 40, 22, 8, kNoStyle},
    {IDC_GRID2, K::kEdit, "", 32, 37, 40, 12, kTabStop | kBorder | kAutoHScroll | kUpperCase},
    {IDC_RESULTS, K::kListView, "", 7, 111, 247, 61, kBorder | kTabStop | kAnnounceChanges},
    {IDC_LATLON2, K::kLabel, "Static", 74, 39, 67, 10, kNoStyle},
    {IDC_SAVE, K::kPushButton, "Save", 143, 35, 21, 14, kTabStop},
    {IDC_RECENT, K::kDropDownList, "", 77, 52, 48, 217, kTabStop | kVScroll},
    {IDC_STATIC, K::kLabel, "Recently Used Grids:", 7, 55, 68, 8, kNoStyle},
    {IDC_STATIC, K::kLabel, "Lat/Lon:", 199, 22, 28, 8, kNoStyle},
    {IDC_MYLATLON, K::kEdit, "", 230, 19, 75, 12, kTabStop | kBorder | kReadOnly | kAutoHScroll},
    {IDC_STATIC, K::kLabel, "Grid:", 211, 40, 16, 8, kNoStyle},
    {IDC_MYGRID, K::kEdit, "", 230, 37, 40, 12, kTabStop | kBorder | kReadOnly | kAutoHScroll},
    {IDC_USE, K::kCheckBox, "Use:", 278, 39, 26, 10, kTabStop | kTextLeft},
    {IDC_STATIC, K::kLabel, "Select:", 177, 58, 23, 8, kNoStyle},
    {IDC_LOCATION, K::kDropDown, "", 204, 55, 100, 81, kTabStop | kVScroll},
    {IDC_SETUP, K::kPushButton, "Setup", 268, 71, 36, 12, kTabStop},
    {IDC_HELPBUTTON, K::kPushButton, "Help", 7, 179, 33, 14, kNoStyle},
    {IDCANCEL, K::kPushButton, "Exit", 280, 179, 33, 14, kTabStop},
    {IDC_STATIC, K::kLabel, "Grid 1:", 7, 26, 22, 8, kNoStyle},
    {IDC_GRID1, K::kEdit, "", 32, 23, 40, 12,
     kTabStop | kBorder | kReadOnly | kAutoHScroll | kUpperCase},
    {IDC_LATLON1, K::kLabel, "Static", 74, 25, 67, 10, kNoStyle},
    {IDC_STATIC, K::kGroupBox, "My Location", 171, 7, 142, 83, kCentred},
    {IDC_PIN, K::kCheckBox, "Pin", 7, 7, 22, 10, kTabStop},
    {IDC_MAP, K::kPushButton, "&Map", 262, 111, 42, 14, kTabStop},
    {IDC_TURN, K::kPushButton, "&Turn", 262, 129, 42, 14, kTabStop},
    {IDC_ROTATOR, K::kPushButton, "R&otator...", 262, 147, 42, 14, kTabStop},
    {IDC_ANTENNA, K::kLabel, "", 46, 182, 228, 8, kNoPrefix},
};

constexpr ToolTipTemplate kMainToolTips[] = {
    {IDC_MYGRID, "This shows your currently selected location."},
    {IDC_LOCATION, "Open this list to select which location you are currently using."},
    {IDC_USE, "Uncheck this box to allow entering a different grid in the Grid 1 field."},
    {IDC_SETUP, "Add or edit location items that you use"},
    {IDC_GRID1,
     "This shows the currently selected grid. You may change it by selecting a different home "
     "location, or by unchecking the 'Use' box and entering a grid here manually."},
    {IDC_GRID2,
     "Enter the grid square (4 or 6 digit) that you want to calculate the bearing and distance "
     "to."},
    {IDC_RESULTS,
     "This list Shows bearing and distance to Locations you have specified, either by typing in "
     "a grid or by selecting from the recently used grids list.\n\nIf a Grid2 field has been "
     "entered the top line will show the bearing and distance to that location.  The lower lines "
     "will show the bearing and distance to any beacons you have in your saved locations list."},
    {IDC_SAVE, "Click here to save current Grid2 to Recently Used list."},
    {IDC_RECENT, "Here you may select a previous grid that you have calculated."},
    {IDC_MAP,
     "Open the map of these paths, centred on Grid 1: every straight line from the centre is a "
     "path, at its bearing."},
    {IDC_TURN,
     "Turn the antenna to Grid 2's short path. Right-click a row for its short or long path, or "
     "to stop the rotator."},
    {IDC_ROTATOR, "Choose the rotator that turns your antenna, through Hamlib."},
};

constexpr DialogTemplate kMainDialog = {IDD_TOLVANE_DIALOG, "Tolvane",    320, 200, 8,
                                        kMainControls,      kMainToolTips};

constexpr ControlTemplate kAboutControls[] = {
    {IDC_STATIC, K::kIcon, "", 14, 14, 20, 20, kNoStyle},
    {IDC_VERSION, K::kLabel, kVersionLine.text, 42, 14, 114, 8, kNoPrefix},
    {IDC_STATIC, K::kLabel, "Produced 2015 by Ferrowen", 41, 28, 114, 8, kNoStyle},
    {IDOK, K::kDefaultPushButton, "OK", 157, 112, 31, 14, kTabStop},
    {IDC_STATIC, K::kLabel,
     "Calculations taken directly from:\n\n"
     "   Thomas, P.D., 1970, Spheroidal Geodesics,\n"
     "    reference systems, & local geometry, U.S. Naval\n"
     "    Oceanographic Office SP-138, 165 pp.",
     16, 58, 172, 46, kNoPrefix},  // "&" in the reference is the word, not a mnemonic
    {IDC_STATIC, K::kLabel, "Co-author: Dunmere", 16, 47, 116, 8, kNoStyle},
};

constexpr DialogTemplate kAboutDialog = {
    IDD_ABOUTBOX, "About Tolvane", 195, 133, 8, kAboutControls, {}};

// Locations Setup: the list takes the focus first; several rows can be
// selected at once.
constexpr ControlTemplate kSetupControls[] = {
    {IDC_LOCATIONS, K::kListView, "", 28, 60, 222, 98, kBorder | kTabStop},
    {IDOK, K::kDefaultPushButton, "OK", 178, 165, 36, 14, kTabStop},
    {IDC_NEWLOCATION, K::kPushButton, "New Location", 28, 165, 54, 14, kTabStop},
    {IDC_STATIC, K::kLabel, "", 7, 7, 267, 46, kSunken},
    {IDC_STATIC, K::kLabel,
     "This is the list of your saved locations. Click the 'New' button to add, or right click on "
     "an item to edit, copy, or delete it.",
     19, 22, 245, 21, kNoStyle},
};

constexpr DialogTemplate kSetupDialog = {IDD_SETUP, "Locations Setup", 281, 186,
                                         8,         kSetupControls,    {}};

// The location editor. No edit has a length limit.
constexpr ControlTemplate kEditControls[] = {
    {IDC_STATIC, K::kLabel, "Location Name:", 22, 66, 50, 8, kNoStyle},
    {IDC_EDITNAME, K::kEdit, "", 75, 61, 53, 14, kBorder | kAutoHScroll | kTabStop},
    {IDC_BEACON, K::kCheckBox, "Beacon:", 45, 79, 39, 10, kTextLeft | kTabStop},
    {IDC_STATIC, K::kLabel, "Grid:", 56, 97, 16, 8, kNoStyle},
    {IDC_EDITGRID, K::kEdit, "", 75, 92, 34, 14, kBorder | kUpperCase | kAutoHScroll | kTabStop},
    {IDC_STATIC, K::kLabel, "Latitude:", 42, 116, 30, 8, kNoStyle},
    {IDC_EDITLAT, K::kEdit, "", 75, 111, 34, 14, kBorder | kAutoHScroll | kTabStop},
    {IDC_SOUTH, K::kCheckBox, "S", 113, 113, 20, 10, kTabStop},
    {IDC_STATIC, K::kLabel, "Longitude:", 37, 135, 35, 8, kNoStyle},
    {IDC_EDITLON, K::kEdit, "", 75, 130, 34, 14, kBorder | kAutoHScroll | kTabStop},
    {IDC_EAST, K::kCheckBox, "E", 113, 132, 20, 10, kTabStop},
    {IDOK, K::kDefaultPushButton, "OK", 205, 162, 50, 14, kTabStop},
    {IDCANCEL, K::kPushButton, "Cancel", 259, 162, 50, 14, kTabStop},
    {IDC_STATIC, K::kGroupBox, "Instructions", 150, 7, 159, 147, kNoStyle},
    {IDC_STATIC, K::kLabel,
     "Enter or change the information in the four fields. If you leave the Latitude or Longitude "
     "blank they will be calculated from the entered grid square. If you leave the grid blank it "
     "will be calculated from the Lat / Lon data.",
     155, 18, 147, 45, kNoStyle},
    {IDC_STATIC, K::kLabel,
     "Enter coordinates in decimal degrees, to the 1/1000 degree (like 74.123). Check the S box if "
     "you are in the southern hemisphere, and the E box if you are east of the prime meridian.",
     155, 68, 147, 40, kNoStyle},
    {IDC_STATIC, K::kLabel,
     "Values will be calculated when you click OK, and be displayed as a new or changed item in "
     "the setup screen.",
     155, 116, 147, 31, kNoStyle},
};

constexpr const char* kCoordinatesTip =
    "Enter your latitude and longitude in decimal degrees (like 79.074).  If you leave either of "
    "these fields blank, they will be automatically calculated from the entered grid square.\n"
    "Note that if you enter exact coordinates here the distance and bearing calculations will be "
    "slightly more accurate than using the six digit grid square.";

constexpr ToolTipTemplate kEditToolTips[] = {
    {IDC_EDITNAME, "Here you may enter a name to identify your location."},
    {IDC_EDITGRID,
     "Enter your 4 or 6 digit grid square here.  If you leave this field blank or also enter your "
     "coordinates below then the grid square will be calculated from the coordinates and used "
     "instead of what you may have entered in this field"},
    {IDC_EDITLAT, kCoordinatesTip},
    {IDC_EDITLON, kCoordinatesTip},
    {IDC_SOUTH,
     "Check this box if you are in the southern hemisphere. (Do NOT use negative values for "
     "latitude.)"},
    {IDC_EAST,
     "Check this box if you are East of the Prime Meridian. (Do NOT use negative values for "
     "longitude.)"},
};

constexpr DialogTemplate kEditDialog = {
    IDD_EDIT, "Edit or Create Location", 316, 183, 8, kEditControls, kEditToolTips};

constexpr MenuItemTemplate kLocationOperations[] = {
    {ID_LOCATION_EDIT, "Edit"},
    {ID_LOCATION_DELETE, "Delete"},
    {ID_LOCATION_COPY, "Copy"},
};

constexpr MenuTemplate kLocationMenu = {IDR_LOCATION_MENU, "Location Operations",
                                        kLocationOperations};

// The map: resizable; the map itself fills everything above the status line
// and the row of controls, which keep to the bottom edge (the buttons to the
// bottom right corner) as the window grows. The map has no hover text, which
// would cover what the pointer points at: the status line says it.
constexpr ControlTemplate kMapControls[] = {
    {IDC_MAPVIEW, K::kPlaceholder, "", 7, 7, 326, 270, kTabStop},
    {IDC_MAPSTATUS, K::kLabel, "", 7, 281, 326, 8, kNoPrefix},
    {IDC_MAPFIELDS, K::kCheckBox, "Fields", 7, 295, 34, 10, kTabStop},
    {IDC_MAPNIGHT, K::kCheckBox, "Night side", 46, 295, 50, 10, kTabStop},
    {IDC_MAPMILES, K::kCheckBox, "Miles", 101, 295, 34, 10, kTabStop},
    {IDC_MAPEXPORT, K::kPushButton, "Export...", 231, 293, 48, 14, kTabStop},
    {IDC_MAPPRINT, K::kPushButton, "Print...", 285, 293, 48, 14, kTabStop},
};

constexpr ToolTipTemplate kMapToolTips[] = {
    {IDC_MAPFIELDS, "Show the Maidenhead fields, AA to RR."},
    {IDC_MAPNIGHT, "Shade the half of the earth where the sun is down now."},
    {IDC_MAPMILES, "Ring the distances in statute miles instead of kilometres."},
    {IDC_MAPEXPORT, "Save the map as a PNG, SVG or PDF file, at a size you choose."},
    {IDC_MAPPRINT, "Print the map with a title block: the centre and the date."},
};

constexpr DialogTemplate kMapDialog = {IDD_MAP, "Tolvane Map", 340,         314,
                                       8,       kMapControls,  kMapToolTips};

// The rotator: none, a rotctld at a host and port, or a rotator on this
// machine by Hamlib's model, its device and speed. Test opens the one
// chosen and says what it found.
constexpr ControlTemplate kRotatorControls[] = {
    {IDC_STATIC, K::kLabel, "Rotator:", 7, 9, 40, 8, kNoStyle},
    {IDC_ROTATORKIND, K::kDropDownList, "", 50, 7, 160, 60, kTabStop | kVScroll},
    {IDC_STATIC, K::kLabel, "Host:", 7, 27, 40, 8, kNoStyle},
    {IDC_ROTATORHOST, K::kEdit, "", 50, 25, 96, 12, kTabStop | kBorder | kAutoHScroll},
    {IDC_STATIC, K::kLabel, "Port:", 150, 27, 25, 8, kNoStyle},
    {IDC_ROTATORPORT, K::kEdit, "", 177, 25, 33, 12, kTabStop | kBorder | kAutoHScroll},
    {IDC_STATIC, K::kLabel, "Model:", 7, 45, 40, 8, kNoStyle},
    {IDC_ROTATORMODEL, K::kDropDownList, "", 50, 43, 160, 120, kTabStop | kVScroll},
    {IDC_STATIC, K::kLabel, "Device:", 7, 63, 40, 8, kNoStyle},
    {IDC_ROTATORDEVICE, K::kEdit, "", 50, 61, 96, 12, kTabStop | kBorder | kAutoHScroll},
    {IDC_STATIC, K::kLabel, "Speed:", 150, 63, 25, 8, kNoStyle},
    {IDC_ROTATORSPEED, K::kEdit, "", 177, 61, 33, 12, kTabStop | kBorder | kAutoHScroll},
    {IDC_ROTATORTEST, K::kPushButton, "&Test", 7, 81, 40, 14, kTabStop},
    {IDC_ROTATORRESULT, K::kLabel, "", 50, 80, 160, 26, kNoPrefix},
    {IDOK, K::kDefaultPushButton, "OK", 110, 112, 48, 14, kTabStop},
    {IDCANCEL, K::kPushButton, "Cancel", 162, 112, 48, 14, kTabStop},
};

constexpr ToolTipTemplate kRotatorToolTips[] = {
    {IDC_ROTATORKIND,
     "No rotator; a rotctld (Hamlib's rotator server) on this machine or another; or a rotator on "
     "a serial port of this machine."},
    {IDC_ROTATORHOST, "The name or address of the machine rotctld runs on (localhost: this one)."},
    {IDC_ROTATORPORT, "The port rotctld listens on (4533 unless told otherwise)."},
    {IDC_ROTATORMODEL, "The rotator's model, as Hamlib knows it."},
    {IDC_ROTATORDEVICE, "The serial port the rotator is attached to, such as /dev/ttyUSB0."},
    {IDC_ROTATORSPEED, "Its speed in bits per second; empty for the model's own."},
    {IDC_ROTATORTEST, "Connect to the rotator chosen and read where the antenna points."},
};

constexpr DialogTemplate kRotatorDialog = {IDD_ROTATOR,      "Rotator",       217, 133, 8,
                                           kRotatorControls, kRotatorToolTips};

}  // namespace

const DialogTemplate& RotatorDialogTemplate() {
    return kRotatorDialog;
}

const DialogTemplate& MainDialogTemplate() {
    return kMainDialog;
}
const DialogTemplate& AboutDialogTemplate() {
    return kAboutDialog;
}
const DialogTemplate& SetupDialogTemplate() {
    return kSetupDialog;
}
const DialogTemplate& MapDialogTemplate() {
    return kMapDialog;
}

const DialogTemplate& EditDialogTemplate() {
    return kEditDialog;
}

const char* ToolTipText(const DialogTemplate& dialogTemplate, int id) {
    for (const ToolTipTemplate& tip : dialogTemplate.toolTips) {
        if (tip.id == id) {
            return tip.text;
        }
    }
    return "";
}

const MenuTemplate& LocationOperationsMenu() {
    return kLocationMenu;
}

}  // namespace tolvane
