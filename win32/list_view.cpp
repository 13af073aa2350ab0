// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/list_view.h"

#include <algorithm>
#include "win32/common_controls.h"

#include "win32/wide_text.h"

namespace tolvane::win32 {

namespace {

// Serves a list view that keeps no cell text of its own. AddColumns sets up the headings; after
// that each request arrives as a notification, AnswerListNotification passes it to the caller's
// function, and CopyText writes the answer into the buffer the list supplied. The selection and
// width functions work by messages alone, so the control holds all the state. CopyText cuts a text
// to size - 1 characters to leave room for the terminator: with a size of 4, "FN31pr" becomes
// "FN3".
void CopyText(const std::string& text, wchar_t* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return;
    }
    const std::wstring wide = WideFromStored(text);
    const std::size_t count = std::min(wide.size(), std::size_t(size - 1));
    std::copy_n(wide.begin(), count, buffer);
    buffer[count] = L'\0';
}

}  // namespace

void AddColumns(HWND list, std::span<const ListColumn> columns,
                const std::function<int(int)>& scale) {
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    int index = 0;
    for (const ListColumn& column : columns) {
        std::wstring heading = WideFromUtf8(column.heading);
        LVCOLUMNW item{};
        item.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        item.pszText = heading.data();
        item.cx = scale(column.width);
        item.iSubItem = index;
        SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(index), reinterpret_cast<LPARAM>(&item));
        ++index;
    }
}

void RescaleColumns(HWND list, UINT fromDpi, UINT toDpi) {
    const int count = Header_GetItemCount(ListView_GetHeader(list));
    for (int column = 0; column < count; ++column) {
        // MulDiv rounds to the nearest pixel: a width of 101 going from 96 to 120 dpi is 126.25
        // and becomes 126.
        ListView_SetColumnWidth(
            list, column, MulDiv(ListView_GetColumnWidth(list, column), int(toDpi), int(fromDpi)));
    }
}

int FirstSelectedRow(HWND list) {
    return int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

void SelectOnly(HWND list, int row) {
    // Index -1 addresses all rows, so the old selection and focus go first and no second row stays
    // selected.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row >= 0) {
        ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list, row, FALSE);
    }
}

bool AnswerListNotification(const NMHDR& header, LRESULT& result, int rowCount,
                            const CellText& cellText, const RowText& hoverText) {
    result = 0;
    if (header.code == LVN_GETDISPINFOW) {
        // The header is the first member of a larger structure, and the answer is written back
        // into that structure, hence the cast away from const.
        LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))->item;
        if ((item.mask & LVIF_TEXT) != 0 && item.iItem >= 0 && item.iItem < rowCount) {
            CopyText(cellText(item.iItem, item.iSubItem), item.pszText, item.cchTextMax);
        }
        return true;
    }
    if (header.code == LVN_GETINFOTIPW) {
        auto& tip = *reinterpret_cast<NMLVGETINFOTIPW*>(const_cast<NMHDR*>(&header));
        if (tip.iItem >= 0 && tip.iItem < rowCount) {
            // The list offers the cell's own text when it does not fit: the
            // row's hover text replaces it.
            CopyText(hoverText(tip.iItem), tip.pszText, tip.cchTextMax);
        }
        return true;
    }
    return false;
}

}  // namespace tolvane::win32
