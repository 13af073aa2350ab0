// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/night_side.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <random>

#include "map/map_curves.h"
#include "map/map_projection.h"

using namespace tolvane;
using namespace std::chrono;

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

system_clock::time_point Utc(year_month_day day, int hours, int minutes) {
    return sys_days{day} + std::chrono::hours{hours} + std::chrono::minutes{minutes};
}

// Greenwich mean sidereal time, degrees (IAU 1982; Meeus, Astronomical
// Algorithms, 12.4): the right ascension on the Greenwich meridian.
double GreenwichSiderealDegrees(system_clock::time_point utc) {
    const double days =
        duration<double>(utc - sys_days{2000y / January / 1} - 12h).count() / 86400.0;
    const double t = days / 36525.0;
    return 280.46061837 + 360.98564736629 * days + 0.000387933 * t * t - t * t * t / 38710000.0;
}

double AngleApart(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

TEST(SubsolarPoint, MatchesPublishedPositionsWithinATenthOfADegree) {
    // At the equinoxes and solstices of 2024 (USNO's instants) the sun
    // stands at right ascension 0, 90 and 270 degrees, over the equator and
    // the tropics (23.44 degrees); it is overhead where that right ascension
    // crosses the meridian. The last row is USNO's almanac (MICA) for
    // 2016-10-26 21:00 UT: declination -12.807, equation of time 16.123 min.
    const struct {
        system_clock::time_point utc;
        double lat;
        double lonEast;
    } cases[] = {
        {Utc(2024y / March / 20, 3, 6), 0.0,
         0.0 - GreenwichSiderealDegrees(Utc(2024y / March / 20, 3, 6))},
        {Utc(2024y / June / 20, 20, 51), 23.44,
         90.0 - GreenwichSiderealDegrees(Utc(2024y / June / 20, 20, 51))},
        {Utc(2024y / December / 21, 9, 20), -23.44,
         270.0 - GreenwichSiderealDegrees(Utc(2024y / December / 21, 9, 20))},
        {Utc(2016y / October / 26, 21, 0), -12.807, -15.0 * (21.0 - 12.0 + 16.123 / 60.0)},
    };
    for (const auto& c : cases) {
        const LatLon sun = SubsolarPoint(c.utc);
        EXPECT_NEAR(sun.lat, c.lat, 0.1);
        EXPECT_LT(AngleApart(-sun.lon, c.lonEast), 0.1) << sun.lon << " " << c.lonEast;
        EXPECT_TRUE(sun.lon > -180.0 && sun.lon <= 180.0);
    }
}

// The sun's height's sign at a position: positive by day.
double SunHeight(LatLon position, LatLon subsolar) {
    const auto normal = [](LatLon p) {
        return std::array<double, 3>{std::cos(p.lat * kDegree) * std::cos(p.lon * kDegree),
                                     std::cos(p.lat * kDegree) * std::sin(p.lon * kDegree),
                                     std::sin(p.lat * kDegree)};
    };
    const auto a = normal(position);
    const auto b = normal(subsolar);
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

TEST(NightSide, ShadesExactlyThePlacesWhereTheSunIsDown) {
    const LatLon centres[] = {{41.729, 72.708}, {-47.0, 76.0}, {90.0, 0.0}, {0.0, 0.0}};
    const system_clock::time_point moments[] = {Utc(2024y / March / 20, 3, 6),
                                                Utc(2024y / June / 20, 20, 51),
                                                Utc(2024y / December / 21, 9, 20)};
    std::mt19937 random(1866);
    std::uniform_real_distribution<double> z(-1.0, 1.0);
    std::uniform_real_distribution<double> longitude(-180.0, 180.0);
    for (const LatLon& centre : centres) {
        const MapProjection projection(centre);
        for (const system_clock::time_point moment : moments) {
            const LatLon sun = SubsolarPoint(moment);
            const MapFill night = NightSide(projection, sun, MapTolerance::Uniform(20.0));
            ASSERT_EQ(night.rings.size(), 1u);
            for (int i = 0; i < 300; ++i) {
                const LatLon position{std::asin(z(random)) / kDegree, longitude(random)};
                const double height = SunHeight(position, sun);
                const MapPoint point = projection.Forward(position);
                if (std::fabs(height) < 0.02 ||
                    std::hypot(point.x, point.y) > projection.RimKm() - 100.0) {
                    continue;  // too near the edge of the night or the rim to tell
                }
                EXPECT_EQ(FillContains(night, point, projection.RimKm()), height < 0.0)
                    << position.lat << " " << position.lon;
            }
        }
    }
}

}  // namespace
