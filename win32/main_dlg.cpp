// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/main_dlg.h"

#include <algorithm>
#include "win32/common_controls.h"

#include "paths/results_table.h"
#include "resources/accessible_texts.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "text/stored_text.h"
#include "text/table_summary.h"
#include "win32/about_dlg.h"
#include "win32/accessibility.h"
#include "win32/list_view.h"
#include "win32/setup_dlg.h"
#include "win32/wide_text.h"
#include "win32/window_place.h"

namespace tolvane::win32 {

namespace {

// The rotator is not on Windows yet (Hamlib is not built for it). The
// window is not centred: without a stored placement it opens at the top-left
// corner of the screen.
constexpr int kLeftOut[] = {IDC_TURN, IDC_ROTATOR, IDC_ANTENNA};

// Posted when the list's rows change: a screen reader hears the outcome of a
// change once, after the program is done with it.
constexpr UINT kAnnounceRowsMessage = kFirstOwnMessage;
// Posted at start-up when the map was open as the program last ended: it
// opens once this window is shown, the keyboard staying here.
constexpr UINT kReopenMapMessage = kFirstOwnMessage + 1;

}  // namespace

// The state works on the same settings object as the window. Nothing here touches a control; that
// begins in OnInitDialog, where the handle is first used.
CTolvaneDlg::CTolvaneDlg(RegistrySettings& settings, std::filesystem::path directory)
    : TemplateDialog(MainDialogTemplate(), {WS_MINIMIZEBOX, WS_EX_APPWINDOW, kLeftOut, false}),
      m_settings(settings),
      m_state(settings, std::move(directory)) {}

// The order matters: the columns exist and both listeners are subscribed before m_state.Start(),
// so any change it reports finds the combo boxes, fields and list ready to show it.
void CTolvaneDlg::OnInitDialog() {
    m_state.SetOwner(Handle());
    SetWindowTextW(Handle(), WideFromStored(MainWindowTitle()).c_str());
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // Each icon is loaded at the pixel size the system gives for its kind, so one image does not
    // have to serve for both.
    for (const auto& [size, metric] : {std::pair{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}}) {
        const int pixels = GetSystemMetrics(metric);
        SendMessageW(Handle(), WM_SETICON, size,
                     reinterpret_cast<LPARAM>(LoadImageW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME),
                                                         IMAGE_ICON, pixels, pixels, 0)));
    }
    // The system menu's Map and About items, below a separator.
    if (const HMENU systemMenu = GetSystemMenu(Handle(), FALSE)) {
        AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(systemMenu, MF_STRING, IDM_MAPWINDOW,
                    WideFromStored(LoadResourceString(IDS_MAPWINDOW)).c_str());
        AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX,
                    WideFromStored(LoadResourceString(IDS_ABOUTBOX)).c_str());
    }

    m_closingRect = m_settings.ReadPlacement(kMainWindowSection, kMainWindowSmallest);
    if (m_closingRect) {
        ApplyNormalRect(Handle(), *m_closingRect);
    }

    AddColumns(Control(IDC_RESULTS), kResultsColumns,
               [this](int pixels) { return ScalePixels(pixels); });
    // The subscriptions are declared after m_state and so are destroyed before it. While they
    // last, the listeners may use this window through the captured pointer.
    m_stateSubscription = m_state.Listen([this](MainWindowChange change) {
        switch (change) {
            case MainWindowChange::kSelectRows:
                FillSelectCombo();
                break;
            case MainWindowChange::kRecentGrids:
                FillRecentCombo();
                break;
            case MainWindowChange::kFields:
                UpdateData();
                break;
        }
    });
    // Only a change of the rows concerns the list; other path changes are ignored here.
    m_pathsSubscription = m_state.Paths().Listen([this](PathViewChange change) {
        if (change == PathViewChange::kRows) {
            ShowRowCount();
        }
    });

    // Setting a check box from code sends no click, so OnClickedPin is called by hand to make the
    // window topmost and tell the state. Unpinned needs no call.
    const bool pinned = m_state.LoadPinned();
    CheckDlgButton(Handle(), IDC_PIN, pinned ? BST_CHECKED : BST_UNCHECKED);
    if (pinned) {
        OnClickedPin();
    }
    // This sends no click either, so m_state is not told of the check mark from here.
    CheckDlgButton(Handle(), IDC_USE, BST_CHECKED);

    m_state.Start();
    SetFocus(Control(IDC_GRID2));
    if (m_settings.LoadWindowOpen(kMapWindowSection)) {
        PostMessageW(Handle(), kReopenMapMessage, 0, 0);
    }
}

bool CTolvaneDlg::Checked(int id) const {
    return IsDlgButtonChecked(Handle(), id) == BST_CHECKED;
}

