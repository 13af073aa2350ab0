// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/map/map_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <vector>

#include "map/map_scene.h"
#include "widgets/text_codec.h"

namespace tolvane {

namespace {

// The map's colours, in one place: sea and land clearly apart, lines that
// stay readable over both.
const QColor kOutsideColour(0xf4, 0xf4, 0xf4);
const QColor kSeaColour(0xa9, 0xcc, 0xe8);
const QColor kLandColour(0xee, 0xe3, 0xbd);
const QColor kCoastColour(0x7a, 0x66, 0x44);
const QColor kBorderColour(0xa8, 0x7c, 0x6c);
const QColor kNightColour(0x10, 0x18, 0x40, 0x48);
const QColor kFieldColour(0x30, 0x50, 0xb0, 0x90);
const QColor kRingColour(0x50, 0x50, 0x50, 0xa0);
const QColor kLabelColour(0x20, 0x20, 0x20);
const QColor kShortPathColour(0xd0, 0x10, 0x10);
const QColor kBeaconColour(0x10, 0x80, 0x30);
const QColor kCentreColour(0x00, 0x00, 0x00);

constexpr double kCoastWidth = 0.7;
constexpr double kBorderWidth = 0.5;
constexpr double kFieldWidth = 0.6;
constexpr double kRingWidth = 0.6;
constexpr double kPathWidth = 2.0;
constexpr double kBeaconPathWidth = 1.2;
constexpr double kEndRadius = 3.5;
// Field labels closer together than this many of their own heights are left
// out (near the poles and the rim, where the fields crowd together).
constexpr double kLabelSpacing = 0.4;
// Pictures of labels kept at most, before they are made again.
constexpr std::size_t kLabelPicturesKept = 2000;

QPointF Pixel(const MapFrame& frame, const MapPoint& point) {
    const PixelPoint pixel = frame.ToPixels(point);
    return {pixel.x, pixel.y};
}

void AddPolyline(QPainterPath& path, const MapFrame& frame, const MapPolyline& line, bool closed) {
    if (line.empty()) {
        return;
    }
    path.moveTo(Pixel(frame, line.front()));
    for (std::size_t i = 1; i < line.size(); ++i) {
        path.lineTo(Pixel(frame, line[i]));
    }
    if (closed) {
        path.closeSubpath();
    }
}

QPainterPath Polylines(const MapFrame& frame, const std::vector<MapPolyline>& lines) {
    QPainterPath path;
    for (const MapPolyline& line : lines) {
        AddPolyline(path, frame, line, false);
    }
    return path;
}

QRectF RimRect(const MapScene& scene) {
    const MapFrame& frame = scene.Frame();
    const double radius = scene.Projection().RimKm() / frame.KmPerPixel();
    return {frame.Width() / 2.0 - radius, frame.Height() / 2.0 - radius, 2.0 * radius,
            2.0 * radius};
}

QPainterPath Filled(const MapScene& scene, const MapFill& fill) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const MapPolyline& ring : fill.rings) {
        AddPolyline(path, scene.Frame(), ring, true);
    }
    if (fill.withRimDisk) {
        path.addEllipse(RimRect(scene));
    }
    return path;
}

// Widths in the frame's pixels, so that a printed map, drawn scaled, keeps
// the proportions of the screen's.
QPen Pen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
    return QPen(colour, width, style, Qt::RoundCap, Qt::RoundJoin);
}

