// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_probe.h"

#include <gtest/gtest.h>

#include <string>

#include "geodesy/grid_square.h"
#include "map/map_frame.h"

using namespace tolvane;

namespace {

// Checks that a point on the map leads back to the place it shows: the middle of a grid is
// projected, and ProbeMap has to name the same grid and give its bearing and distance from the
// centre. MapFrame adds the step between kilometres and pixels, so a pointer's position goes
// through ToMap and then to ProbeMap. Map points have y growing upwards from the centre, pixels
// have it growing downwards from the top left corner. A point beyond the rim shows no place, and
// the probe is then empty.
const LatLon kCentres[] = {{41.729, 72.708}, {-33.9, -151.2}, {90.0, 0.0}, {0.0, 179.9}};

TEST(MapProbe, GivesBackTheGridUnderThePointer) {
    // Corners and middles of the world, and neighbouring squares and
    // subsquares where a slip of the inverse would show.
    const char* grids[] = {"AA00aa", "RR99xx", "AR09ax", "RA90xa", "JJ00aa", "II99xx",
                           "FN31pr", "FN31ps", "FN31qr", "FN32pr", "JN58td", "QF56od",
                           "BL11bh", "KP20le", "PM95vq", "GG66mm"};
    for (const LatLon& centre : kCentres) {
        const MapProjection projection(centre);
        for (const char* text : grids) {
            std::string grid = text;
            ASSERT_TRUE(ValidateGrid(grid));
            const std::optional<MapProbe> probe =
                ProbeMap(projection, projection.Forward(GridToLatLon(grid)));
            ASSERT_TRUE(probe.has_value()) << grid;
            EXPECT_EQ(probe->grid, grid) << "from " << centre.lat << " " << centre.lon;
        }
        // Every field, at the middle of one of its squares.
        for (char lon = 'A'; lon <= 'R'; ++lon) {
            for (char lat = 'A'; lat <= 'R'; ++lat) {
                // Letters and digits go longitude first: F and N make FN54ll. With 18 letters each
                // way, that is 324 grids from every centre.
                std::string grid{lon, lat, '5', '4', 'l', 'l'};
                const std::optional<MapProbe> probe =
                    ProbeMap(projection, projection.Forward(GridToLatLon(grid)));
                ASSERT_TRUE(probe.has_value());
                EXPECT_EQ(probe->grid, grid);
            }
        }
    }
}

TEST(MapProbe, GivesTheBearingAndDistanceFromTheCentre) {
    const MapProjection projection(GridToLatLon("FN31pr"));
    const std::optional<MapProbe> here = ProbeMap(projection, {0.0, 0.0});
    ASSERT_TRUE(here.has_value());
    EXPECT_EQ(here->grid, "FN31pr");
    // Compared exactly, as the centre has to give zero and not a rounding residue. The bearing is
    // left out, because no direction is defined there.
    EXPECT_EQ(here->fromCentre.km, 0.0);

    const LatLon munich = GridToLatLon("JN58td");
    const std::optional<MapProbe> there = ProbeMap(projection, projection.Forward(munich));
    ASSERT_TRUE(there.has_value());
    EXPECT_NEAR(there->fromCentre.km, 6353.28, 0.01);  // Thomas gives 6353.28 km, 52.37 deg
    EXPECT_NEAR(there->fromCentre.bearing, 52.37, 0.01);
    // A billionth of a degree is about a tenth of a millimetre on the ground.
    EXPECT_NEAR(there->position.lat, munich.lat, 1e-9);
    EXPECT_NEAR(there->position.lon, munich.lon, 1e-9);

    EXPECT_FALSE(ProbeMap(projection, {0.0, -projection.RimKm() - 1.0}).has_value());
}

TEST(MapFrame, PixelsAndKilometresMeetAtTheCentreAndTheRim) {
    const MapProjection projection(GridToLatLon("FN31pr"));
    const double rim = projection.RimKm();
    // The disc's radius is half of 600, and its centre is at (400, 300), so the eastern rim falls
    // at x = 400 + 300 = 700.
    const MapFrame frame(800.0, 600.0, rim);
    // The world's disk touches the shorter side; the centre is the middle.
    EXPECT_NEAR(frame.ToPixels({0.0, rim}).y, 0.0, 1e-9);
    EXPECT_NEAR(frame.ToPixels({0.0, -rim}).y, 600.0, 1e-9);
    EXPECT_NEAR(frame.ToPixels({rim, 0.0}).x, 700.0, 1e-9);
    const MapPoint back = frame.ToMap(frame.ToPixels({1234.0, -567.0}));
    EXPECT_NEAR(back.x, 1234.0, 1e-9);
    EXPECT_NEAR(back.y, -567.0, 1e-9);
    EXPECT_EQ(frame.Detail(), WorldDetail::kCoarse);

    const MapFrame zoomed = frame.Zoomed(4.0);
    // Zoomed four times, the radius is 1200 pixels, and a quarter of it is just the 300 from the
    // middle to the top edge.
    EXPECT_NEAR(zoomed.ToPixels({0.0, rim / 4.0}).y, 0.0, 1e-9);
    EXPECT_EQ(zoomed.Detail(), WorldDetail::kMedium);
    // Half the diagonal of 800 by 600 is 500 pixels, so the view reaches as far as the corners.
    EXPECT_NEAR(zoomed.ViewKm(), 500.0 * zoomed.KmPerPixel(), 1e-9);
    // A zoom out of range is brought to the nearest limit, not refused.
    EXPECT_EQ(frame.Zoomed(1000.0).Zoom(), kMaxMapZoom);
    EXPECT_EQ(frame.Zoomed(0.1).Zoom(), kMinMapZoom);
    // Detail follows the scale and not the zoom alone: at zoom 1, this disc is 2.5 times as wide
    // as the first one.
    EXPECT_EQ(MapFrame(1500.0, 1500.0, rim).Detail(), WorldDetail::kMedium);
}

TEST(MapFrame, ThePixelUnderThePointerNamesItsGrid) {
    const MapProjection projection(GridToLatLon("FN31pr"));
    // At zoom 2 the radius is 1000 pixels and one pixel spans about 20 km, more than a subsquare.
    // The grids come back right because ToPixels keeps fractions of a pixel.
    const MapFrame frame(1000.0, 1000.0, projection.RimKm(), 2.0);
    for (const char* grid : {"FN31pr", "JN58td", "FN42ll", "EM12kx"}) {
        const PixelPoint pixel = frame.ToPixels(projection.Forward(GridToLatLon(grid)));
        const std::optional<MapProbe> probe = ProbeMap(projection, frame.ToMap(pixel));
        ASSERT_TRUE(probe.has_value());
        EXPECT_EQ(probe->grid, grid);
    }
    // A corner of the screen lies beyond the rim at zoom 1.
    EXPECT_FALSE(
        ProbeMap(projection, MapFrame(1000.0, 1000.0, projection.RimKm()).ToMap({0.0, 0.0}))
            .has_value());
}

}  // namespace
