// SPDX-License-Identifier: GPL-3.0-or-later
// The map itself, as a widget: draws its scene, zooms about the centre
// (wheel, + and -, 0 for the whole world), reports the grid under the
// pointer and the one clicked. It can take the keyboard focus.
#pragma once

#include <optional>

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "map/map_base_picture.h"
#include "map/map_painting.h"
#include "map/map_probe.h"
#include "map/map_scene.h"
#include "ui/map/map_painter.h"

namespace tolvane {

class MapCanvas : public QWidget {
    Q_OBJECT
public:
    explicit MapCanvas(MapScene& scene, QWidget* parent = nullptr);

    double Zoom() const { return m_scene.Frame().Zoom(); }
    void SetZoom(double zoom);
    void SetLayersShown(const MapLayersShown& shown);
    const MapLayersShown& LayersShown() const { return m_shown; }

    // Call after changing the scene's centre, night side or units: the
    // picture of the base layers is drawn again.
    void BaseChanged();
    // Call after changing the scene's paths: only they are drawn again.
    void PathsChanged();
    // Where the antenna points and where it turns to (bearings): drawn over
    // the picture of the base, which stays as it is.
    void SetAntenna(std::optional<double> heading, std::optional<double> target);
    std::optional<double> AntennaHeading() const { return m_antennaHeading; }
    std::optional<double> AntennaTarget() const { return m_antennaTarget; }

    QSize sizeHint() const override;

signals:
    // The grid under the pointer; nothing off the map.
    void Hovered(const std::optional<tolvane::MapProbe>& probe);
    // The user clicked the map here.
    void GridClicked(const QString& grid);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::optional<MapProbe> ProbeAt(const QPointF& position) const;
    void RetraceNow();
    // The user has stopped resizing: the layers traced again where the size
    // changed too much, and the picture drawn at the new size.
    void SettleAfterResize();
    void DrawBase();

    MapScene& m_scene;
    MapLayersShown m_shown;
    QPixmap m_base;  // the base and the beacons' paths
    MapBasePicture m_basePicture;
    MapLabelPictures m_labelPictures;
    std::optional<double> m_antennaHeading;
    std::optional<double> m_antennaTarget;
    // Runs while the user resizes: meanwhile the old picture of the base is
    // drawn scaled, and when it ends, SettleAfterResize.
    QTimer m_resizeTimer;
};

}  // namespace tolvane
