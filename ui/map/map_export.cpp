// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/map/map_export.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>

#include "map/map_frame.h"
#include "resources/dialog_template.h"

namespace tolvane {

namespace {

// The title of the files' metadata and of the title block: the map
// window's caption.
const char* MapDocumentTitle() {
    return MapDialogTemplate().caption;
}
// A PDF's page is the picture: one point to a pixel.
constexpr int kPointsPerInch = 72;
// The printed map is laid out as on a screen of this resolution.
constexpr double kScreenDotsPerInch = 96.0;

void PaintMapOn(QPainter& painter, const MapScene& scene, const MapLayersShown& shown) {
    QtMapDrawing drawing(painter);
    DrawMap(drawing, scene, shown);
}

}  // namespace

bool WriteMapFile(const QString& fileName, const MapScene& scene, const MapLayersShown& shown,
                  int pixels) {
    const std::optional<MapFileFormat> format = MapFileFormatOf(fileName.toStdString());
    if (!format) {
        return false;
    }
    pixels = std::clamp(pixels, kSmallestMapImagePixels, kLargestMapImagePixels);
    const MapScene sized = SceneForSquare(scene, pixels);
    switch (*format) {
        case MapFileFormat::kPng: {
            QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            PaintMapOn(painter, sized, shown);
            painter.end();
            return image.save(fileName, "PNG");
        }
        case MapFileFormat::kSvg: {
            QSvgGenerator svg;
            svg.setFileName(fileName);
            svg.setSize(QSize(pixels, pixels));
            svg.setViewBox(QRect(0, 0, pixels, pixels));
            svg.setTitle(QString::fromLatin1(MapDocumentTitle()));
            QPainter painter;
            if (!painter.begin(&svg)) {
                return false;
            }
            PaintMapOn(painter, sized, shown);
            return painter.end();
        }
        case MapFileFormat::kPdf: {
            QPdfWriter pdf(fileName);
            pdf.setTitle(QString::fromLatin1(MapDocumentTitle()));
            pdf.setResolution(kPointsPerInch);
            pdf.setPageSize(QPageSize(QSizeF(pixels, pixels), QPageSize::Point));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter;
            if (!painter.begin(&pdf)) {
                return false;
            }
            PaintMapOn(painter, sized, shown);
            return painter.end();
        }
    }
    return false;
}

bool PrintMap(QPrinter& printer, const MapScene& scene, const MapLayersShown& shown,
              const MapTitle& title) {
    printer.setDocName(QString::fromLatin1(MapDocumentTitle()));  // as the print queue names it
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF area(0.0, 0.0, page.width(), page.height());

    // The title block: the map's name, then the centre, then the date.
    QFont heading = painter.font();
    heading.setPointSizeF(heading.pointSizeF() * 1.6);
    heading.setBold(true);
    const QFont body = painter.font();
    const QString centre =
        (title.name.isEmpty() ? QString() : title.name + QStringLiteral(" \u2014 ")) + title.grid +
        QStringLiteral("  (") + title.position + QStringLiteral(")");
    const QFontMetricsF headingMetrics(heading, &printer);
    const QFontMetricsF bodyMetrics(body, &printer);
    double y = 0.0;
    painter.setFont(heading);
    painter.drawText(QRectF(0.0, y, area.width(), headingMetrics.height()), Qt::AlignLeft,
                     QString::fromLatin1(MapDocumentTitle()));
    y += headingMetrics.height() * 1.2;
    painter.setFont(body);
    painter.drawText(QRectF(0.0, y, area.width(), bodyMetrics.height()), Qt::AlignLeft, centre);
    y += bodyMetrics.height();
    painter.drawText(QRectF(0.0, y, area.width(), bodyMetrics.height()), Qt::AlignLeft, title.date);
    y += bodyMetrics.height() * 1.5;

    // The map, square, in what is left of the page: drawn as on a screen of
    // kScreenDotsPerInch and scaled up, so that its lines and labels keep
    // the sizes they have on screen.
    const double side = std::min(area.width(), area.height() - y);
    const double scale = printer.resolution() / kScreenDotsPerInch;
    const MapScene sized = SceneForSquare(scene, side / scale);
    painter.translate((area.width() - side) / 2.0, y);
    painter.scale(scale, scale);
    QFont screenFont = body;
    screenFont.setPixelSize(qRound(body.pointSizeF() * kScreenDotsPerInch / kPointsPerInch));
    painter.setFont(screenFont);
    PaintMapOn(painter, sized, shown);
    return painter.end();
}

}  // namespace tolvane