// True means the id belongs to this window, even when the notification code is one it does nothing
// about. Edits and combo boxes send several codes under one id, so theirs is tested; the buttons
// are acted on by id alone.
bool CTolvaneDlg::OnCommand(int id, int code) {
    switch (id) {
        case IDC_GRID1:
        case IDC_GRID2:
            // SetDlgItemTextW raises EN_CHANGE just as typing does. Without the flag, UpdateData
            // writing Grid 1 would send the state the new Grid 1 together with the old Grid 2,
            // before the second field was written.
            if (code == EN_CHANGE && !m_updating) {
                OnChangeGrid();
            }
            return true;
        case IDC_USE:
            m_state.OnClickedUse(Checked(IDC_USE));
            return true;
        case IDC_LOCATION:
            // By the time this code arrives the box already has its new selection. The index goes
            // to the state unchanged, which relies on FillSelectCombo adding the entries in the
            // order of SelectRows().
            if (code == CBN_SELCHANGE) {
                m_state.OnSelchangeLocation(
                    int(SendDlgItemMessageW(Handle(), IDC_LOCATION, CB_GETCURSEL, 0, 0)));
            }
            return true;
        case IDC_RECENT:
            if (code == CBN_SELCHANGE) {
                OnSelchangeRecent();
            }
            return true;
        case IDC_SAVE:
            m_state.OnClickedSave();
            return true;
        case IDC_PIN:
            OnClickedPin();
            return true;
        case IDC_SETUP:
            OnClickedSetup();
            return true;
        case IDC_MAP:
            OpenMap(true);
            return true;
        case IDC_HELPBUTTON:
            m_state.OnHelpButton();
            return true;
        case IDOK:
            // Enter presses nothing: the window has no default button.
            return true;
        // Esc arrives under this id, so it ends the window by the same path as Exit and the
        // placements are captured.
        case IDCANCEL:
            OnExit();
            return true;
        default:
            return false;
    }
}

// The lambdas hold a reference to the rows, which is enough because AnswerListNotification calls
// them before it returns. It also checks the row against the count passed here, so they index
// without a test of their own.
bool CTolvaneDlg::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.idFrom != IDC_RESULTS) {
        return false;
    }
    const std::vector<PathRow>& rows = m_state.Paths().Rows();
    return AnswerListNotification(
        header, result, int(rows.size()),
        [&rows](int row, int column) { return ResultCellText(rows[std::size_t(row)], column); },
        [&rows, this](int row) {
            return RowHoverText(rows[std::size_t(row)], ToolTipText(Template(), IDC_RESULTS));
        });
}

bool CTolvaneDlg::OnMessage(UINT message, WPARAM wParam, LPARAM) {
    if (message == kAnnounceRowsMessage) {
        AnnounceRows();
        return true;
    }
    if (message == kReopenMapMessage) {
        OpenMap(false);
        return true;
    }
    // Windows uses the low four bits of a system command for itself, so they are masked off before
    // comparing. An id in the system menu must therefore have those bits zero: 0x0012 would be
    // masked to 0x0010 and never match.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == IDM_MAPWINDOW) {
        OpenMap(true);
        return true;
    }
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal(Handle());
        return true;
    }
    return false;
}

// An edit in either field hands over both, so the state sees the pair as it stands on the screen.
void CTolvaneDlg::OnChangeGrid() {
    m_state.OnChangeGrid(OneBytePerCharacter(ControlText(Handle(), IDC_GRID1)),
                         OneBytePerCharacter(ControlText(Handle(), IDC_GRID2)));
}

// Reads the check box instead of toggling a value, which is why OnInitDialog can call it once the
// box is set.
void CTolvaneDlg::OnClickedPin() {
    SetWindowTopmost(Handle(), Checked(IDC_PIN));
    m_state.OnClickedPin(Checked(IDC_PIN));
}

// The setup window works directly on the state's locations, so its result is not consulted: the
// current location is shown afresh however it was closed.
void CTolvaneDlg::OnClickedSetup() {
    CSetupDlg setup(m_state.Locations());
    setup.DoModal(Handle());
    m_state.ShowCurrentLocation();
}

