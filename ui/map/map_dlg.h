// SPDX-License-Identifier: GPL-3.0-or-later
// "Tolvane Map": the beam-heading map beside the main window, centred on
// Grid 1 and following the main window's paths at every change (a keystroke,
// Use:, Select, Setup). Modeless and resizable; the grid, bearing and
// distance under the pointer in the status line; a click makes that grid
// Grid 2; export to PNG, SVG or PDF, or print.
#pragma once

#include <functional>
#include <map>
#include <string>

#include <QRect>
#include <QTimer>

#include "locations/saved_locations.h"
#include "map/map_probe.h"
#include "map/map_scene.h"
#include "paths/path_view.h"
#include "rotator/rotator_view.h"
#include "settings/registry_settings.h"
#include "ui/map/map_export.h"
#include "widgets/template_dialog.h"

class QCheckBox;
class QLabel;

namespace tolvane {

class MapCanvas;

class CMapDlg : public TemplateDialog {
    Q_OBJECT
public:
    // Follows `paths` (and the names in `locations`), which must outlive it.
    CMapDlg(const PathView& paths, const SavedLocations& locations, QWidget* parent = nullptr);
    ~CMapDlg() override;

    const MapScene& Scene() const { return m_scene; }
    MapCanvas* Canvas() const { return m_canvas; }
    // What the status line says.
    QString StatusText() const;
    // The title block a print gets: the centre's name, grid and coordinates,
    // and the date.
    MapTitle PrintTitle() const;
    // Where the window opens: this stored rectangle of its client area, when
    // it is on a screen; else beside its owner.
    void UsePlacement(std::optional<WindowRect> placement) { m_placement = placement; }
    // Draws where the antenna points, following `antenna`, which must
    // outlive the map.
    void FollowAntenna(const RotatorView& antenna);

signals:
    // The user clicked this grid square on the map.
    void GridClicked(const std::string& grid);

public slots:
    void OnExport();
    void OnPrint();

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnHovered(const std::optional<tolvane::MapProbe>& probe);
    void OnClickedLayers();
    void OnClickedMiles();
    void OnMinute();

private:
    // Takes the centre and the paths from the main window's paths.
    void FollowPaths();
    // Opens beside the main window (right, else left) where the screen has
    // room, rather than over it.
    void PlaceBesideOwner();

    const PathView& m_paths;
    const SavedLocations& m_locations;
    std::optional<WindowRect> m_placement;
    MapScene m_scene;
    std::string m_centreGrid;
    std::string m_centreName;

    MapCanvas* m_canvas = nullptr;
    QLabel* m_status = nullptr;
    QCheckBox* m_checkFields = nullptr;
    QCheckBox* m_checkNight = nullptr;
    QCheckBox* m_checkMiles = nullptr;
    QTimer m_minute;

    // Where each control sits in the template, and the template's size:
    // the window stretches the map and keeps the rest to the bottom edge.
    std::map<int, QRect> m_templatePlaces;
    QSize m_templateSize;

    PathView::Listeners::Subscription m_pathsSubscription;
    RotatorView::Listeners::Subscription m_antennaSubscription;
};

}  // namespace tolvane
