// SPDX-License-Identifier: GPL-3.0-or-later
// The map window on Windows beside the main window, both driven by messages
// inside the main window's modal loop as a user drives them: opened by the
// Map button, Alt+M and the system menu; following a typed grid; the status
// line under the pointer; a click making Grid 2; the zoom keys and wheel;
// its place, size and open state stored and used at the next start; Export
// writing a PNG.
#include "win32/map_dlg.h"

#include <gtest/gtest.h>

#include <objidl.h>

#include <gdiplus.h>
#include <windowsx.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "map/map_file_format.h"
#include "map/map_frame.h"
#include "map/map_probe.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "tests/win32/window_fixture.h"
#include "win32/main_dlg.h"
#include "win32/wide_text.h"

namespace tolvane::win32 {

namespace {

using Step = ModalDriver::Step;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

class MapWindowTest : public WindowTest {
protected:
    MapWindowTest() { WriteLocations(kTwoLocations); }

    // The main window's steps (one of them opens the map, unless it opens
    // by itself), then the map's; the main window is closed after them.
    void Run(CTolvaneDlg& dialog, std::vector<Step> mainSteps, std::vector<Step> mapSteps) {
        m_driver.Expect(IDD_TOLVANE_DIALOG, std::move(mainSteps));
        mapSteps.push_back([&dialog](HWND) {
            PostMessageW(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        m_driver.Expect(IDD_MAP, std::move(mapSteps));
        dialog.DoModal(nullptr);
        EXPECT_TRUE(m_driver.Done());
    }
    void Run(std::vector<Step> mapSteps) {
        Run(m_dialog, {[](HWND main) { Click(main, IDC_MAP); }}, std::move(mapSteps));
    }

    HWND Canvas() const { return m_dialog.Map()->Canvas()->Handle(); }
    double Zoom() const { return m_dialog.Map()->Scene().Frame().Zoom(); }
    // The pixel of the map's canvas where this position is drawn.
    LPARAM PixelOf(LatLon position) const {
        const MapScene& scene = m_dialog.Map()->Scene();
        const PixelPoint at = scene.Frame().ToPixels(scene.Projection().Forward(position));
        return MAKELPARAM(int(at.x), int(at.y));
    }
    // What the core finds at that pixel.
    std::optional<MapProbe> ProbeAt(LPARAM pixel) const {
        const MapScene& scene = m_dialog.Map()->Scene();
        return ProbeMap(scene.Projection(), scene.Frame().ToMap({double(GET_X_LPARAM(pixel)),
                                                                 double(GET_Y_LPARAM(pixel))}));
    }

    CTolvaneDlg m_dialog{m_settings, m_dir.Path()};
};

TEST_F(MapWindowTest, TheButtonAltMAndTheSystemMenuOpenItBesideTheMainWindow) {
    const std::vector<Step> openers = {
        [](HWND main) { Click(main, IDC_MAP); },
        [](HWND main) {
            SetFocus(GetDlgItem(main, IDC_GRID2));
            PostMessageW(main, WM_SYSCHAR, L'm', LPARAM(1) << 29);
        },
        [](HWND main) { PostMessageW(main, WM_SYSCOMMAND, IDM_MAPWINDOW, 0); },
    };
    for (const Step& open : openers) {
        CTolvaneDlg dialog(m_settings, m_dir.Path());
        std::wstring menuItem;
        bool shown = false;
        std::string title, status;
        HWND owner = nullptr;
        Run(dialog, {[&](HWND main) {
                wchar_t text[64] = {};
                GetMenuStringW(GetSystemMenu(main, FALSE), IDM_MAPWINDOW, text, 64, MF_BYCOMMAND);
                menuItem = text;
                open(main);
            }},
            {[&](HWND map) {
                shown = IsWindowVisible(map) != FALSE;
                wchar_t text[64] = {};
                GetWindowTextW(map, text, 64);
                title = Utf8FromWide(text);
                status = Text(map, IDC_MAPSTATUS);
                owner = GetWindow(map, GW_OWNER);
                EXPECT_EQ(owner, dialog.Handle());
            }});
        EXPECT_EQ(menuItem, WideFromStored(LoadResourceString(IDS_MAPWINDOW)));
        EXPECT_TRUE(shown);
        EXPECT_EQ(title, "Tolvane Map");
        EXPECT_EQ(status, kPointAtTheMap);
    }
}

TEST_F(MapWindowTest, ItFollowsATypedGridAndSaysWhatLiesUnderThePointer) {
    std::size_t pathsBefore = 0, pathsAfter = 0;
    std::string label, hovered, expected, left;
    Run({[&](HWND) {
        pathsBefore = m_dialog.Map()->Scene().Paths().size();
        Type(m_dialog.Handle(), IDC_GRID2, L"io91wm");
        pathsAfter = m_dialog.Map()->Scene().Paths().size();
        for (const MapPath& path : m_dialog.Map()->Scene().Paths()) {
            if (!path.beacon) {
                label = path.label;
            }
        }
        // The pointer over the Azores (west longitudes are positive), then off the map.
        const LPARAM azores = PixelOf({38.6, 27.0});
        SendMessageW(Canvas(), WM_MOUSEMOVE, 0, azores);
        hovered = m_dialog.Map()->StatusText();
        const std::optional<MapProbe> probe = ProbeAt(azores);
        ASSERT_TRUE(probe);
        expected = MapStatusText(*probe, DistanceUnit::kKilometres);
        SendMessageW(Canvas(), WM_MOUSELEAVE, 0, 0);
        left = m_dialog.Map()->StatusText();
    }});
    EXPECT_EQ(pathsBefore, 1u);  // the beacon's
    EXPECT_EQ(pathsAfter, 2u);
    EXPECT_EQ(Lower(label), "io91wm");
    EXPECT_EQ(hovered.substr(0, 2), "HM") << hovered;
    EXPECT_EQ(hovered, expected);
    EXPECT_EQ(left, kPointAtTheMap);
}

TEST_F(MapWindowTest, AClickMakesThatGridGrid2) {
    std::string expected, grid2;
    Run({[&](HWND) {
        const LPARAM at = PixelOf({48.5, -11.0});
        const MapScene& scene = m_dialog.Map()->Scene();
        const std::optional<MapProbe> probe =
            ProbeMap(scene.Projection(),
                     scene.Frame().ToMap({double(GET_X_LPARAM(at)), double(GET_Y_LPARAM(at))}));
        ASSERT_TRUE(probe);
        expected = probe->grid;
        SendMessageW(Canvas(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        grid2 = Text(m_dialog.Handle(), IDC_GRID2);
    }});
    EXPECT_EQ(expected.substr(0, 4), "JN58");
    EXPECT_EQ(Lower(grid2), Lower(expected));
    EXPECT_EQ(Lower(m_dialog.State().Grid2()), Lower(expected));
}

// The keys go through the main window's modal loop, as a user's do.
TEST_F(MapWindowTest, PlusMinusZeroAndTheWheelZoomAboutTheCentre) {
    std::vector<double> zooms;
    const auto key = [this, &zooms](wchar_t c) {
        return [this, &zooms, c](HWND) {
            zooms.push_back(Zoom());
            SetFocus(Canvas());
            PostMessageW(Canvas(), WM_CHAR, c, 1);
        };
    };
    Run({key(L'+'), key(L'+'), key(L'-'), key(L'0'), [&](HWND) {
             zooms.push_back(Zoom());
             SendMessageW(Canvas(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
             zooms.push_back(Zoom());
         }});
    const double step = kMapZoomStep;
    const std::vector<double> expected = {1.0, step, step * step, step, 1.0, step};
    ASSERT_EQ(zooms.size(), expected.size());
    for (std::size_t i = 0; i < zooms.size(); ++i) {
        EXPECT_NEAR(zooms[i], expected[i], 1e-9) << i;
    }
}

TEST_F(MapWindowTest, ItsPlaceSizeAndOpenStateAreStoredAndUsedAtTheNextStart) {
    const WindowRect placed{60, 40, 760, 740};
    Run({[&](HWND map) {
        SetWindowPos(map, nullptr, placed.left, placed.top, placed.right - placed.left,
                     placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }});
    const auto closing = m_dialog.MapClosingState();
    ASSERT_TRUE(closing);
    EXPECT_TRUE(closing->open);
    EXPECT_EQ(closing->rect.left, placed.left);
    EXPECT_EQ(closing->rect.bottom, placed.bottom);
    EXPECT_TRUE(
        m_settings.SaveWindowState(kMapWindowSection, closing->rect, closing->open).notice.empty());

    // The next start: the map opens by itself where it was, the keyboard
    // staying in the main window; closed with Esc, it is stored closed.
    CTolvaneDlg next(m_settings, m_dir.Path());
    RECT rect{};
    bool focusInMain = false;
    Run(next, {},
        {[&](HWND map) {
             GetWindowRect(map, &rect);
             focusInMain = IsChild(next.Handle(), GetFocus()) != FALSE;
             SetFocus(next.Map()->Canvas()->Handle());
             PressKey(map, VK_ESCAPE);
         },
         [&](HWND map) { EXPECT_FALSE(IsWindowVisible(map)); }});
    EXPECT_EQ(rect.left, placed.left);
    EXPECT_EQ(rect.top, placed.top);
    EXPECT_EQ(rect.right, placed.right);
    EXPECT_EQ(rect.bottom, placed.bottom);
    EXPECT_TRUE(focusInMain);
    ASSERT_TRUE(next.MapClosingState());
    EXPECT_FALSE(next.MapClosingState()->open);
}

TEST_F(MapWindowTest, ExportWritesTheMapAsAPng) {
    const std::wstring file = (m_dir / "exported.png").wstring();
    CMapDlg::SetExportFileNameHook([&](HWND) { return std::optional<std::wstring>(file); });
    Run({[](HWND map) { Click(map, IDC_MAPEXPORT); }});
    CMapDlg::SetExportFileNameHook({});
    Gdiplus::Bitmap picture(file.c_str());
    ASSERT_EQ(picture.GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(picture.GetWidth(), unsigned(kDefaultMapImagePixels));
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(MapWindowTest, ExportTellsWhatItCouldNotWrite) {
    // Only PNG is offered, so another extension gets ".png" added.
    const std::filesystem::path file = m_dir / "no such folder" / "map.jpg";
    CMapDlg::SetExportFileNameHook(
        [&](HWND) { return std::optional<std::wstring>(file.wstring()); });
    Run({[](HWND map) { Click(map, IDC_MAPEXPORT); }});
    CMapDlg::SetExportFileNameHook({});
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text, "Could not write " + Utf8FromWide(file.wstring()) + ".png.");
    EXPECT_EQ(m_boxes.boxes[0].caption, "Export Map");
}

}  // namespace

}  // namespace tolvane::win32
