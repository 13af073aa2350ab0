// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_projection.h"

#include <gtest/gtest.h>
#include <GeographicLib/AzimuthalEquidistant.hpp>

#include <cmath>
#include <numbers>
#include <random>

#include "geodesy/clarke1866.h"
#include "geodesy/path_calc.h"

using namespace tolvane;

namespace {

// Centres that try the projection's corners: home, both poles, the equator
// on either side of the 180th meridian, the far south-east.
const LatLon kCentres[] = {
    {41.729, 72.708},  // FN31pr, West Hartford
    {90.0, 0.0},      {-90.0, 45.0}, {0.0, 179.9}, {0.0, -179.9}, {-33.9, -151.2},  // Sydney
    {51.5, 0.1},
};

TEST(MapProjection, AgreesWithGeographicLibForwardAndReverse) {
    // The reference is built on the same geodesic as the tests below use, so both sides measure on
    // the same ellipsoid.
    const GeographicLib::AzimuthalEquidistant reference(Clarke1866Geodesic());
    // A fixed seed gives the same positions on each run, so a failure can be repeated.
    std::mt19937 random(17);
    std::uniform_real_distribution<double> latitude(-90.0, 90.0);
    std::uniform_real_distribution<double> longitude(-180.0, 180.0);
    for (const LatLon& centre : kCentres) {
        const MapProjection projection(centre);
        for (int i = 0; i < 200; ++i) {
            const LatLon position{latitude(random), longitude(random)};
            double x = 0.0, y = 0.0;
            // GeographicLib takes longitudes positive to the east and gives metres: the first
            // centre's 72.708 goes in as -72.708, and x and y are divided by 1000 before they are
            // compared.
            reference.Forward(centre.lat, -centre.lon, position.lat, -position.lon, x, y);
            const MapPoint point = projection.Forward(position);
            // In kilometres, 1e-9 is a thousandth of a millimetre.
            ASSERT_NEAR(point.x, x / 1000.0, 1e-9) << centre.lat << " " << position.lat;
            ASSERT_NEAR(point.y, y / 1000.0, 1e-9);

            double lat = 0.0, lonEast = 0.0;
            reference.Reverse(centre.lat, -centre.lon, x, y, lat, lonEast);
            const std::optional<LatLon> back = projection.Reverse(point);
            ASSERT_TRUE(back.has_value());
            EXPECT_NEAR(back->lat, lat, 1e-9);
            // One longitude counts west and the other east, so the same place gives a sum of zero.
            // At the 180th meridian it may be 180 + 180 = 360, which the remainder also brings to
            // zero.
            EXPECT_NEAR(std::remainder(back->lon + lonEast, 360.0), 0.0, 1e-9);
        }
    }
}

TEST(MapProjection, EastIsRightAndNorthIsUp) {
    const MapProjection projection({0.0, 0.0});
    const MapPoint east = projection.Forward({0.0, -10.0});  // 10 degrees EAST
    // Ten degrees along the equator: a radius of 6378.2 km times pi / 18.
    EXPECT_NEAR(east.x, 1113.2, 0.1);
    EXPECT_NEAR(east.y, 0.0, 1e-9);
    const MapPoint north = projection.Forward({10.0, 0.0});
    EXPECT_NEAR(north.x, 0.0, 1e-9);
    EXPECT_GT(north.y, 1100.0);
}

TEST(MapProjection, PointsFiveThousandKmAwayLieOnTheFiveThousandKmRing) {
    for (const LatLon& centre : kCentres) {
        const MapProjection projection(centre);
        for (double bearing = 0.0; bearing < 360.0; bearing += 15.0) {
            double lat = 0.0, lonEast = 0.0;
            // Five million metres along the geodesic in each of 24 directions. Points found this
            // way do not depend on the projection being tested.
            Clarke1866Geodesic().Direct(centre.lat, -centre.lon, bearing, 5.0e6, lat, lonEast);
            const MapPolar polar = projection.ForwardPolar({lat, -lonEast});
            EXPECT_NEAR(polar.km, 5000.0, 1e-6);
            // From a pole every direction is a meridian's, named by its
            // longitude: only the distance can be checked there.
            if (std::fabs(centre.lat) < 90.0) {
                EXPECT_NEAR(std::remainder(polar.bearing - bearing, 360.0), 0.0, 1e-9)
                    << centre.lat << " " << bearing;
                const MapPoint point = projection.Forward({lat, -lonEast});
                // With x given first, atan2 measures clockwise from north, as a bearing does: a
                // point due east gives 90. Its results run from -180 to 180, so the expected
                // bearing is folded the same way, 270 to -90.
                EXPECT_NEAR(std::atan2(point.x, point.y) * 180.0 / std::numbers::pi,
                            std::remainder(bearing, 360.0), 1e-9);
            }
        }
    }
}

TEST(MapProjection, TheAntipodeLiesOnTheRim) {
    for (const LatLon& centre : kCentres) {
        const MapProjection projection(centre);
        // The way to the antipode over a pole is half a meridian ellipse, whatever the centre's
        // latitude, so all the centres share one rim.
        EXPECT_NEAR(projection.RimKm(), ClarkeHalfMeridianKm(), 1e-6);
        // The longitude is not brought back into range: the first centre gives 252.708, and
        // ForwardPolar has to accept it.
        const LatLon antipode{-centre.lat, centre.lon + 180.0};
        EXPECT_NEAR(projection.ForwardPolar(antipode).km, projection.RimKm(), 1e-6);
        // Close to the antipode on every side, the map is within that
        // distance of the rim, and never beyond it.
        for (double bearing = 0.0; bearing < 360.0; bearing += 45.0) {
            double lat = 0.0, lonEast = 0.0;
            Clarke1866Geodesic().Direct(antipode.lat, -antipode.lon, bearing, 1000.0, lat, lonEast);
            const double km = projection.ForwardPolar({lat, -lonEast}).km;
            EXPECT_LE(km, projection.RimKm() + 1e-9);
            // A place 1 km from the antipode can be at most 1 km nearer to the centre than the
            // antipode is; the rest is for rounding.
            EXPECT_GE(km, projection.RimKm() - 1.0 - 1e-9);
        }
        // One metre beyond the rim is already no place on earth.
        EXPECT_FALSE(projection.Reverse({0.0, projection.RimKm() + 0.001}).has_value());
        // NaN compares false with everything, so a plain test for "greater than the rim" would let
        // it through.
        EXPECT_FALSE(projection.Reverse({NAN, 0.0}).has_value());
    }
}

}  // namespace
