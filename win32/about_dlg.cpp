// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/about_dlg.h"

#include "resources/resource_ids.h"

namespace tolvane::win32 {

// The version line comes from the template, which has it from the build.
CAboutDlg::CAboutDlg() : TemplateDialog(AboutDialogTemplate()) {}

void CAboutDlg::OnInitDialog() {
    // The template's icon control shows the program's icon.
    const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
    for (HWND child = GetWindow(Handle(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            SendMessageW(child, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
        }
    }
}

bool CAboutDlg::OnCommand(int id, int) {
    if (id == IDOK || id == IDCANCEL) {
        EndDialog(id);
        return true;
    }
    return false;
}

}  // namespace tolvane::win32
