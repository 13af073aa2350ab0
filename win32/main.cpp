// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane.exe: the program's one window, run modally; when it ends, its
// placement is stored and the program is over.
#include "win32/common_controls.h"

#include "platform/windows_api.h"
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
    win32::UseWindowsMessageBoxes();

    RegistrySettings settings;
    win32::CTolvaneDlg dialog(settings);
    dialog.DoModal(nullptr);
    if (const auto rect = dialog.ClosingRect()) {
        TellSettingsNotice(settings.SavePlacement(kMainWindowSection, *rect));
    }
    return 0;
}
