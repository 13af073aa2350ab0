#include "ui/main/tolvane_app.h"

#include "settings/registry_settings.h"
#include "ui/main/tolvane_dlg.h"

const std::string g_strProductName = "Tolvane";
const std::string g_strVersion = "1.01";

bool CTolvaneApp::InitInstance() {
    {
        CTolvaneDlg dialog;
        dialog.DoModal();
        // The rectangle the window closed with (or, when it never closed
        // through its own cancel, the one read at start-up).
        SavePlacement("MainDlg");
    }
    return false;
}
