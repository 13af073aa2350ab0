// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/map/map_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

#include "map/map_frame.h"

namespace tolvane {

namespace {

// How long after the last resize the map is drawn for the new size.
constexpr int kRetraceDelayMs = 150;
// The map's preferred size on screen.
constexpr int kPreferredPixels = 640;
// One notch of a mouse wheel, in its eighths of a degree.
constexpr int kWheelNotch = 120;

}  // namespace

MapCanvas::MapCanvas(MapScene& scene, QWidget* parent) : QWidget(parent), m_scene(scene) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends mouse moves only while a button is held, and Hovered would miss
    // the rest.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 200);
    m_resizeTimer.setSingleShot(true);
    m_resizeTimer.setInterval(kRetraceDelayMs);
    connect(&m_resizeTimer, &QTimer::timeout, this, &MapCanvas::SettleAfterResize);
}

QSize MapCanvas::sizeHint() const {
    return {kPreferredPixels, kPreferredPixels};
}

void MapCanvas::SetZoom(double zoom) {
    const MapFrame frame = m_scene.Frame().Zoomed(zoom);
    // Compares the resulting zoom, not the argument, so a request that Zoomed() leaves at the
    // current zoom costs no retrace.
    if (frame.Zoom() == m_scene.Frame().Zoom()) {
        return;
    }
    m_scene.SetFrame(frame);
    RetraceNow();
}

void MapCanvas::SetLayersShown(const MapLayersShown& shown) {
    m_shown = shown;
    BaseChanged();
}

// Nothing is drawn here: the picture is marked outdated, and the next paintEvent redraws it.
// Several calls before that paint cost one redraw.
void MapCanvas::BaseChanged() {
    m_basePicture.Invalidate();
    update();
}

void MapCanvas::PathsChanged() {
    update();
}

void MapCanvas::SetAntenna(std::optional<double> heading, std::optional<double> target) {
    if (heading != m_antennaHeading || target != m_antennaTarget) {
        m_antennaHeading = heading;
        m_antennaTarget = target;
        update();
    }
}

void MapCanvas::RetraceNow() {
    // A pending resize would otherwise settle later and repeat the work done here.
    m_resizeTimer.stop();
    m_scene.Retrace();
    BaseChanged();
}

void MapCanvas::SettleAfterResize() {
    if (m_scene.HasLayers() && m_scene.NeedsRetrace()) {
        RetraceNow();
    } else {
        BaseChanged();
    }
}

void MapCanvas::DrawBase() {
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels but painted in widget units: at a ratio of 1.5, a
    // 640-wide widget gets 960 pixels and still draws from 0 to 640.
    m_base = QPixmap(size() * ratio);
    m_base.setDevicePixelRatio(ratio);
    QPainter painter(&m_base);
    painter.setFont(font());
    QtMapDrawing drawing(painter);
    DrawMapBase(drawing, m_scene, m_shown);
    DrawBeaconPaths(drawing, m_scene);
    m_basePicture.Drawn(m_scene);
}

// Plan() decides whether the stored base is drawn again, shown scaled or copied as it is. The Grid
// 2 path, labels and antenna go on top at every paint, which is why SetAntenna() needs only
// update().
void MapCanvas::paintEvent(QPaintEvent*) {
    const MapBasePicture::Use use = m_basePicture.Plan(m_scene, m_resizeTimer.isActive());
    if (use == MapBasePicture::Use::kDrawAgain) {
        DrawBase();
    }
    QPainter painter(this);
    if (use == MapBasePicture::Use::kScaled) {
        const PixelRect place = m_basePicture.ScaledPlace(m_scene.Frame());
        // The scaled picture may not fill the widget, so the area around it is painted first.
        painter.fillRect(rect(), ToQColor(MapOutsideColour()));
        // The source rectangle counts the pixmap's own pixels, hence its full size undivided by
        // the pixel ratio.
        painter.drawPixmap(QRectF(place.left, place.top, place.width, place.height), m_base,
                           QRectF(QPointF(0.0, 0.0), m_base.size()));
    } else {
        painter.drawPixmap(0, 0, m_base);
    }
    painter.setFont(font());
    QtMapDrawing drawing(painter, &m_labelPictures);
    DrawGrid2PathAndLabels(drawing, m_scene);
    DrawAntenna(drawing, m_scene, m_antennaHeading, m_antennaTarget);
}

void MapCanvas::resizeEvent(QResizeEvent*) {
    // Zoom() is read from the old frame before SetFrame() replaces it, so a resize keeps the zoom.
    m_scene.SetFrame(MapFrame(width(), height(), m_scene.Projection().RimKm(), Zoom()));
    if (m_scene.HasLayers()) {
        // Starting a running timer restarts it, so the delay counts from the last resize.
        m_resizeTimer.start();
    }
}

void MapCanvas::wheelEvent(QWheelEvent* event) {
    // Integer division drops part notches: 240 gives 2, -120 gives -1, and 60 gives 0, which
    // leaves the zoom alone.
    const int notches = event->angleDelta().y() / kWheelNotch;
    if (notches != 0) {
        SetZoom(Zoom() * std::pow(kMapZoomStep, notches));
    }
    event->accept();
}

void MapCanvas::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            SetZoom(Zoom() * kMapZoomStep);
            break;
        case Qt::Key_Minus:
            SetZoom(Zoom() / kMapZoomStep);
            break;
        case Qt::Key_0:
            SetZoom(kMinMapZoom);
            break;
        default:
            // Other keys go to the base class, which ignores them so that the parent can act on
            // them.
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

std::optional<MapProbe> MapCanvas::ProbeAt(const QPointF& position) const {
    const MapPoint point = m_scene.Frame().ToMap({position.x(), position.y()});
    return ProbeMap(m_scene.Projection(), point);
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event) {
    emit Hovered(ProbeAt(event->position()));
}

void MapCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A click off the map has no probe and emits nothing.
    if (const std::optional<MapProbe> probe = ProbeAt(event->position())) {
        emit GridClicked(QString::fromLatin1(probe->grid.c_str()));
    }
}

void MapCanvas::leaveEvent(QEvent*) {
    // No move event follows once the pointer has left, so the last grid is withdrawn here.
    emit Hovered(std::nullopt);
}

}  // namespace tolvane