void CTolvaneDlg::OnSelchangeRecent() {
    const auto entry = SendDlgItemMessageW(Handle(), IDC_RECENT, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected, which the first test turns away.
    if (entry >= 0 && std::size_t(entry) < m_recentEntries.size()) {
        m_state.OnSelchangeRecent(m_recentEntries[std::size_t(entry)]);
    }
}

// The map window object is made on the first call and reused afterwards, so the stored placement
// is read only once and a later opening does not go back to it. The map refers to the state's
// paths and locations; m_map is declared after m_state and is therefore destroyed first.
void CTolvaneDlg::OpenMap(bool activate) {
    if (m_map == nullptr) {
        m_map = std::make_unique<CMapDlg>(m_state.Paths(), m_state.Locations());
        m_map->UsePlacement(m_settings.ReadPlacement(kMapWindowSection));
        m_map->OnGridClicked([this](const std::string& grid) { m_state.ShowGrid2(grid); });
    }
    m_map->Show(Handle(), activate);
}

// The rectangles must be taken before EndDialog, while the windows still exist. A map that was
// closed but still has its window is recorded too, with open false, so its place is kept.
void CTolvaneDlg::OnExit() {
    m_closingRect = CaptureNormalRect(Handle());
    if (m_map != nullptr && m_map->Handle() != nullptr) {
        m_mapClosingState = MapState{CaptureNormalRect(m_map->Handle()), m_map->IsOpen()};
    }
    EndDialog(IDCANCEL);
}

// Row n of the box is row n of SelectRows(). Emptying the box also drops its selection; UpdateData
// puts it back when it next runs.
void CTolvaneDlg::FillSelectCombo() {
    const HWND combo = Control(IDC_LOCATION);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    const LocationRows& rows = m_state.SelectRows();
    for (int row = 0; row < rows.RowCount(); ++row) {
        SendMessageW(combo, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(WideFromStored(rows.CellText(row, 0)).c_str()));
    }
}

void CTolvaneDlg::FillRecentCombo() {
    const HWND combo = Control(IDC_RECENT);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    // Copied before the box is filled, so entry n of the box is m_recentEntries[n] until the next
    // fill, whatever happens to the state's own list.
    m_recentEntries.assign(m_state.RecentGridEntries().begin(), m_state.RecentGridEntries().end());
    for (const std::string& grid : m_recentEntries) {
        SendMessageW(combo, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(WideFromStored(grid).c_str()));
    }
    // Selecting from here raises no CBN_SELCHANGE: Grid 2 is left alone.
    SendMessageW(combo, CB_SETCURSEL, m_recentEntries.empty() ? WPARAM(-1) : 0, 0);
}

// Only the count goes to the list, which then asks for the cells it shows through OnNotify.
void CTolvaneDlg::ShowRowCount() {
    const HWND list = Control(IDC_RESULTS);
    // Keeps the scroll position; the rows shown are repainted below.
    ListView_SetItemCountEx(list, int(m_state.Paths().Rows().size()),
                            LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    // Needed even when the count is unchanged, since the cells may have new texts and the flags
    // above suppress the list's own repaint.
    InvalidateRect(list, nullptr, FALSE);
    // Several changes before the message is handled share one post: three quick changes give one
    // announcement, made from the rows as they are by then.
    if (!m_announcementPending) {
        m_announcementPending = true;
        PostMessageW(Handle(), kAnnounceRowsMessage, 0, 0);
    }
}

// "Bearings and distances, 2 rows: From FN31pr, To JN58td, ...", as on Linux.
void CTolvaneDlg::AnnounceRows() {
    // Cleared first, so a change from here on posts a new announcement.
    m_announcementPending = false;
    const std::vector<PathRow>& rows = m_state.Paths().Rows();
    std::vector<HeadedCell> firstRow;
    // The test for empty rows keeps front() from being called on nothing; the summary then gets a
    // count of 0 and no cells.
    for (int column = 0; !rows.empty() && column < kResultsColumnCount; ++column) {
        firstRow.push_back({kResultsColumns[column].heading,
                            StoredTextAsUtf8(ResultCellText(rows.front(), column))});
    }
    Announce(Handle(), TableSummary(AccessibleTextOf(IDD_TOLVANE_DIALOG, IDC_RESULTS).name,
                                    int(rows.size()), firstRow));
}

// Brings the fields into line with the state. m_updating stays set throughout, so the edits'
// change notifications are not taken for typing.
void CTolvaneDlg::UpdateData() {
    m_updating = true;
    const auto show = [this](int id, const std::string& text) {
        const std::wstring shown = WideFromStored(text);
        // Writing a text into an edit moves its caret to the start, even if the text is the same.
        // Skipping equal texts leaves the caret alone while the user types and the state reports
        // back.
        if (ControlText(Handle(), id) != shown) {
            SetDlgItemTextW(Handle(), id, shown.c_str());
        }
    };
    show(IDC_GRID1, m_state.Grid1());
    show(IDC_GRID2, m_state.Grid2());
    // The control's own style tells whether it is read-only now, so no copy of that setting has to
    // be kept in step.
    const bool readOnly = (GetWindowLongW(Control(IDC_GRID1), GWL_STYLE) & ES_READONLY) != 0;
    if (readOnly != m_state.Grid1ReadOnly()) {
        SendDlgItemMessageW(Handle(), IDC_GRID1, EM_SETREADONLY, m_state.Grid1ReadOnly(), 0);
    }
    show(IDC_MYGRID, m_state.MyGrid());
    show(IDC_MYLATLON, m_state.MyLatLon());
    show(IDC_LATLON1, m_state.Grid1PositionText());
    show(IDC_LATLON2, m_state.Grid2PositionText());
    // A beacon can be current (chosen in Setup): no entry is selected then.
    if (SendDlgItemMessageW(Handle(), IDC_LOCATION, CB_GETCURSEL, 0, 0) != m_state.SelectRow()) {
        SendDlgItemMessageW(Handle(), IDC_LOCATION, CB_SETCURSEL, WPARAM(m_state.SelectRow()), 0);
    }
    m_updating = false;
}

}  // namespace tolvane::win32
