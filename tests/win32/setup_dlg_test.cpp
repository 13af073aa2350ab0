// SPDX-License-Identifier: GPL-3.0-or-later
// Locations Setup and the location editor on Windows, driven in their modal
// loops from the main window: New, Edit, Copy and Delete write Tolv.dat
// exactly; the editor's refusals are told and keep it open.
#include "win32/setup_dlg.h"

#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "tests/win32/window_fixture.h"
#include "win32/common_controls.h"
#include "win32/main_dlg.h"

namespace tolvane::win32 {

namespace {

using Cells = std::vector<std::vector<std::string>>;

// Runs Locations Setup and its editor from a real main window and compares the location file, the
// list's cells and the message boxes recorded in m_boxes with what is expected. RunSetup queues
// the main window's script and then Setup's, and a test queues the editor's from inside a Setup
// step, just before the command that opens it, because scripts are taken in the order they were
// expected. The `setup` steps must close Setup themselves; until then the main window's first step
// does not return.
class SetupDialogTest : public WindowTest {
protected:
    SetupDialogTest() { WriteLocations(kTwoLocations); }

    // Opens Setup from the main window, runs `setup` in it, then ends both.
    void RunSetup(std::vector<ModalDriver::Step> setup) {
        // The click returns once Setup has closed, so Esc, in the second step, reaches the main
        // window and not Setup.
        m_driver.Expect(IDD_TOLVANE_DIALOG, {[](HWND main) { Click(main, IDC_SETUP); },
                                             [](HWND main) { PressKey(main, VK_ESCAPE); }});
        m_driver.Expect(IDD_SETUP, std::move(setup));
        CTolvaneDlg dialog(m_settings, m_dir.Path());
        dialog.DoModal(nullptr);
        EXPECT_TRUE(m_driver.Done());
    }

    // The editor's next opening: fills it and presses OK.
    void ExpectEditor(const wchar_t* name, const wchar_t* grid, bool beacon) {
        // The capture copies the pointers, not the text, and the step runs later, when the editor
        // opens; the callers pass string literals, which live long enough.
        m_driver.Expect(IDD_EDIT, {[=](HWND edit) {
                            // Typing adds to what a field holds, so the old text is cleared first:
                            // an edited "Beacon" would otherwise be mixed with the typed "Beacon
                            // 2".
                            SetDlgItemTextW(edit, IDC_EDITNAME, L"");
                            SetDlgItemTextW(edit, IDC_EDITGRID, L"");
                            // Blank coordinates: the grid decides.
                            SetDlgItemTextW(edit, IDC_EDITLAT, L"");
                            SetDlgItemTextW(edit, IDC_EDITLON, L"");
                            Type(edit, IDC_EDITNAME, name);
                            Type(edit, IDC_EDITGRID, grid);
                            // A click toggles the box, so it is clicked only when its state
                            // differs from the one wanted.
                            if (beacon != IsChecked(edit, IDC_BEACON)) {
                                Click(edit, IDC_BEACON);
                            }
                            Click(edit, IDOK);
                        }});
    }

