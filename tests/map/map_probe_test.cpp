// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_probe.h"

#include <gtest/gtest.h>

#include <string>

#include "geodesy/grid_square.h"

using namespace tolvane;

namespace {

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
    EXPECT_EQ(here->fromCentre.km, 0.0);

    const LatLon munich = GridToLatLon("JN58td");
    const std::optional<MapProbe> there = ProbeMap(projection, projection.Forward(munich));
    ASSERT_TRUE(there.has_value());
    EXPECT_NEAR(there->fromCentre.km, 6353.28, 0.01);  // Thomas gives 6353.28 km, 52.37 deg
    EXPECT_NEAR(there->fromCentre.bearing, 52.37, 0.01);
    EXPECT_NEAR(there->position.lat, munich.lat, 1e-9);
    EXPECT_NEAR(there->position.lon, munich.lon, 1e-9);

    EXPECT_FALSE(ProbeMap(projection, {0.0, -projection.rimKm() - 1.0}).has_value());
}

}  // namespace
