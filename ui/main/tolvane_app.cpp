// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/tolvane_app.h"

#include "settings/settings_notice.h"
#include "ui/main/tolvane_dlg.h"

namespace tolvane {

// Runs the main window modally and, once it has closed, stores its rectangle and, if the map was
// opened, the map's too.
bool CTolvaneApp::InitInstance() {
    {
        CTolvaneDlg dialog(m_settings);
        // Has to come before the window initialises, because OnInitDialog picks the rotator to
        // use.
        if (m_rotatorForThisRun) {
            dialog.UseRotatorForThisRun(*m_rotatorForThisRun);
        }
        dialog.DoModal();
        if (const auto rect = dialog.ClosingRect()) {
            TellSettingsNotice(m_settings.SavePlacement(kMainWindowSection, *rect));
        }
        if (const auto map = dialog.MapClosingState()) {
            TellSettingsNotice(m_settings.SaveWindowState(kMapWindowSection, map->rect, map->open));
        }
    }
    return false;
}

}  // namespace tolvane
