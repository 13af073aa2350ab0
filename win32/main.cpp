// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane.exe: the program's window, run modally, with its modeless map;
// when it ends, both placements are stored and the program is over. With --map-image, the map
// written to a file instead, with no window.
#include "win32/common_controls.h"

// After the Windows API.
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "platform/windows_api.h"
#include "settings/registry_settings.h"
#include "settings/settings_notice.h"
#include "win32/main_dlg.h"
#include "win32/map_image.h"
#include "win32/message_box.h"
#include "win32/wide_text.h"

namespace {

// argv[1] onwards, as UTF-8.
std::vector<std::string> Arguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        arguments.push_back(tolvane::win32::Utf8FromWide(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

int Print(std::FILE* stream, const std::string& text, int status) {
    std::fputs(text.c_str(), stream);
    std::fflush(stream);
    return status;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace tolvane;
    const CommandLine line = ParseCommandLine(Arguments());
    switch (line.action) {
        case CommandLine::Action::kPrintHelp:
            return Print(stdout, HelpText(), 0);
        case CommandLine::Action::kPrintVersion:
            return Print(stdout, VersionText(), 0);
        case CommandLine::Action::kRefuse:
            return Print(stderr, RefusalText(line), 2);
        case CommandLine::Action::kWriteMap:
            return win32::WriteMapImage(line.mapImage, line.mapPixels);
        case CommandLine::Action::kRunWindow:
            break;
    }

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
    if (const auto map = dialog.MapClosingState()) {
        TellSettingsNotice(settings.SaveWindowState(kMapWindowSection, map->rect, map->open));
    }
    if (com) {
        CoUninitialize();
    }
    return 0;
}
