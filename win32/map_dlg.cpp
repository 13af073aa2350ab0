// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/map_dlg.h"

// GDI+ needs the COM stream interfaces that the lean Windows headers leave out.
#include <objidl.h>

#include <commdlg.h>
#include <gdiplus.h>

#include <chrono>

#include "map/map_content.h"
#include "map/map_file_format.h"
#include "map/map_output_notices.h"
#include "map/map_window_layout.h"
#include "map/night_side.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "win32/accessibility.h"
#include "win32/wide_text.h"
#include "win32/window_place.h"

namespace tolvane::win32 {

namespace {

// The night side moves a quarter of a degree a minute.
constexpr UINT kNightRefreshMs = 60 * 1000;
// WM_TIMER compares its wParam with this id, so a tick of another timer is left unhandled.
constexpr UINT_PTR kMinuteTimer = 1;

LatLon SunNow() {
    return SubsolarPoint(std::chrono::system_clock::now());
}

// One hook serves the whole process. It is made on first use and stays empty until
// SetExportFileNameHook fills it, and OnExport takes empty to mean the Save As dialog.
CMapDlg::FileNameHook& ExportFileNameHook() {
    static CMapDlg::FileNameHook hook;
    return hook;
}

// GetSaveFileNameW returns FALSE both when the user cancels and when the dialog fails, so either
// one comes back as nullopt and the export ends without a message.
std::optional<std::wstring> AskExportFileName(HWND owner) {
    // The buffer works both ways: it offers this name when the dialog opens and holds the chosen
    // path afterwards. MAX_PATH counts the closing null as well.
    wchar_t name[MAX_PATH] = L"tolvane-map.png";
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // The filter is a list of label and pattern pairs closed by two nulls. The second of them is
    // the literal's own terminator.
    dialog.lpstrFilter = L"PNG image (*.png)\0*.png\0";
    dialog.lpstrFile = name;
    dialog.nMaxFile = MAX_PATH;
    // Held in a named string because the dialog reads lpstrTitle through the pointer until
    // GetSaveFileNameW returns.
    const std::wstring title = WideFromUtf8(LoadResourceString(IDS_EXPORT_MAP));
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = L"png";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (GetSaveFileNameW(&dialog) == FALSE) {
        return std::nullopt;
    }
    return std::wstring(name);
}

}  // namespace

// No window exists yet: the first Show makes it. The scene starts from a default position, and
// FollowPaths gives it its content from OnInitDialog.
CMapDlg::CMapDlg(const PathView& paths, const SavedLocations& locations)
    : TemplateDialog(MapDialogTemplate(),
                     {WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, {}, false, true}),
      m_paths(paths),
      m_locations(locations),
      m_scene(LatLon{}) {}

CMapDlg::~CMapDlg() {
    // Dropped first, so that no change of the paths can call FollowPaths while the object is
    // coming apart.
    m_pathsSubscription = {};
    // The stored handle is not cleared when Windows destroys this window along with its owner,
    // hence IsWindow. Destroying it here, in the body, lets its last messages still reach a whole
    // CMapDlg with its canvas and scene.
    if (Handle() != nullptr && IsWindow(Handle())) {
        DestroyWindow(Handle());
    }
}

void CMapDlg::SetExportFileNameHook(FileNameHook hook) {
    ExportFileNameHook() = std::move(hook);
}

void CMapDlg::Show(HWND owner, bool activate) {
    // The window is made once. Closing only hides it, so later calls find the handle and go
    // straight to showing it.
    if (Handle() == nullptr && !Create(owner)) {
        return;
    }
    ShowWindow(Handle(), activate ? SW_SHOW : SW_SHOWNOACTIVATE);
    if (activate) {
        SetForegroundWindow(Handle());
        // The focus is set by hand because a modeless TemplateDialog takes none while it is being
        // made.
        SetFocus(m_canvas->Handle());
    }
}

// The order matters. The template's sizes and the controls' places are recorded before a stored
// placement is applied, because that may resize the window, and LayOut then works from the
// recorded values.
void CMapDlg::OnInitDialog() {
    RECT client{};
    GetClientRect(Handle(), &client);
    m_madeSize = {client.right, client.bottom};
    RECT outer{};
    GetWindowRect(Handle(), &outer);
    m_smallest = {outer.right - outer.left, outer.bottom - outer.top};

    // The canvas takes over the placeholder's id, so Control(IDC_MAPVIEW) finds the canvas from
    // here on, in the loop below and in LayOut.
    m_canvas = std::make_unique<MapCanvas>(m_scene, Control(IDC_MAPVIEW));
    // The map takes the placeholder's name and description for screen
    // readers.
    DescribeControls(Handle(), Template());
    for (const ControlStretch& control : kMapWindowStretches) {
        RECT place{};
        GetWindowRect(Control(control.id), &place);
        // A RECT is two POINTs in a row, so both corners go from screen to client coordinates in
        // one call.
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&place), 2);
        m_madePlaces[control.id] = place;
    }
    m_canvas->onHovered = [this](const std::optional<MapProbe>& probe) { ShowStatus(probe); };
    m_canvas->onGridClicked = [this](const std::string& grid) {
        // Tested at each click, so OnGridClicked may be called before or after the window is made.
        if (m_gridClicked) {
            m_gridClicked(grid);
        }
    };
    // Setting a check from code sends no BN_CLICKED, so OnClickedLayers does not run here. The
    // canvas starts with the default MapLayersShown.
    CheckDlgButton(Handle(), IDC_MAPFIELDS, BST_CHECKED);
    CheckDlgButton(Handle(), IDC_MAPNIGHT, BST_CHECKED);

    if (!m_placement || !ApplyNormalRectAndSize(Handle(), *m_placement)) {
        PlaceBesideOwner();
    }
    // Set now because the timer's first tick comes only after a minute.
    m_scene.SetSubsolarPoint(SunNow());
    SetTimer(Handle(), kMinuteTimer, kNightRefreshMs, nullptr);
    ShowStatus(std::nullopt);
    m_pathsSubscription = m_paths.Listen([this](PathViewChange) { FollowPaths(); });
    // Brings in the paths as they stand at opening, without waiting for a change.
    FollowPaths();
}

