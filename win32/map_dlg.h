// SPDX-License-Identifier: GPL-3.0-or-later
// "Tolvane Map" on Windows: the beam-heading map beside the main window,
// centred on Grid 1 and following the main window's paths at every change
// (a keystroke, Use:, Select, Setup). Modeless and resizable; the grid,
// bearing and distance under the pointer in the status line; a click makes
// that grid Grid 2; export to PNG, or print.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "locations/saved_locations.h"
#include "map/map_scene.h"
#include "paths/path_view.h"
#include "settings/registry_settings.h"
#include "win32/gdiplus_drawing.h"
#include "win32/map_canvas.h"
#include "win32/template_dialog.h"

namespace tolvane::win32 {

class CMapDlg : public TemplateDialog {
public:
    // Follows `paths` (and the names in `locations`), which must outlive it.
    CMapDlg(const PathView& paths, const SavedLocations& locations);
    ~CMapDlg() override;

    // Makes the window the first time, beside `owner` or at its stored
    // place, and shows it; with `activate`, it takes the keyboard.
    void Show(HWND owner, bool activate);
    bool IsOpen() const { return Handle() != nullptr && IsWindowVisible(Handle()); }

    const MapScene& Scene() const { return m_scene; }
    MapCanvas* Canvas() const { return m_canvas.get(); }
    // What the status line says (UTF-8).
    std::string StatusText() const;
    // Where the window opens: this stored outer rectangle, when it is on a
    // screen; else beside its owner.
    void UsePlacement(std::optional<WindowRect> placement) { m_placement = placement; }
    // Called with the grid the user clicked.
    void OnGridClicked(std::function<void(const std::string& grid)> clicked) {
        m_gridClicked = std::move(clicked);
    }

    // Export asks for the file's name through this; nothing: the user
    // cancelled. Empty: Windows' own Save As dialog (tests answer it so).
    using FileNameHook = std::function<std::optional<std::wstring>(HWND owner)>;
    static void SetExportFileNameHook(FileNameHook hook);

    void OnExport();
    void OnPrint();

protected:
    void OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FollowPaths();
    void ShowStatus(const std::optional<MapProbe>& probe);
    void OnClickedLayers();
    void OnClickedMiles();
    void PlaceBesideOwner();
    void LayOut(int width, int height);
    bool Checked(int id) const;

    const PathView& m_paths;
    const SavedLocations& m_locations;
    GdiplusSession m_gdiplus;
    std::optional<WindowRect> m_placement;
    MapScene m_scene;
    std::unique_ptr<MapCanvas> m_canvas;
    std::function<void(const std::string&)> m_gridClicked;

    // Where each control sits as made, and the client area's size then:
    // the window stretches the map and keeps the rest to the bottom edge.
    std::map<int, RECT> m_madePlaces;
    SIZE m_madeSize{};
    SIZE m_smallest{};  // the window's outer size as made: it gets no smaller

    PathView::Listeners::Subscription m_pathsSubscription;
};

}  // namespace tolvane::win32
