#include "resources/dialog_template.h"
#include "resources/resource_ids.h"

namespace {

using K = ControlKind;

// The main window. The results list has no tab stop; Grid 2 is the first tab
// stop, so it has the focus when the window opens.
constexpr ControlTemplate kMainControls[] = {
    {IDC_STATIC, K::Label, "Grid 2:", 7, 40, 22, 8, kNoStyle},
    {IDC_GRID2, K::Edit, "", 32, 37, 40, 12, kTabStop | kBorder | kAutoHScroll | kUpperCase},
    {IDC_LATLON2, K::Label, "Static", 74, 39, 67, 10, kNoStyle},
    {IDC_SAVE, K::PushButton, "Save", 143, 35, 21, 14, kTabStop},
    {IDC_RECENT, K::DropDownList, "", 77, 52, 48, 217, kTabStop | kVScroll},
    {IDC_STATIC, K::Label, "Recently Used Grids:", 7, 55, 68, 8, kNoStyle},
    {IDC_STATIC, K::Label, "Lat/Lon:", 199, 22, 28, 8, kNoStyle},
    {IDC_MYLATLON, K::Edit, "", 230, 19, 75, 12, kTabStop | kBorder | kReadOnly | kAutoHScroll},
    {IDC_STATIC, K::Label, "Grid:", 211, 40, 16, 8, kNoStyle},
    {IDC_MYGRID, K::Edit, "", 230, 37, 40, 12, kTabStop | kBorder | kReadOnly | kAutoHScroll},
    {IDC_USE, K::CheckBox, "Use:", 278, 39, 26, 10, kTabStop | kTextLeft},
    {IDC_STATIC, K::Label, "Select:", 177, 58, 23, 8, kNoStyle},
    {IDC_LOCATION, K::DropDown, "", 204, 55, 100, 81, kTabStop | kVScroll},
    {IDC_SETUP, K::PushButton, "Setup", 268, 71, 36, 12, kTabStop},
    {IDC_HELPBUTTON, K::PushButton, "Help", 7, 179, 33, 14, kNoStyle},
    {IDCANCEL, K::PushButton, "Exit", 280, 179, 33, 14, kTabStop},
    {IDC_RESULTS, K::ListView, "", 7, 111, 247, 61, kBorder},
    {IDC_STATIC, K::Label, "Grid 1:", 7, 26, 22, 8, kNoStyle},
    {IDC_GRID1, K::Edit, "", 32, 23, 40, 12,
     kTabStop | kBorder | kReadOnly | kAutoHScroll | kUpperCase},
    {IDC_LATLON1, K::Label, "Static", 74, 25, 67, 10, kNoStyle},
    {IDC_STATIC, K::GroupBox, "My Location", 171, 7, 142, 83, kCentred},
    {IDC_PIN, K::CheckBox, "Pin", 7, 7, 22, 10, kTabStop},
};

constexpr DialogTemplate kMainDialog = {IDD_TOLVANE_DIALOG, "Tolvane", 320, 200, 8, kMainControls};

constexpr ControlTemplate kAboutControls[] = {
    {IDC_STATIC, K::Icon, "", 14, 14, 20, 20, kNoStyle},
    {IDC_VERSION, K::Label, "Tolvane Version 1.0", 42, 14, 114, 8, kNoPrefix},
    {IDC_STATIC, K::Label, "Produced 2015 by Ferrowen", 41, 28, 114, 8, kNoStyle},
    {IDOK, K::DefaultPushButton, "OK", 157, 112, 31, 14, kTabStop},
    {IDC_STATIC, K::Label,
     "Calculations taken directly from:\n\n"
     "   Thomas, P.D., 1970, Spheroidal Geodesics,\n"
     "    reference systems, & local geometry, U.S. Naval\n"
     "    Oceanographic Office SP-138, 165 pp.",
     16, 58, 172, 46, kNoPrefix},  // "&" in the reference is the word, not a mnemonic
    {IDC_STATIC, K::Label, "Co-author: Dunmere", 16, 47, 116, 8, kNoStyle},
};

constexpr DialogTemplate kAboutDialog = {IDD_ABOUTBOX,  "About Tolvane", 195, 133, 8,
                                         kAboutControls};

}  // namespace

const DialogTemplate& MainDialogTemplate() {
    return kMainDialog;
}
const DialogTemplate& AboutDialogTemplate() {
    return kAboutDialog;
}

const char* LoadResourceString(int id) {
    switch (id) {
        case IDS_ABOUTBOX:
            return "&About Tolvane...";
        default:
            return "";
    }
}