// Without an owner, monitor details or a place from BesideOwner, the window stays where it was
// created. m_smallest serves as its size, which holds because this runs only when no stored
// placement was applied.
void CMapDlg::PlaceBesideOwner() {
    const HWND owner = GetWindow(Handle(), GW_OWNER);
    if (owner == nullptr) {
        return;
    }
    RECT beside{};
    GetWindowRect(owner, &beside);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    const RECT& free = monitor.rcWork;
    if (const std::optional<ControlBox> place =
            BesideOwner({beside.left, beside.top, beside.right, beside.bottom}, m_smallest.cx,
                        m_smallest.cy, {free.left, free.top, free.right, free.bottom})) {
        SetWindowPos(Handle(), nullptr, place->left, place->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CMapDlg::FollowPaths() {
    // FollowContent's answer decides whether the costlier base picture is drawn again. The paths
    // are drawn again on every call.
    if (FollowContent(m_scene, MapContentOf(m_paths, m_locations))) {
        m_canvas->BaseChanged();
    }
    m_canvas->PathsChanged();
}

bool CMapDlg::Checked(int id) const {
    return IsDlgButtonChecked(Handle(), id) == BST_CHECKED;
}

std::string CMapDlg::StatusText() const {
    return Utf8FromWide(ControlText(Handle(), IDC_MAPSTATUS));
}

// The unit is read from the check box at each call. Without a probe, as when the pointer is off
// the map, the line shows the prompt.
void CMapDlg::ShowStatus(const std::optional<MapProbe>& probe) {
    const std::string text =
        probe ? MapStatusText(*probe, Checked(IDC_MAPMILES) ? DistanceUnit::kMiles
                                                            : DistanceUnit::kKilometres)
              : std::string(kPointAtTheMap);
    SetDlgItemTextW(Handle(), IDC_MAPSTATUS, WideFromUtf8(text).c_str());
}

void CMapDlg::OnClickedLayers() {
    // Both boxes are read again whichever was clicked, since SetLayersShown takes the whole set.
    m_canvas->SetLayersShown({Checked(IDC_MAPFIELDS), Checked(IDC_MAPNIGHT)});
}

void CMapDlg::OnClickedMiles() {
    m_scene.SetDistanceUnit(Checked(IDC_MAPMILES) ? DistanceUnit::kMiles
                                                  : DistanceUnit::kKilometres);
    // The scene does not tell the canvas that its unit has changed, so the canvas is told here.
    m_canvas->BaseChanged();
}

bool CMapDlg::OnCommand(int id, int code) {
    if (code != BN_CLICKED) {
        return false;
    }
    switch (id) {
        case IDC_MAPFIELDS:
        case IDC_MAPNIGHT:
            OnClickedLayers();
            return true;
        case IDC_MAPMILES:
            OnClickedMiles();
            return true;
        case IDC_MAPEXPORT:
            OnExport();
            return true;
        case IDC_MAPPRINT:
            OnPrint();
            return true;
        // The timer and the subscription to the paths go on while the window is hidden, so it is
        // up to date when shown again.
        case IDCANCEL:
            // Esc or the close box: the window is hidden, as it was, for
            // the next time it is opened.
            ShowWindow(Handle(), SW_HIDE);
            return true;
        // Enter can arrive as IDOK. It is taken and does nothing, so the window stays open.
        case IDOK:
            return true;
        default:
            return false;
    }
}

bool CMapDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            // A minimised window reports a client area of no size, which must not be laid out.
            if (wParam != SIZE_MINIMIZED) {
                LayOut(LOWORD(lParam), HIWORD(lParam));
            }
            return true;
        case WM_GETMINMAXINFO:
            // The tracking minimum is an outer size, frame included, and m_smallest was measured
            // the same way.
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {m_smallest.cx, m_smallest.cy};
            return true;
        case WM_TIMER:
            if (wParam == kMinuteTimer) {
                m_scene.SetSubsolarPoint(SunNow());
                m_canvas->BaseChanged();
                return true;
            }
            return false;
        case WM_MOUSEWHEEL:
            // The wheel zooms the map whichever control has the keyboard.
            SendMessageW(m_canvas->Handle(), message, wParam, lParam);
            return true;
        default:
            return false;
    }
}

void CMapDlg::LayOut(int width, int height) {
    // WM_SIZE can arrive before OnInitDialog has made the canvas and recorded the sizes.
    if (m_canvas == nullptr || m_madeSize.cx == 0) {
        return;
    }
    HDWP moves = BeginDeferWindowPos(int(std::size(kMapWindowStretches)));
    for (const ControlStretch& control : kMapWindowStretches) {
        const RECT made = m_madePlaces[control.id];
        // Each place is worked out from the one recorded at the start, not from the present one,
        // so rounding does not add up over many resizes.
        const ControlBox place =
            StretchedBox({made.left, made.top, made.right, made.bottom}, control.stretch,
                         int(m_madeSize.cx), int(m_madeSize.cy), width, height);
        const HWND window = Control(control.id);
        // DeferWindowPos returns null when it fails and the batch is then lost, so the handle is
        // tested on every turn and again before EndDeferWindowPos.
        if (moves != nullptr && window != nullptr) {
            moves = DeferWindowPos(moves, window, nullptr, place.left, place.top,
                                   place.right - place.left, place.bottom - place.top,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (moves != nullptr) {
        EndDeferWindowPos(moves);
    }
    // Erases the background too, clearing what the moved controls leave behind.
    InvalidateRect(Handle(), nullptr, TRUE);
}

void CMapDlg::OnExport() {
    const FileNameHook& hook = ExportFileNameHook();
    const std::optional<std::wstring> fileName =
        hook ? hook(Handle()) : AskExportFileName(Handle());
    if (!fileName) {
        return;
    }
    // Only PNG is offered: a name typed with another extension gets ".png"
    // too, so that the file's name says what it holds.
    std::string name = Utf8FromWide(*fileName);
    // For example, "map.svg" becomes "map.svg.png", while "map.png" stays as it is.
    if (MapFileFormatOf(name) != MapFileFormat::kPng) {
        name += ".png";
    }
    // The file shows the layers chosen in the window, but its size is the fixed
    // kDefaultMapImagePixels, not the window's.
    if (!WriteMapPng(WideFromUtf8(name), m_scene, m_canvas->LayersShown(),
                     kDefaultMapImagePixels)) {
        TellMapNotWritten(name, Handle());
    }
}

void CMapDlg::OnPrint() {
    PRINTDLGEXW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = Handle();
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_NOCURRENTPAGE |
                   PD_USEDEVMODECOPIESANDCOLLATE;
    dialog.nStartPage = START_PAGE_GENERAL;
    // PrintDlgExW returns S_OK for Cancel as well, so only dwResultAction tells that the user
    // chose Print.
    const bool chosen = PrintDlgExW(&dialog) == S_OK && dialog.dwResultAction == PD_RESULT_PRINT;
    // The message appears only after Print was chosen, when there is no device context or the page
    // fails.
    if (chosen && (dialog.hDC == nullptr ||
                   !PrintMapPage(dialog.hDC, WideFromUtf8(MapDialogTemplate().caption), m_scene,
                                 m_canvas->LayersShown()))) {
        TellMapNotPrinted(Handle());
    }
    // The device context and both memory blocks belong to the caller and can be set even when
    // nothing is printed, so they are freed on every path.
    if (dialog.hDC != nullptr) {
        DeleteDC(dialog.hDC);
    }
    if (dialog.hDevMode != nullptr) {
        GlobalFree(dialog.hDevMode);
    }
    if (dialog.hDevNames != nullptr) {
        GlobalFree(dialog.hDevNames);
    }
}

}  // namespace tolvane::win32
