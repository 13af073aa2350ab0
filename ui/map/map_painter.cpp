// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/map/map_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "widgets/text_codec.h"

namespace tolvane {

namespace {

// The halo under a label: pale, a little wider than a stroke of the text.
const QColor kHaloColour(255, 255, 255, 200);
constexpr double kHaloWidth = 2.5;
// Around a label's text in its picture, for the halo.
constexpr double kLabelPictureMargin = 2.0;
// Pictures and widths of labels kept at most, before they are made again:
// grids typed into Grid 2 come and go, an unbounded set.
constexpr std::size_t kLabelPicturesKept = 2000;

QPointF ToQPoint(PixelPoint point) {
    return {point.x, point.y};
}

QPainterPath ToQPath(const PixelShape& shape) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const PixelShape::Figure& figure : shape.figures) {
        if (figure.points.empty()) {
            continue;
        }
        path.moveTo(ToQPoint(figure.points.front()));
        for (std::size_t i = 1; i < figure.points.size(); ++i) {
            path.lineTo(ToQPoint(figure.points[i]));
        }
        if (figure.closed) {
            path.closeSubpath();
        }
    }
    for (const PixelCircle& circle : shape.circles) {
        path.addEllipse(ToQPoint(circle.centre), circle.radius, circle.radius);
    }
    return path;
}

// Text centred on a point, on its halo or not.
void DrawText(QPainter& painter, const QPointF& at, const QString& text, const QColor& colour,
              bool halo) {
    const QFontMetricsF metrics(painter.font());
    const QRectF box(at.x() - metrics.horizontalAdvance(text) / 2.0,
                     at.y() - metrics.height() / 2.0, metrics.horizontalAdvance(text),
                     metrics.height());
    if (halo) {
        QPainterPath outline;
        outline.addText(box.left(), box.top() + metrics.ascent(), painter.font(), text);
        painter.setPen(QPen(kHaloColour, kHaloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
    }
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

template <class Value>
void KeepBounded(std::unordered_map<std::string, Value>& kept) {
    if (kept.size() > kLabelPicturesKept) {
        kept.clear();
    }
}

}  // namespace

QColor ToQColor(MapColour colour) {
    return QColor(colour.red, colour.green, colour.blue, colour.alpha);
}

QtMapDrawing::QtMapDrawing(QPainter& painter, MapLabelPictures* pictures)
    : m_painter(painter),
      m_pictures(pictures),
      m_textHeight(QFontMetricsF(painter.font()).height()) {
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    if (m_pictures != nullptr) {
        m_pictureKind = std::to_string(m_painter.device()->devicePixelRatioF()) +
                        m_painter.font().key().toStdString();
    }
}

QtMapDrawing::~QtMapDrawing() {
    m_painter.restore();
}

void QtMapDrawing::Fill(const PixelShape& shape, MapColour colour) {
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(ToQColor(colour));
    if (shape.figures.empty() && shape.circles.size() == 1) {
        m_painter.drawEllipse(ToQPoint(shape.circles[0].centre), shape.circles[0].radius,
                              shape.circles[0].radius);
        return;
    }
    m_painter.drawPath(ToQPath(shape));
}

void QtMapDrawing::Stroke(const PixelShape& shape, const MapPen& pen) {
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(ToQColor(pen.colour), pen.width,
                          pen.style == MapLineStyle::kDashed ? Qt::DashLine : Qt::SolidLine,
                          Qt::RoundCap, Qt::RoundJoin));
    m_painter.drawPath(ToQPath(shape));
}

double QtMapDrawing::TextHeight() {
    return m_textHeight;
}

double QtMapDrawing::TextWidth(const std::string& text) {
    if (m_pictures == nullptr) {
        return QFontMetricsF(m_painter.font()).horizontalAdvance(FromAnsi(text));
    }
    const std::string key = m_pictureKind + text;
    KeepBounded(m_pictures->widths);
    auto found = m_pictures->widths.find(key);
    if (found == m_pictures->widths.end()) {
        found = m_pictures->widths
                    .emplace(key, QFontMetricsF(m_painter.font()).horizontalAdvance(FromAnsi(text)))
                    .first;
    }
    return found->second;
}

const QPixmap& QtMapDrawing::LabelPicture(const std::string& text, MapColour colour) {
    // The colour's four bytes, not its name: this runs for every label.
    std::string key = m_pictureKind;
    key += {static_cast<char>(colour.red), static_cast<char>(colour.green),
            static_cast<char>(colour.blue), static_cast<char>(colour.alpha)};
    key += text;
    KeepBounded(m_pictures->pictures);
    auto found = m_pictures->pictures.find(key);
    if (found == m_pictures->pictures.end()) {
        const qreal ratio = m_painter.device()->devicePixelRatioF();
        const QSizeF size(TextWidth(text) + 2.0 * kLabelPictureMargin,
                          m_textHeight + 2.0 * kLabelPictureMargin);
        QPixmap picture((size * ratio).toSize() + QSize(1, 1));
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter label(&picture);
        label.setRenderHint(QPainter::Antialiasing);
        label.setFont(m_painter.font());
        DrawText(label, QPointF(size.width() / 2.0, size.height() / 2.0), FromAnsi(text),
                 ToQColor(colour), true);
        found = m_pictures->pictures.emplace(key, picture).first;
    }
    return found->second;
}

void QtMapDrawing::Text(PixelPoint at, const std::string& text, MapColour colour, bool halo) {
    if (m_pictures != nullptr && halo) {
        const QPixmap& picture = LabelPicture(text, colour);
        const QSizeF size = picture.deviceIndependentSize();
        m_painter.drawPixmap(ToQPoint(at) - QPointF(size.width() / 2.0, size.height() / 2.0),
                             picture);
        return;
    }
    DrawText(m_painter, ToQPoint(at), FromAnsi(text), ToQColor(colour), halo);
}

void QtMapDrawing::ClipToDisc(const PixelCircle& disc) {
    QPainterPath path;
    path.addEllipse(ToQPoint(disc.centre), disc.radius, disc.radius);
    m_painter.setClipPath(path);
}

void QtMapDrawing::Unclip() {
    m_painter.setClipping(false);
}

}  // namespace tolvane
