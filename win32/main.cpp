// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane.exe: the program's one window, run modally; when it ends, its
// placement is stored and the program is over.
#include "win32/common_controls.h"

#include "platform/windows_api.h"
// After the Windows API.
#include <objbase.h>
#include "settings/registry_settings.h"
#include "settings/settings_notice.h"
#include "win32/main_dlg.h"
#include "win32/message_box.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace tolvane;
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES |
                                                                          ICC_LISTVIEW_CLASSES |
                                                                          ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // For the screen readers' annotations (win32/accessibility.h); without
    // it the controls keep Windows' own names.
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    win32::UseWindowsMessageBoxes();

    RegistrySettings settings;
    win32::CTolvaneDlg dialog(settings);
    dialog.DoModal(nullptr);
    if (const auto rect = dialog.ClosingRect()) {
        TellSettingsNotice(settings.SavePlacement(kMainWindowSection, *rect));
    }
    if (com) {
        CoUninitialize();
    }
    return 0;
}
