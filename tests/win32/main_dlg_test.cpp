// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on Windows, run in its modal loop and driven by messages as
// a user drives it: typing a grid fills the list with the core's rows,
// "Use:", Save and the recent grids, Pin, Help, About, Enter and Esc, and
// the stored placement.
#include "win32/main_dlg.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "paths/results_table.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "tests/win32/window_fixture.h"
#include "win32/accessibility.h"
#include "win32/common_controls.h"
#include "win32/wide_text.h"

namespace tolvane::win32 {

namespace {

using Cells = std::vector<std::vector<std::string>>;

class MainDialogTest : public WindowTest {
protected:
    MainDialogTest() { WriteLocations(kTwoLocations); }

    // The rows as the core's table words them.
    Cells CoreCells() const {
        Cells cells;
        for (const PathRow& row : m_dialog.State().Paths().Rows()) {
            std::vector<std::string>& line = cells.emplace_back();
            for (int column = 0; column < kResultsColumnCount; ++column) {
                line.push_back(ResultCellText(row, column));
            }
        }
        return cells;
    }

    INT_PTR Run(std::vector<ModalDriver::Step> steps) {
        m_driver.Expect(IDD_TOLVANE_DIALOG, std::move(steps));
        const INT_PTR result = m_dialog.DoModal(nullptr);
        EXPECT_TRUE(m_driver.Done());
        return result;
    }

    static void Escape(HWND dialog) { PressKey(dialog, VK_ESCAPE); }

