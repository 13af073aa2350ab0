// SPDX-License-Identifier: GPL-3.0-or-later
// A virtual report list: the list asks for each cell it shows and for a
// row's hover text, and the core's table answers; nothing is stored in the
// list but the count of its rows.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "platform/windows_api.h"
#include "resources/dialog_template.h"

namespace tolvane::win32 {

// The columns, headed and sized (`scale`: template pixels to the window's),
// with whole rows selected and hover texts for rows.
void AddColumns(HWND list, std::span<const ListColumn> columns,
                const std::function<int(int)>& scale);

// Each column's width times toDpi / fromDpi: the list moved to a screen of
// another resolution.
void RescaleColumns(HWND list, UINT fromDpi, UINT toDpi);

// The selected rows' first; -1 for none.
int FirstSelectedRow(HWND list);
// Selects row `row` alone (-1: none) and shows it.
void SelectOnly(HWND list, int row);

using CellText = std::function<std::string(int row, int column)>;
using RowText = std::function<std::string(int row)>;

// Answers the list's requests for cells (LVN_GETDISPINFO) and hover texts
// (LVN_GETINFOTIP) with the program's 8-bit texts; false for any other
// notification. `rowCount` guards against a request for a row gone since.
bool AnswerListNotification(const NMHDR& header, LRESULT& result, int rowCount,
                            const CellText& cellText, const RowText& hoverText);

}  // namespace tolvane::win32
