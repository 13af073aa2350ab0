// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QSvgRenderer>

#include <algorithm>
#include <map>
#include <string>

#include "geodesy/grid_square.h"
#include "map/map_scene.h"
#include "tests/ui/gui_fixture.h"
#include "ui/map/map_export.h"

using namespace tolvane;

namespace {

class MapExportTest : public GuiTest {
protected:
    static MapScene Scene() {
        MapScene scene(GridToLatLon("FN31pr"));
        scene.SetPaths({{GridToLatLon("FN31pr"), GridToLatLon("JN58td"), std::nullopt, std::nullopt,
                         "JN58td", false}});
        return scene;
    }
    QString Path(const char* name) const {
        return QString::fromStdString((WorkingDirectory() / name).string());
    }
};

// A PDF read as far as its structure: the header, the end marker, and the
// cross-reference table where the trailer says it is.
bool PdfParses(const QByteArray& bytes) {
    if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF")) {
        return false;
    }
    const int startxref = bytes.lastIndexOf("startxref");
    if (startxref < 0) {
        return false;
    }
    bool ok = false;
    const qsizetype offset =
        bytes.mid(startxref + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    return ok && bytes.mid(offset, 4) == "xref" && bytes.count(" obj") > 3;
}

double ColourDistance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

TEST_F(MapExportTest, WritesPngSvgAndPdfThatOpen) {
    const MapScene scene = Scene();
    ASSERT_TRUE(WriteMapFile(Path("map.png"), scene, {}, 400));
    const QImage png(Path("map.png"));
    EXPECT_EQ(png.size(), QSize(400, 400));

    ASSERT_TRUE(WriteMapFile(Path("map.svg"), scene, {}, 400));
    const QSvgRenderer svg(Path("map.svg"));
    EXPECT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 400, 400));

    ASSERT_TRUE(WriteMapFile(Path("MAP.PDF"), scene, {}, 400));
    QFile pdf(Path("MAP.PDF"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(PdfParses(pdf.readAll()));
}

TEST_F(MapExportTest, RefusesOtherFormatsAndPlacesItCannotWrite) {
    const MapScene scene = Scene();
    EXPECT_FALSE(WriteMapFile(Path("map.jpg"), scene, {}, 400));
    EXPECT_FALSE(WriteMapFile(Path("map"), scene, {}, 400));
    EXPECT_FALSE(WriteMapFile(Path("no/such/folder/map.png"), scene, {}, 400));
    EXPECT_FALSE(WriteMapFile(Path("no/such/folder/map.svg"), scene, {}, 400));
    EXPECT_FALSE(WriteMapFile(Path("no/such/folder/map.pdf"), scene, {}, 400));
}

// Printed as to a printer that writes a file: one page under the map's name,
// and a printer that cannot start is told as a failure.
TEST_F(MapExportTest, PrintsOnePageUnderTheMapsNameOrSaysItCouldNot) {
    const MapTitle title{"Home", "FN31pr", "41.729 N, 72.708 W", "2026-12-17 10:19"};
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("printed.pdf"));
    ASSERT_TRUE(PrintMap(printer, Scene(), {}, title));
    EXPECT_EQ(printer.docName(), "Tolvane Map");
    QFile pdf(Path("printed.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(PdfParses(bytes));
    EXPECT_EQ(
        bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
        1);

    printer.setOutputFileName(Path("no/such/folder/printed.pdf"));
    EXPECT_FALSE(PrintMap(printer, Scene(), {}, title));
}

TEST_F(MapExportTest, TheWholeWorldTouchesTheEdgesWithLandAndSeaApart) {
    MapScene scene = Scene();
    ASSERT_TRUE(WriteMapFile(Path("map.png"), scene, {false, false}, 1000));
    const QImage image(Path("map.png"));
    ASSERT_EQ(image.size(), QSize(1000, 1000));
    // The rim touches the middle of each edge; the corners lie beyond it.
    const QColor corner = image.pixelColor(2, 2);
    for (const QPoint edge : {QPoint(500, 3), QPoint(500, 996), QPoint(3, 500), QPoint(996, 500)}) {
        EXPECT_GT(ColourDistance(image.pixelColor(edge), corner), 60)
            << edge.x() << "," << edge.y();
    }
    scene.SetFrame(MapFrame(1000.0, 1000.0, scene.Projection().RimKm()));
    // The commonest colour round the place: rings, spokes and borders are
    // thin lines that may cross it.
    const auto pixel = [&](LatLon position) {
        const PixelPoint p = scene.Frame().ToPixels(scene.Projection().Forward(position));
        std::map<QRgb, int> counts;
        for (int dx = -4; dx <= 4; ++dx) {
            for (int dy = -4; dy <= 4; ++dy) {
                ++counts[image.pixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy)];
            }
        }
        return QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->first);
    };
    const QColor land = pixel({40.0, 100.0});  // Kansas
    const QColor sea = pixel({35.0, 45.0});    // the North Atlantic
    EXPECT_GT(ColourDistance(land, sea), 100);
    EXPECT_LT(ColourDistance(land, pixel({60.0, -100.0})), 30);  // Siberia
    EXPECT_LT(ColourDistance(sea, pixel({0.0, 120.0})), 30);     // the Pacific
}

}  // namespace
