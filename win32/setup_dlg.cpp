// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/setup_dlg.h"

#include "win32/common_controls.h"

#include "locations/setup_commands.h"
#include "resources/menu_template.h"
#include "resources/resource_ids.h"
#include "win32/edit_dlg.h"
#include "win32/list_view.h"
#include "win32/wide_text.h"

namespace tolvane::win32 {

// The list control holds no text of its own: m_rows keeps the rows, and the control is told their
// number and asks for each cell through OnNotify. Row numbers serve directly as indexes into the
// saved locations.
CSetupDlg::CSetupDlg(SavedLocations& locations)
    : TemplateDialog(SetupDialogTemplate()),
      m_locations(locations),
      m_rows(locations, LocationRows::Kind::kAllLocations) {}

void CSetupDlg::OnInitDialog() {
    const HWND list = Control(IDC_LOCATIONS);
    AddColumns(list, kLocationColumns, [this](int pixels) { return ScalePixels(pixels); });
    // A change of the current location alone changes no row.
    m_subscription = m_locations.Listen([this](LocationsChange change) {
        if (change == LocationsChange::kList) {
            // The rows are refreshed before the control learns their number, so that it does not
            // ask for a row m_rows lacks. The repaint covers an edit that changes text but not the
            // count.
            m_rows.Refresh();
            ListView_SetItemCountEx(Control(IDC_LOCATIONS), m_rows.RowCount(), 0);
            InvalidateRect(Control(IDC_LOCATIONS), nullptr, FALSE);
        }
    });
    ListView_SetItemCountEx(list, m_rows.RowCount(), 0);
    FillLocationList();
    // Moving the focus here makes TemplateDialog answer WM_INITDIALOG with FALSE, so Windows does
    // not put it on the first control instead.
    SetFocus(list);
}

void CSetupDlg::FillLocationList() {
    SelectOnly(Control(IDC_LOCATIONS), m_locations.CurrentIndex());
}

// The notification code is ignored: buttons and the context menu's items arrive here alike, told
// apart by id.
bool CSetupDlg::OnCommand(int id, int) {
    switch (id) {
        case IDC_NEWLOCATION:
            OnNewLocation();
            return true;
        case ID_LOCATION_EDIT:
            OnEditLocation();
            return true;
        case ID_LOCATION_DELETE:
            OnDeleteLocation();
            return true;
        case ID_LOCATION_COPY:
            OnCopyLocation();
            return true;
        // OK and Cancel close alike, since each command has already acted on the locations and
        // there is nothing left to discard.
        case IDOK:
        case IDCANCEL:
            OnClose();
            return true;
        default:
            return false;
    }
}

bool CSetupDlg::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.idFrom != IDC_LOCATIONS) {
        return false;
    }
    return AnswerListNotification(
        header, result, m_rows.RowCount(),
        [this](int row, int column) { return m_rows.CellText(row, column); },
        [](int) { return std::string(); });
}

bool CSetupDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CONTEXTMENU && reinterpret_cast<HWND>(wParam) == Control(IDC_LOCATIONS)) {
        // The macros keep the sign: a point left of the main screen stays negative, and the
        // keyboard's (-1, -1) arrives as such, where LOWORD would give 65535.
        OnRClickList({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return true;
    }
    return false;
}

void CSetupDlg::OnRClickList(POINT point) {
    const HWND list = Control(IDC_LOCATIONS);
    // Only both values at -1 mean the keyboard. A point such as (-1, 300) is a real place on a
    // screen to the left.
    const bool byMouse = point.x != -1 || point.y != -1;
    if (byMouse) {
        // The row clicked, when it is not among the selected ones already.
        LVHITTESTINFO hit{};
        hit.pt = point;
        ScreenToClient(list, &hit.pt);
        const int clicked = ListView_HitTest(list, &hit);
        // A click below the last row hits nothing (-1) and leaves the selection alone, so the menu
        // then serves the row already selected.
        if (clicked >= 0 && ListView_GetItemState(list, clicked, LVIS_SELECTED) == 0) {
            SelectOnly(list, clicked);
        }
    }
    const int row = FirstSelectedRow(list);
    // Every item of the menu acts on a row, so without a selected one no menu opens.
    if (row < 0) {
        return;
    }
    if (!byMouse) {
        RECT rect{};
        ListView_GetItemRect(list, row, &rect, LVIR_LABEL);
        point = {rect.left, rect.bottom};
        // The row's rectangle is in the list's client coordinates, while TrackPopupMenu takes
        // screen coordinates.
        ClientToScreen(list, &point);
    }
    const HMENU menu = CreatePopupMenu();
    for (const MenuItemTemplate& item : LocationOperationsMenu().items) {
        AppendMenuW(menu, MF_STRING, UINT_PTR(item.id), WideFromUtf8(item.text).c_str());
    }
    // The chosen item comes back as a command, as a menu's always does.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, point.x, point.y, 0, Handle(), nullptr);
    // The menu can go at once: the command carries only the item's id.
    DestroyMenu(menu);
}

void CSetupDlg::OnNewLocation() {
    CEditDlg editor(CLocation{}, true);
    if (editor.DoModal(Handle()) != IDOK) {
        return;
    }
    // Location() is read only after IDOK. AddLocation gets this window as the owner for its
    // messages.
    AddLocation(m_locations, *editor.Location(), Handle());
    FillLocationList();
}

void CSetupDlg::OnEditLocation() {
    const int row = FirstSelectedRow(Control(IDC_LOCATIONS));
    if (row < 0) {
        return;
    }
    // The row found before the editor opened is used again for the replacement, as the modal
    // editor keeps the user from this list meanwhile.
    CEditDlg editor(m_locations.at(std::size_t(row)), false);
    if (editor.DoModal(Handle()) != IDOK) {
        return;
    }
    ReplaceLocation(m_locations, std::size_t(row), *editor.Location(), Handle());
    FillLocationList();
}

void CSetupDlg::OnDeleteLocation() {
    const int row = FirstSelectedRow(Control(IDC_LOCATIONS));
    if (row < 0) {
        return;
    }
    DeleteLocation(m_locations, std::size_t(row), Handle());
    // Deleting can shift the rows, so the selection is set again from the current index.
    FillLocationList();
}

void CSetupDlg::OnCopyLocation() {
    const int row = FirstSelectedRow(Control(IDC_LOCATIONS));
    if (row < 0) {
        return;
    }
    CopyLocation(m_locations, std::size_t(row), Handle());
    FillLocationList();
}

void CSetupDlg::OnClose() {
    // The highlighted row is read before the dialog ends, while the list still exists. It is
    // negative when no row is selected.
    KeepHighlightedCurrent(m_locations, FirstSelectedRow(Control(IDC_LOCATIONS)), Handle());
    EndDialog(IDOK);
}

}  // namespace tolvane::win32
