// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on Windows: the far station's grid, the current location,
// the bearing and distance list, the recently used grids, Pin, Setup, Help
// the map and, on the system menu, Map and About. Bindings only: every rule is the core's
// MainWindowState.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "paths/main_window_state.h"
#include "settings/registry_settings.h"
#include "win32/map_dlg.h"
#include "win32/template_dialog.h"

namespace tolvane::win32 {

class CTolvaneDlg : public TemplateDialog {
public:
    // The window reads and stores its settings in `settings`, which outlives
    // it; the location file is `directory`'s.
    explicit CTolvaneDlg(RegistrySettings& settings, std::filesystem::path directory = ".");

    // The rectangle to store when the program ends: the one the window
    // closed with, or the one read at start-up when it never closed through
    // Exit or Esc; nothing when neither is known.
    std::optional<WindowRect> ClosingRect() const { return m_closingRect; }
    const MainWindowState& State() const { return m_state; }
    // The map's outer rectangle and whether it was open as the window
    // closed; nothing when the map was never opened.
    struct MapState {
        WindowRect rect;
        bool open = false;
    };
    std::optional<MapState> MapClosingState() const { return m_mapClosingState; }
    // The map window, once it was opened.
    CMapDlg* Map() const { return m_map.get(); }

protected:
    void OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnChangeGrid();
    void OnClickedPin();
    void OnClickedSetup();
    void OpenMap(bool activate);
    void OnSelchangeRecent();
    void OnExit();
    // Writes what the state holds into the fields; raises no change of its
    // own (the fields report user edits only).
    void UpdateData();
    void FillSelectCombo();
    void FillRecentCombo();
    void ShowRowCount();
    void AnnounceRows();
    bool Checked(int id) const;

    RegistrySettings& m_settings;
    MainWindowState m_state;
    std::optional<WindowRect> m_closingRect;
    std::optional<MapState> m_mapClosingState;
    std::unique_ptr<CMapDlg> m_map;  // made when first opened
    // The recently used grids as the box shows them: the box can lag behind
    // the list, so a choice reads these.
    std::vector<std::string> m_recentEntries;
    bool m_updating = false;  // the window itself is writing into the fields
    bool m_announcementPending = false;

    MainWindowState::Listeners::Subscription m_stateSubscription;
    PathView::Listeners::Subscription m_pathsSubscription;
};

}  // namespace tolvane::win32
