// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/about_dlg.h"

#include "resources/resource_ids.h"

namespace tolvane::win32 {

// The version line comes from the template, which has it from the build.
CAboutDlg::CAboutDlg() : TemplateDialog(AboutDialogTemplate()) {}

void CAboutDlg::OnInitDialog() {
    // The template's one icon is the program's.
    for (const ControlTemplate& control : Template().controls) {
        if (control.kind == ControlKind::kIcon) {
            const HWND first = GetWindow(Handle(), GW_CHILD);
            SendMessageW(first, STM_SETICON,
                         reinterpret_cast<WPARAM>(
                             LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME))),
                         0);
            break;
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
