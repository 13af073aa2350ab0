// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the far station's grid, the current location, the bearing
// and distance list, the recently used grids, Pin, Setup, Help and About.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "locations/saved_locations.h"
#include "paths/main_window_state.h"
#include "paths/path_view.h"
#include "rotator/rotator.h"
#include "rotator/rotator_view.h"
#include "settings/registry_settings.h"
#include "widgets/template_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tolvane {

class CMapDlg;
class LocationListModel;
class PathListModel;
class ReportListView;

class CTolvaneDlg : public TemplateDialog {
    Q_OBJECT
public:
    // The window reads and stores its settings in `settings`, which outlives it.
    explicit CTolvaneDlg(RegistrySettings& settings, QWidget* parent = nullptr);
    ~CTolvaneDlg() override;

    // The rectangle to store when the program ends: the one the window
    // closed with, or the one read at start-up when it never closed through
    // Exit or Esc; nothing when neither is known.
    std::optional<WindowRect> ClosingRect() const { return m_closingRect; }
    // The map's rectangle (its client area, window_placement.h) and whether
    // it was open when the window closed; nothing when the map was never
    // opened.
    struct MapState {
        WindowRect rect;
        bool open = false;
    };
    std::optional<MapState> MapClosingState() const { return m_mapClosingState; }

    // The saved locations as this window holds them.
    const SavedLocations& Locations() const { return m_state.Locations(); }
    // The paths the window shows, for every view that shows them too.
    const PathView& Paths() const { return m_state.Paths(); }
    // The rotator as the window shows it.
    const RotatorView& Antenna() const { return *m_rotatorView; }

    // Drives `address` for this run instead of the rotator chosen in the
    // settings, which stay as they are. Before the window opens.
    void UseRotatorForThisRun(const RotatorAddress& address) { m_rotatorForThisRun = address; }

public slots:
    void OnChangeGrid();
    void OnClickedUse();
    void OnSelchangeLocation();
    void OnClickedSave();
    void OnSelchangeRecent();
    void OnClickedPin();
    void OnClickedSetup();
    // The Map button and the window menu's Map item: opens the map, or
    // brings it forward when it is open.
    void OnClickedMap();
    void OnClickedTurn();
    // The Rotator button and the window menu's Rotator item.
    void OnClickedRotator();
    void OnHelpButton();
    void OnSysCommand(int commandId);
    // Exit, Esc and every close request.
    void reject() override;

protected:
    void OnInitDialog() override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Writes what the state holds into the fields; raises no change
    // notification (the fields report user edits only).
    void UpdateData();
    // Recently used grids.
    void FillRecentCombo();
    // The Turn button and the antenna label, from the rotator's view.
    void UpdateRotatorControls();
    // The results list's context menu: the rotator's items for the row.
    void OnRClickResults(QPoint position, bool byMouse);
    // Opens the map, or brings it forward; `activate`: with the keyboard
    // focus (false: the focus stays in this window).
    void OpenMap(bool activate);

    RegistrySettings& m_settings;
    MainWindowState m_state;
    std::optional<WindowRect> m_closingRect;
    std::optional<MapState> m_mapClosingState;

    LocationListModel* m_homePositions = nullptr;
    PathListModel* m_pathRows = nullptr;
    QLineEdit* m_editLatLon = nullptr;
    QLineEdit* m_editMyGrid = nullptr;
    QComboBox* m_comboLocation = nullptr;
    QCheckBox* m_checkUse = nullptr;
    QLineEdit* m_editGrid1 = nullptr;
    QLineEdit* m_editGrid2 = nullptr;
    QLabel* m_staticLatLon1 = nullptr;
    QLabel* m_staticLatLon2 = nullptr;
    ReportListView* m_listResults = nullptr;
    QCheckBox* m_checkPin = nullptr;
    QComboBox* m_comboRecent = nullptr;
    QMenu* m_windowMenu = nullptr;
    CMapDlg* m_map = nullptr;  // made when first opened; a child of this window
    QPushButton* m_buttonTurn = nullptr;
    QLabel* m_staticAntenna = nullptr;

    MainWindowState::Listeners::Subscription m_stateSubscription;
    std::optional<RotatorAddress> m_rotatorForThisRun;
    // Its worker's news is delivered on this window's thread.
    std::unique_ptr<Rotator> m_rotator;
    std::unique_ptr<RotatorView> m_rotatorView;
    RotatorView::Listeners::Subscription m_rotatorSubscription;
};

}  // namespace tolvane
