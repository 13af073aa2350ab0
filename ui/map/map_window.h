// SPDX-License-Identifier: GPL-3.0-or-later
// "Tolvane Map": the beam-heading map beside the main window, centred on
// Grid 1 and following its every change. Modeless and resizable; hover for
// the grid, bearing and distance under the pointer; click to make that grid
// Grid 2; export to PNG, SVG or PDF, or print.
#pragma once

#include <optional>
#include <vector>

#include <QTimer>
#include <QWidget>

#include "map/map_probe.h"
#include "map/map_scene.h"
#include "ui/map/map_export.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tolvane {

class MapCanvas;

class MapWindow : public QWidget {
    Q_OBJECT
public:
    explicit MapWindow(QWidget* parent = nullptr);
    ~MapWindow() override;

    // The centre: Grid 1's position, its grid, and the location's name (for
    // the printed title; may be empty).
    void SetCentre(LatLon position, const QString& grid, const QString& name);
    // The paths from the centre, Grid 2's and the beacons'.
    void SetPaths(std::vector<MapPathEnds> paths);
    void SetDistanceUnit(DistanceUnit unit);

    const MapScene& scene() const { return scene_; }
    MapCanvas* canvas() const { return canvas_; }
    // The status line's text: what lies under the pointer.
    QString StatusText() const;

signals:
    void GridClicked(const QString& grid);

public slots:
    void OnExport();
    void OnPrint();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void OnHovered(const std::optional<tolvane::MapProbe>& probe);
    void OnLayersToggled();
    void OnMinute();

private:
    MapTitle Title() const;

    MapScene scene_;
    DistanceUnit unit_ = DistanceUnit::Kilometres;
    QString centreGrid_;
    QString centreName_;
    MapCanvas* canvas_ = nullptr;
    QLabel* status_ = nullptr;
    QCheckBox* fields_ = nullptr;
    QCheckBox* night_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* print_ = nullptr;
    QTimer minute_;
};

}  // namespace tolvane