    static void Command(HWND dialog, int id) {
        // Sent, so it returns after the command is handled, including any editor or message box
        // opened on the way.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }
    static void SelectRow(HWND setup, int row) {
        const HWND list = GetDlgItem(setup, IDC_LOCATIONS);
        // Index -1 means every row; clearing them all first leaves just the given row selected.
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
        ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    }
};

TEST_F(SetupDialogTest, ListsEveryLocationWithTheCurrentOneSelected) {
    Cells cells;
    // Differs from -1, which the list gives for no selection, so a step that never ran can be told
    // apart.
    int selected = -2;
    RunSetup({[&](HWND setup) {
        cells = ListCells(setup, IDC_LOCATIONS);
        selected = ListView_GetNextItem(GetDlgItem(setup, IDC_LOCATIONS), -1, LVNI_SELECTED);
        Click(setup, IDOK);
    }});
    // East longitudes are shown with an E, while the file stores them as negative numbers.
    EXPECT_EQ(cells, (Cells{{"Home", "No", "FN31pr", "41.729", "72.708"},
                            {"Beacon", "Yes", "JN58td", "48.146", "11.625 E"}}));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(LocationFile(), kTwoLocations);
}

TEST_F(SetupDialogTest, NewEditCopyAndDeleteWriteTheFileExactly) {
    // Answers the question asked before a deletion.
    m_boxes.answer = kIdYes;
    RunSetup({[&](HWND setup) {
                  ExpectEditor(L"Away", L"io91wm", false);
                  Click(setup, IDC_NEWLOCATION);
              },
              [&](HWND setup) {
                  // The file is already written when the editor closes, while Setup is still open.
                  // The coordinates are the middle of the typed square: IO91wm gives 51.521 north
                  // and 0.125 west, and west is positive.
                  EXPECT_EQ(LocationFile(),
                            std::string(kTwoLocations) + "Away,IO91wm,51.521,0.125,0\r\n");
                  SelectRow(setup, 1);
                  ExpectEditor(L"Beacon 2", L"jn58", true);
                  Command(setup, ID_LOCATION_EDIT);
              },
              [&](HWND setup) {
                  SelectRow(setup, 0);
                  Command(setup, ID_LOCATION_COPY);
              },
              [&](HWND setup) {
                  // The copy went to the end, so the rows are now Home, Beacon 2, Away and Home_C,
                  // and row 2 is Away.
                  SelectRow(setup, 2);
                  Command(setup, ID_LOCATION_DELETE);
              },
              [&](HWND setup) {
                  EXPECT_EQ(ListCells(setup, IDC_LOCATIONS).size(), 3u);
                  SelectRow(setup, 0);
                  Click(setup, IDOK);
              }});
    // The four-character JN58 was completed to JN58ll, near the middle of the square: 48.479 north
    // and 10.958 east, stored as -10.958.
    EXPECT_EQ(LocationFile(),
              "CurSel: 0\r\n"
              "Home,FN31pr,41.729,72.708,0\r\n"
              "Beacon 2,JN58ll,48.479,-10.958,1\r\n"
              "Home_C,FN31pr,41.729,72.708,0\r\n");
    ASSERT_EQ(m_boxes.boxes.size(), 1u);  // the question before deleting
    EXPECT_EQ(m_boxes.boxes[0].flags & kMbButtonsMask, kMbYesNo);
}

TEST_F(SetupDialogTest, TheEditorToldARefusalStaysOpenAndCancelChangesNothing) {
    std::vector<std::string> texts;
    RunSetup({[&](HWND setup) {
                  // One script serves one opening of the editor: its second and third steps find
                  // the same window only because each refused OK leaves it open.
                  m_driver.Expect(IDD_EDIT, {[&](HWND edit) {
                                                 // The file separates its fields with commas, so a
                                                 // name may not hold one. The grid is valid here,
                                                 // which leaves the name as the sole reason for
                                                 // refusal.
                                                 Type(edit, IDC_EDITNAME, L"Smith, John");
                                                 Type(edit, IDC_EDITGRID, L"fn31");
                                                 Click(edit, IDOK);
                                             },
                                             [&](HWND edit) {
                                                 EXPECT_TRUE(IsWindowVisible(edit));
                                                 EXPECT_EQ(Text(edit, IDC_EDITNAME), "Smith, John");
                                                 SetDlgItemTextW(edit, IDC_EDITNAME, L"Smith");
                                                 SetDlgItemTextW(edit, IDC_EDITGRID, L"");
                                                 // Grid squares begin with letters from A to R, so S
                                                 // lies outside the range.
                                                 Type(edit, IDC_EDITGRID, L"SN21");
                                                 Click(edit, IDOK);
                                             },
                                             [&](HWND edit) { Click(edit, IDCANCEL); }});
                  Click(setup, IDC_NEWLOCATION);
              },
              [&](HWND setup) { Click(setup, IDOK); }});
    ASSERT_EQ(m_boxes.boxes.size(), 2u);
    EXPECT_EQ(m_boxes.boxes[0].text, LoadResourceString(IDS_NO_COMMAS));
    // Searched for, not compared whole, so the message may hold more text around it.
    EXPECT_NE(m_boxes.boxes[1].text.find(LoadResourceString(IDS_BAD_GRID_ENTRY)),
              std::string::npos);
    EXPECT_EQ(LocationFile(), kTwoLocations);
}

TEST_F(SetupDialogTest, TheLastLocationCannotBeDeleted) {
    // Replaces the two locations written by the constructor; it must come before RunSetup, which
    // creates the main window.
    WriteLocations("CurSel: 0\r\nHome,FN31pr,41.729,72.708,0\r\n");
    RunSetup({[&](HWND setup) {
        SelectRow(setup, 0);
        Command(setup, ID_LOCATION_DELETE);
        Click(setup, IDOK);
    }});
    // A single box, the refusal, shows that no question about deleting was asked as well.
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text, LoadResourceString(IDS_CANNOT_DELETE_LAST));
    EXPECT_EQ(LocationFile(), "CurSel: 0\r\nHome,FN31pr,41.729,72.708,0\r\n");
}

}  // namespace

}  // namespace tolvane::win32
