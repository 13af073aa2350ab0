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

MapCanvas::MapCanvas(MapScene& scene, QWidget* parent) : QWidget(parent), scene_(scene) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 200);
    resizeTimer_.setSingleShot(true);
    resizeTimer_.setInterval(kRetraceDelayMs);
    connect(&resizeTimer_, &QTimer::timeout, this, &MapCanvas::SettleAfterResize);
}

QSize MapCanvas::sizeHint() const {
    return {kPreferredPixels, kPreferredPixels};
}

void MapCanvas::SetZoom(double zoom) {
    const MapFrame frame = scene_.frame().Zoomed(zoom);
    if (frame.zoom() == scene_.frame().zoom()) {
        return;
    }
    scene_.SetFrame(frame);
    RetraceNow();
}

void MapCanvas::SetLayersShown(const MapLayersShown& shown) {
    shown_ = shown;
    BaseChanged();
}

void MapCanvas::BaseChanged() {
    baseValid_ = false;
    update();
}

void MapCanvas::PathsChanged() {
    update();
}

void MapCanvas::RetraceNow() {
    resizeTimer_.stop();
    scene_.Retrace();
    BaseChanged();
}

void MapCanvas::SettleAfterResize() {
    if (scene_.HasLayers() && scene_.NeedsRetrace()) {
        RetraceNow();
    } else {
        BaseChanged();
    }
}

void MapCanvas::DrawBase() {
    const qreal ratio = devicePixelRatioF();
    base_ = QPixmap(size() * ratio);
    base_.setDevicePixelRatio(ratio);
    QPainter painter(&base_);
    painter.setFont(font());
    PaintMapBase(painter, scene_, shown_);
    PaintBeaconPaths(painter, scene_);
    baseValid_ = true;
    baseBeaconPaths_ = scene_.beaconPathsGeneration();
}

void MapCanvas::paintEvent(QPaintEvent*) {
    if (!scene_.HasLayers() || (scene_.NeedsRetrace() && !resizeTimer_.isActive())) {
        scene_.Retrace();
        baseValid_ = false;
    }
    const QSizeF drawn = base_.deviceIndependentSize();
    const bool resizing = resizeTimer_.isActive() && baseValid_ && drawn != QSizeF(size()) &&
                          baseBeaconPaths_ == scene_.beaconPathsGeneration();
    if (!resizing && (!baseValid_ || drawn != QSizeF(size()) ||
                      baseBeaconPaths_ != scene_.beaconPathsGeneration())) {
        DrawBase();
    }
    QPainter painter(this);
    if (resizing) {
        // The old picture, scaled about the centre as the frame is.
        const double scale = std::min(width(), height()) / std::min(drawn.width(), drawn.height());
        const QSizeF scaled = drawn * scale;
        painter.fillRect(rect(), MapOutsideColour());
        painter.drawPixmap(
            QRectF(QPointF((width() - scaled.width()) / 2.0, (height() - scaled.height()) / 2.0),
                   scaled),
            base_, QRectF(QPointF(0.0, 0.0), base_.size()));
    } else {
        painter.drawPixmap(0, 0, base_);
    }
    painter.setFont(font());
    PaintGrid2PathAndLabels(painter, scene_, &labelPictures_);
}

void MapCanvas::resizeEvent(QResizeEvent*) {
    scene_.SetFrame(MapFrame(width(), height(), scene_.projection().rimKm(), zoom()));
    if (scene_.HasLayers()) {
        resizeTimer_.start();
    }
}

void MapCanvas::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / kWheelNotch;
    if (notches != 0) {
        SetZoom(zoom() * std::pow(kMapZoomStep, notches));
    }
    event->accept();
}

void MapCanvas::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            SetZoom(zoom() * kMapZoomStep);
            break;
        case Qt::Key_Minus:
            SetZoom(zoom() / kMapZoomStep);
            break;
        case Qt::Key_0:
            SetZoom(kMinMapZoom);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

std::optional<MapProbe> MapCanvas::ProbeAt(const QPointF& position) const {
    const MapPoint point = scene_.frame().ToMap({position.x(), position.y()});
    return ProbeMap(scene_.projection(), point);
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
    if (const std::optional<MapProbe> probe = ProbeAt(event->position())) {
        emit GridClicked(QString::fromLatin1(probe->grid.c_str()));
    }
}

void MapCanvas::leaveEvent(QEvent*) {
    emit Hovered(std::nullopt);
}

}  // namespace tolvane