// Text centred on a point, with a pale halo so that it reads over any layer.
void DrawLabel(QPainter& painter, const QPointF& at, const QString& text, const QColor& colour) {
    const QFontMetricsF metrics(painter.font());
    const QRectF box(at.x() - metrics.horizontalAdvance(text) / 2.0,
                     at.y() - metrics.height() / 2.0, metrics.horizontalAdvance(text),
                     metrics.height());
    QPainterPath outline;
    outline.addText(box.left(), box.top() + metrics.ascent(), painter.font(), text);
    painter.setPen(
        QPen(QColor(255, 255, 255, 200), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

void PaintFieldLabels(QPainter& painter, const MapScene& scene, const QPainterPath& disk) {
    const QFontMetricsF metrics(painter.font());
    const double gap = kLabelSpacing * metrics.height();
    std::vector<QRectF> taken;
    for (const MapLabel& label : scene.Fields().labels) {
        const QPointF at = Pixel(scene.Frame(), label.at);
        const QString text = QString::fromLatin1(label.text.c_str());
        const QRectF box(at.x() - metrics.horizontalAdvance(text) / 2.0 - gap,
                         at.y() - metrics.height() / 2.0 - gap,
                         metrics.horizontalAdvance(text) + 2.0 * gap, metrics.height() + 2.0 * gap);
        if (!disk.contains(box)) {
            continue;
        }
        bool crowded = false;
        for (const QRectF& other : taken) {
            if (other.intersects(box)) {
                crowded = true;
                break;
            }
        }
        if (crowded) {
            continue;
        }
        taken.push_back(box);
        painter.setPen(kFieldColour);
        painter.drawText(box, Qt::AlignCenter, text);
    }
}

void PaintRingsAndSpokes(QPainter& painter, const MapScene& scene) {
    const MapFrame& frame = scene.Frame();
    const QPointF centre(frame.Width() / 2.0, frame.Height() / 2.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Pen(kRingColour, kRingWidth));
    const std::vector<RangeRing> rings = scene.RangeRings();
    for (const RangeRing& ring : rings) {
        const double radius = ring.km / frame.KmPerPixel();
        painter.drawEllipse(centre, radius, radius);
    }
    const std::vector<BearingSpoke> spokes = scene.BearingSpokes();
    for (const BearingSpoke& spoke : spokes) {
        painter.drawLine(centre, Pixel(frame, spoke.rim));
    }
    // Ring labels along the spoke 15 degrees east of north, every other one
    // when they would crowd; spoke labels just inside the rim.
    const QFontMetricsF metrics(painter.font());
    const double ringGap =
        (rings.size() > 1 ? rings[1].km - rings[0].km : 1.0) / frame.KmPerPixel();
    const int every = ringGap < 2.5 * metrics.height() ? 2 : 1;
    const double lastLabelKm =
        scene.Projection().RimKm() - 2.0 * metrics.height() * frame.KmPerPixel();
    for (std::size_t i = 0; i < rings.size(); ++i) {
        if ((i + 1) % every != 0 || rings[i].km > lastLabelKm) {
            continue;
        }
        const MapPoint at = MapProjection::FromPolar({rings[i].km, 15.0});
        DrawLabel(painter, Pixel(frame, at), QString::fromLatin1(rings[i].label.c_str()),
                  kLabelColour);
    }
    const double inset = 1.2 * metrics.height() * frame.KmPerPixel();
    for (const BearingSpoke& spoke : spokes) {
        const MapPoint at =
            MapProjection::FromPolar({scene.Projection().RimKm() - inset, spoke.bearing});
        DrawLabel(painter, Pixel(frame, at), QString::fromLatin1(spoke.label.c_str()),
                  kLabelColour);
    }
}

}  // namespace

void PaintMapBase(QPainter& painter, const MapScene& scene, const MapLayersShown& shown) {
    const MapFrame& frame = scene.Frame();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0.0, 0.0, frame.Width(), frame.Height()), kOutsideColour);

    QPainterPath disk;
    disk.addEllipse(RimRect(scene));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSeaColour);
    painter.drawPath(disk);
    painter.setClipPath(disk);

    const QPainterPath land = Filled(scene, scene.World().land);
    painter.setBrush(kLandColour);
    painter.drawPath(land);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Pen(kBorderColour, kBorderWidth));
    painter.drawPath(Polylines(frame, scene.World().borders));
    // The coast: the land's rings themselves, without the rim's disk.
    painter.setPen(Pen(kCoastColour, kCoastWidth));
    QPainterPath coast;
    for (const MapPolyline& ring : scene.World().land.rings) {
        AddPolyline(coast, frame, ring, true);
    }
    painter.drawPath(coast);

    if (shown.night && scene.Night()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kNightColour);
        painter.drawPath(Filled(scene, *scene.Night()));
    }
    if (shown.fields) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Pen(kFieldColour, kFieldWidth));
        painter.drawPath(Polylines(frame, scene.Fields().lines));
        PaintFieldLabels(painter, scene, disk);
    }
    PaintRingsAndSpokes(painter, scene);
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Pen(kCoastColour, kCoastWidth));
    painter.drawPath(disk);
    painter.restore();
}

namespace {

// Clips to the map's disk, antialiased, until restored.
void StartPathsOnDisk(QPainter& painter, const MapScene& scene) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath disk;
    disk.addEllipse(RimRect(scene));
    painter.setClipPath(disk);
}

// The lines of the beacons' paths, or of Grid 2's, and their ends.
void PaintPathLines(QPainter& painter, const MapScene& scene, bool beacons) {
    const MapFrame& frame = scene.Frame();
    painter.save();
    for (const MapPath& path : scene.Paths()) {
        if (path.beacon != beacons) {
            continue;
        }
        const QColor colour = beacons ? kBeaconColour : kShortPathColour;
        const double width = beacons ? kBeaconPathWidth : kPathWidth;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Pen(colour, width, Qt::DashLine));
        painter.drawPath(Polylines(frame, path.longPath));
        painter.setPen(Pen(colour, width));
        painter.drawPath(Polylines(frame, path.shortPath));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(Pixel(frame, path.end), kEndRadius, kEndRadius);
    }
    painter.restore();
}

// Around a label's text in its picture, for the halo.
constexpr double kLabelPictureMargin = 2.0;

