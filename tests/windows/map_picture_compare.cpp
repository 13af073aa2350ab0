// SPDX-License-Identifier: GPL-3.0-or-later
// Compares the map tolvane.exe --map-image drew on Windows with the one the
// Linux program drew of the same saved locations: at points of the world
// projected by GeographicLib's own azimuthal equidistant projection (not the
// program's), each picture must show land where the other shows land and
// sea where it shows sea, at nine points in ten or more. Points where the
// Linux picture shows neither (a line, a label, anti-aliasing) are left out.
//
//   map_picture_compare LINUX.png WINDOWS.png LATITUDE LONGITUDE_WEST
//
// Prints the agreement; exits 0 when it is enough, 1 when not, 2 on a bad
// command line or picture.
#include <GeographicLib/AzimuthalEquidistant.hpp>
#include <GeographicLib/Geodesic.hpp>

#include <QColor>
#include <QImage>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "geodesy/clarke1866.h"

namespace {

// What counts as agreement enough, and as a sample large enough.
constexpr double kLeastAgreement = 0.9;
constexpr int kLeastPoints = 300;
// At most one point in this many may show a line or a label on Windows
// alone.
constexpr int kMostLinesPerPoint = 4;
constexpr double kStepDegrees = 4.0;
// How far a pixel may be from the flat land or sea colours (with or without
// the night side over them) and still be taken as land or sea.
constexpr int kFlatColourDistance = 40;

enum class Ground { kLand, kSea, kNeither };

int Distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

QColor Blend(QColor under, QColor over, double alpha) {
    return QColor(static_cast<int>(under.red() * (1 - alpha) + over.red() * alpha),
                  static_cast<int>(under.green() * (1 - alpha) + over.green() * alpha),
                  static_cast<int>(under.blue() * (1 - alpha) + over.blue() * alpha));
}

Ground GroundAt(const QImage& image, int x, int y) {
    static const QColor land(0xee, 0xe3, 0xbd);
    static const QColor sea(0xa9, 0xcc, 0xe8);
    static const QColor night(0x10, 0x18, 0x40);
    static const double nightAlpha = 0x48 / 255.0;
    const QColor pixel = image.pixelColor(x, y);
    const int toLand =
        std::min(Distance(pixel, land), Distance(pixel, Blend(land, night, nightAlpha)));
    const int toSea =
        std::min(Distance(pixel, sea), Distance(pixel, Blend(sea, night, nightAlpha)));
    if (std::min(toLand, toSea) > kFlatColourDistance) {
        return Ground::kNeither;
    }
    return toLand < toSea ? Ground::kLand : Ground::kSea;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s LINUX.png WINDOWS.png LATITUDE LONGITUDE_WEST\n", argv[0]);
        return 2;
    }
    const QImage onLinux(QString::fromLocal8Bit(argv[1]));
    const QImage onWindows(QString::fromLocal8Bit(argv[2]));
    if (onLinux.isNull() || onWindows.isNull() || onLinux.size() != onWindows.size() ||
        onLinux.width() != onLinux.height()) {
        std::fprintf(stderr, "map_picture_compare: two square pictures of one size expected\n");
        return 2;
    }
    const double latitude = std::atof(argv[3]);
    const double longitudeEast = -std::atof(argv[4]);

    const GeographicLib::Geodesic clarke(tolvane::kClarke1866SemiMajorMetres,
                                         tolvane::kClarke1866Flattening);
    const GeographicLib::AzimuthalEquidistant projection(clarke);
    // The whole world's disk touches the picture's sides: its radius is the
    // distance from the centre to the antipode, half a meridian.
    double halfMeridian = 0.0;
    clarke.Inverse(90.0, 0.0, -90.0, 0.0, halfMeridian);
    const double side = onLinux.width();
    const double metresPerPixel = halfMeridian / (side / 2.0);

    int compared = 0;
    int agreed = 0;
    int linesOnWindows = 0;  // points where only the Windows picture shows neither
    for (double lat = -88.0; lat <= 88.0; lat += kStepDegrees) {
        for (double lon = -180.0; lon < 180.0; lon += kStepDegrees) {
            double x = 0.0;
            double y = 0.0;
            double azimuth = 0.0;
            double scale = 0.0;
            projection.Forward(latitude, longitudeEast, lat, lon, x, y, azimuth, scale);
            // Well inside the rim: near it the map squeezes the world thin.
            if (std::hypot(x, y) > 0.9 * halfMeridian) {
                continue;
            }
            const int px = static_cast<int>(std::floor(side / 2.0 + x / metresPerPixel));
            const int py = static_cast<int>(std::floor(side / 2.0 - y / metresPerPixel));
            const Ground linuxGround = GroundAt(onLinux, px, py);
            if (linuxGround == Ground::kNeither) {
                continue;
            }
            const Ground windowsGround = GroundAt(onWindows, px, py);
            if (windowsGround == Ground::kNeither) {
                ++linesOnWindows;
                continue;
            }
            ++compared;
            agreed += windowsGround == linuxGround ? 1 : 0;
        }
    }
    const double agreement = compared > 0 ? static_cast<double>(agreed) / compared : 0.0;
    std::printf(
        "land and sea agree at %d of %d points (%.1f%%); %d more show a line or a "
        "label on Windows alone\n",
        agreed, compared, 100.0 * agreement, linesOnWindows);
    // Lines and labels fall a pixel apart on the two systems; a picture
    // with far more of them than of land and sea is no map at all.
    return compared >= kLeastPoints && linesOnWindows * kMostLinesPerPoint <= compared &&
                   agreement >= kLeastAgreement
               ? 0
               : 1;
}