    CTolvaneDlg m_dialog{m_settings, m_dir.Path()};
};

TEST_F(MainDialogTest, TypingAGridShowsItsPathFirstWithTheCoreCellsAndHoverText) {
    Cells shown, expected;
    std::wstring hover;
    Run({[&](HWND dialog) {
             EXPECT_EQ(Text(dialog, IDC_GRID1), "FN31PR");
             EXPECT_EQ(ListCells(dialog, IDC_RESULTS).size(), 1u);  // the beacon alone
             Type(dialog, IDC_GRID2, L"jn58td");
             shown = ListCells(dialog, IDC_RESULTS);
             expected = CoreCells();
             EXPECT_EQ(Text(dialog, IDC_GRID2), "JN58TD");
             EXPECT_EQ(Text(dialog, IDC_LATLON2), m_dialog.State().Grid2PositionText());
             wchar_t buffer[INFOTIPSIZE] = {};
             NMLVGETINFOTIPW tip{};
             tip.hdr = {GetDlgItem(dialog, IDC_RESULTS), IDC_RESULTS, LVN_GETINFOTIPW};
             tip.pszText = buffer;
             tip.cchTextMax = INFOTIPSIZE;
             tip.iItem = 0;
             SendMessageW(dialog, WM_NOTIFY, IDC_RESULTS, reinterpret_cast<LPARAM>(&tip));
             hover = buffer;
         },
         Escape});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown[0][1], "JN58td");
    EXPECT_EQ(shown[1][1], "JN58td (B)");
    EXPECT_EQ(hover, WideFromStored(RowHoverText(m_dialog.State().Paths().Rows()[0],
                                                 ToolTipText(MainDialogTemplate(), IDC_RESULTS))));
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(MainDialogTest, UseUntickedLetsGrid1BeTyped) {
    Cells shown, expected;
    Run({[&](HWND dialog) {
             Click(dialog, IDC_USE);
             EXPECT_FALSE(IsChecked(dialog, IDC_USE));
             EXPECT_EQ(Text(dialog, IDC_GRID1), "");
             EXPECT_FALSE(GetWindowLongW(GetDlgItem(dialog, IDC_GRID1), GWL_STYLE) & ES_READONLY);
             Type(dialog, IDC_GRID1, L"io91wm");
             Type(dialog, IDC_GRID2, L"fn31pr");
             shown = ListCells(dialog, IDC_RESULTS);
             expected = CoreCells();
         },
         Escape});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown[0][0], "IO91wm");
}

TEST_F(MainDialogTest, SaveStoresGrid2NewestFirstAndChoosingARecentGridShowsIt) {
    std::vector<std::string> entries;
    Run({[&](HWND dialog) {
             Type(dialog, IDC_GRID2, L"jn58td");
             Click(dialog, IDC_SAVE);
             SetDlgItemTextW(dialog, IDC_GRID2, L"");
             Type(dialog, IDC_GRID2, L"io91");
             Click(dialog, IDC_SAVE);
             entries = ComboEntries(dialog, IDC_RECENT);
             Choose(dialog, IDC_RECENT, 1);
             EXPECT_EQ(Text(dialog, IDC_GRID2), "JN58TD");
             EXPECT_EQ(ListCells(dialog, IDC_RESULTS)[0][1], "JN58td");
         },
         Escape});
    EXPECT_EQ(entries, (std::vector<std::string>{"IO91", "JN58TD"}));
    EXPECT_EQ(m_settings.LoadMruList(), (std::list<std::string>{"IO91", "JN58TD"}));
}

// Pin stored, and read back at the next start. Whether the window is then
// above the others is Windows' to keep: Wine leaves WS_EX_TOPMOST off a
// window that owns a topmost one (the list's tool tip), so it is not read
// here.
TEST_F(MainDialogTest, PinIsStoredAndTheNextStartIsPinned) {
    Run({[&](HWND dialog) {
             EXPECT_FALSE(IsChecked(dialog, IDC_PIN));
             Click(dialog, IDC_PIN);
         },
         Escape});
    EXPECT_TRUE(m_settings.LoadPinned());

    CTolvaneDlg again(m_settings, m_dir.Path());
    m_driver.Expect(IDD_TOLVANE_DIALOG, {[&](HWND dialog) {
                                             EXPECT_TRUE(IsChecked(dialog, IDC_PIN));
                                             Click(dialog, IDC_PIN);
                                         },
                                         Escape});
    again.DoModal(nullptr);
    EXPECT_FALSE(m_settings.LoadPinned());
}

TEST_F(MainDialogTest, EnterPressesNothingAndEscEndsWithThePlacementToStore) {
    Run({[](HWND dialog) {
             Type(dialog, IDC_GRID2, L"jn58td");
             PressKey(dialog, VK_RETURN);
         },
         [](HWND dialog) {
             EXPECT_TRUE(IsWindowVisible(dialog));
             EXPECT_EQ(Text(dialog, IDC_GRID2), "JN58TD");
             Escape(dialog);
         }});
    EXPECT_TRUE(m_boxes.boxes.empty());
    ASSERT_TRUE(m_dialog.ClosingRect());
    EXPECT_EQ(m_dialog.ClosingRect()->left, 0);
    EXPECT_EQ(m_dialog.ClosingRect()->top, 0);
}

TEST_F(MainDialogTest, HelpIsOneBoxOverTheWindowAndTheRotatorIsNotOffered) {
    HWND window = nullptr;
    Run({[&](HWND dialog) {
             window = dialog;
             EXPECT_NE(GetDlgItem(dialog, IDC_MAP), nullptr);
             EXPECT_EQ(GetDlgItem(dialog, IDC_ROTATOR), nullptr);
             Click(dialog, IDC_HELPBUTTON);
         },
         Escape});
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].caption, LoadResourceString(IDS_HELP_CAPTION));
    EXPECT_EQ(m_boxes.boxes[0].owner, window);
}