// What a label's picture depends on besides its text: the screen's pixel
// ratio and the colour. Made once per paint, not once per label.
std::string LabelPictureKind(const QPainter& painter, const QColor& colour) {
    return std::to_string(painter.device()->devicePixelRatioF()) +
           colour.name(QColor::HexArgb).toStdString();
}

// A label's picture (made on first use): its text on its halo.
const QPixmap& LabelPicture(QPainter& painter, const std::string& kind, const QString& text,
                            const QColor& colour, MapLabelPictures& pictures) {
    const std::string key = kind + text.toStdString();
    // Grids typed into Grid 2 come and go: an unbounded set.
    if (pictures.size() > kLabelPicturesKept) {
        pictures.clear();
    }
    auto found = pictures.find(key);
    if (found == pictures.end()) {
        const qreal ratio = painter.device()->devicePixelRatioF();
        const QFontMetricsF metrics(painter.font());
        const QSizeF size(metrics.horizontalAdvance(text) + 2.0 * kLabelPictureMargin,
                          metrics.height() + 2.0 * kLabelPictureMargin);
        QPixmap picture((size * ratio).toSize() + QSize(1, 1));
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter label(&picture);
        label.setRenderHint(QPainter::Antialiasing);
        label.setFont(painter.font());
        DrawLabel(label, QPointF(size.width() / 2.0, size.height() / 2.0), text, colour);
        found = pictures.emplace(key, picture).first;
    }
    return found->second;
}

}  // namespace

QColor MapOutsideColour() {
    return kOutsideColour;
}

void PaintBeaconPaths(QPainter& painter, const MapScene& scene) {
    StartPathsOnDisk(painter, scene);
    PaintPathLines(painter, scene, true);
    painter.restore();
}

void PaintMapPaths(QPainter& painter, const MapScene& scene) {
    PaintBeaconPaths(painter, scene);
    PaintGrid2PathAndLabels(painter, scene);
}

void PaintGrid2PathAndLabels(QPainter& painter, const MapScene& scene, MapLabelPictures* pictures) {
    const MapFrame& frame = scene.Frame();
    StartPathsOnDisk(painter, scene);
    PaintPathLines(painter, scene, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCentreColour);
    const QPointF centre(frame.Width() / 2.0, frame.Height() / 2.0);
    painter.drawEllipse(centre, kEndRadius, kEndRadius);

    // The labels, Grid 2's first: one that would cover another is left out.
    const QFontMetricsF metrics(painter.font());
    std::vector<QRectF> taken{QRectF(centre - QPointF(kEndRadius, kEndRadius),
                                     QSizeF(2.0 * kEndRadius, 2.0 * kEndRadius))};
    const QColor colours[] = {kShortPathColour.darker(130), kBeaconColour.darker(130)};
    const auto overlaps = [&taken](const QRectF& box) {
        return std::any_of(taken.begin(), taken.end(),
                           [&](const QRectF& other) { return other.intersects(box); });
    };
    for (const bool beacons : {false, true}) {
        const QColor& colour = colours[beacons ? 1 : 0];
        const std::string kind = pictures != nullptr ? LabelPictureKind(painter, colour) : "";
        for (const MapPath& path : scene.Paths()) {
            if (path.beacon != beacons) {
                continue;
            }
            const QPointF at = Pixel(frame, path.end) + QPointF(0.0, -metrics.height() * 0.8);
            // A label whose middle already lies on a placed one is left out
            // before its text is laid out: with many beacons, most are.
            if (overlaps(
                    QRectF(at.x() - 0.5, at.y() - metrics.height() / 2.0, 1.0, metrics.height()))) {
                continue;
            }
            const QString text = FromAnsi(path.label);
            const QPixmap* picture = pictures != nullptr
                                         ? &LabelPicture(painter, kind, text, colour, *pictures)
                                         : nullptr;
            // The picture knows its width: no text is laid out to place it.
            const double width = picture != nullptr ? picture->deviceIndependentSize().width() -
                                                          2.0 * kLabelPictureMargin
                                                    : metrics.horizontalAdvance(text);
            const QRectF box(at.x() - width / 2.0, at.y() - metrics.height() / 2.0, width,
                             metrics.height());
            if (overlaps(box)) {
                continue;
            }
            taken.push_back(box);
            if (picture != nullptr) {
                const QSizeF size = picture->deviceIndependentSize();
                painter.drawPixmap(at - QPointF(size.width() / 2.0, size.height() / 2.0), *picture);
            } else {
                DrawLabel(painter, at, text, colour);
            }
        }
    }
    painter.restore();
}

void PaintMap(QPainter& painter, const MapScene& scene, const MapLayersShown& shown) {
    PaintMapBase(painter, scene, shown);
    PaintMapPaths(painter, scene);
}

}  // namespace tolvane