TEST_F(MainDialogTest, TheSystemMenuOffersAboutWhichShowsTheVersion) {
    std::wstring item;
    std::string version;
    m_driver.Expect(IDD_TOLVANE_DIALOG, {[&](HWND dialog) {
                                             const HMENU menu = GetSystemMenu(dialog, FALSE);
                                             wchar_t text[64] = {};
                                             GetMenuStringW(menu, IDM_ABOUTBOX, text, 64,
                                                            MF_BYCOMMAND);
                                             item = text;
                                             SendMessageW(dialog, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
                                         },
                                         Escape});
    m_driver.Expect(IDD_ABOUTBOX, {[&](HWND about) {
                        version = Text(about, IDC_VERSION);
                        Click(about, IDOK);
                    }});
    m_dialog.DoModal(nullptr);
    EXPECT_TRUE(m_driver.Done());
    EXPECT_EQ(item, WideFromUtf8(LoadResourceString(IDS_ABOUTBOX)));
    EXPECT_EQ(version, "Tolvane    Version " + g_strVersion);
}

// The letters come from the template, the same as the Linux window's.
TEST_F(MainDialogTest, AltAndALabelsLetterReachesItsControl) {
    struct Case {
        wchar_t letter;
        int id;
    };
    const Case cases[] = {{L'g', IDC_GRID2},
                          {L'r', IDC_RECENT},
                          {L'i', IDC_MYGRID},
                          {L'1', IDC_GRID1},
                          {L'e', IDC_LOCATION}};
    std::vector<ModalDriver::Step> steps;
    for (const Case& c : cases) {
        steps.push_back([c](HWND dialog) {
            SetFocus(GetDlgItem(dialog, IDC_HELPBUTTON));
            PostMessageW(dialog, WM_SYSCHAR, c.letter, LPARAM(1) << 29);
        });
        steps.push_back([c](HWND dialog) {
            const HWND control = GetDlgItem(dialog, c.id);
            const HWND focus = GetFocus();
            EXPECT_TRUE(focus == control || IsChild(control, focus)) << char(c.letter);
        });
    }
    steps.push_back(Escape);
    Run(std::move(steps));
}

TEST_F(MainDialogTest, AStoredPlacementIsUsedOnlyOnAMonitor) {
    struct Case {
        WindowRect stored;
        POINT expected;
    };
    for (const Case& c :
         {Case{{40, 30, 640, 430}, {40, 30}}, Case{{-9000, -9000, -8400, -8600}, {0, 0}}}) {
        m_settings.SavePlacement(kMainWindowSection, c.stored);
        CTolvaneDlg dialog(m_settings, m_dir.Path());
        RECT rect{};
        m_driver.Expect(IDD_TOLVANE_DIALOG,
                        {[&](HWND window) { GetWindowRect(window, &rect); }, Escape});
        dialog.DoModal(nullptr);
        EXPECT_EQ(rect.left, c.expected.x);
        EXPECT_EQ(rect.top, c.expected.y);
    }
}

// A screen reader hears what became of the list once the program is done
// with a change, as on Linux: the typing of six letters is told once.
TEST_F(MainDialogTest, AChangeOfTheListIsToldToScreenReadersWithItsFirstRow) {
    std::string told;
    Run({[](HWND dialog) { Type(dialog, IDC_GRID2, L"jn58td"); },
         [&](HWND dialog) { told = Text(dialog, kAnnouncementId); }, Escape});
    EXPECT_EQ(told,
              "Bearings and distances, 2 rows: From FN31pr, To JN58td, Bearing 52.37, "
              "Reverse 297.69, Miles 3947.74, kM 6353.27");
}

// The columns are sized for the dialog's own font, as its controls are: a
// heading and a beacon's grid are shown whole, whatever the font.
TEST_F(MainDialogTest, TheListsColumnsHoldTheirTextsInTheDialogsFont) {
    const std::vector<std::pair<int, const wchar_t*>> texts = {
        {0, L"From"},   {1, L"IO91wm (B)"}, {2, L"Bearing"},  {3, L"Reverse"},
        {3, L"288.61"}, {4, L"3373.89"},    {5, L"16071.86"},
    };
    Run({[&](HWND dialog) {
             const HWND list = GetDlgItem(dialog, IDC_RESULTS);
             for (const auto& [column, text] : texts) {
                 // The list's own margin around a cell's text.
                 constexpr int kMargin = 12;
                 EXPECT_GE(ListView_GetColumnWidth(list, column),
                           int(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0,
                                            reinterpret_cast<LPARAM>(text))) +
                               kMargin)
                     << Utf8FromWide(text);
             }
         },
         Escape});
}

// Windows scales the dialog and its font for a screen of another resolution;
// the list's columns are the program's to scale.
TEST_F(MainDialogTest, TheListsColumnsFollowTheScreensResolution) {
    std::vector<int> before, after;
    const auto widths = [](HWND dialog) {
        std::vector<int> pixels;
        const HWND list = GetDlgItem(dialog, IDC_RESULTS);
        for (int column = 0; column < kResultsColumnCount; ++column) {
            pixels.push_back(ListView_GetColumnWidth(list, column));
        }
        return pixels;
    };
    Run({[&](HWND dialog) {
             before = widths(dialog);
             RECT rect{};
             GetWindowRect(dialog, &rect);
             SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(192, 192),
                          reinterpret_cast<LPARAM>(&rect));
             after = widths(dialog);
         },
         Escape});
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t column = 0; column < before.size(); ++column) {
        EXPECT_EQ(after[column], 2 * before[column]) << column;
    }
}

}  // namespace

}  // namespace tolvane::win32
