// SPDX-License-Identifier: GPL-3.0-or-later
#include "geodesy/long_path.h"

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "geodesy/clarke1866.h"
#include "geodesy/path_calc.h"

using namespace tolvane;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

struct Pair {
    LatLon from;
    LatLon to;
};

double Wrapped(double degrees) {
    return std::remainder(degrees, 360.0);
}

// The direct problem from the near end along the long path's bearing and
// length: it must end on the far end, once round the earth, and arrive in
// the direction opposite the reverse bearing. Pole ends are left out of the
// last check: there azimuths count from the meridian of the given longitude.
void ExpectPassesThrough(const Pair& pair, const PathResult& path) {
    const GeographicLib::Geodesic& clarke = Clarke1866Geodesic();
    double lat = 0.0;
    double lon = 0.0;
    double arrival = 0.0;
    const double arc = clarke.Direct(pair.from.lat, -pair.from.lon, path.bearing, path.km * 1000.0,
                                     lat, lon, arrival);
    double missMetres = 0.0;
    double unused = 0.0;
    clarke.Inverse(lat, lon, pair.to.lat, -pair.to.lon, missMetres, unused, unused);
    SCOPED_TRACE(testing::Message() << pair.from.lat << "," << pair.from.lon << " to "
                                    << pair.to.lat << "," << pair.to.lon);
    EXPECT_LE(missMetres, kLongPathToleranceMetres);
    EXPECT_GT(arc, 180.0);
    EXPECT_LE(arc, 360.0);
    EXPECT_NEAR(path.miles, path.km / kKmPerStatuteMile, 1e-9);
    if (std::fabs(pair.to.lat) < 90.0) {
        EXPECT_NEAR(Wrapped(arrival + 180.0 - path.reverse), 0.0, 1e-7);
    }
}

// The short path's length by GeographicLib itself, for checks finer than
// Thomas's formulas.
double ExactKm(LatLon from, LatLon to) {
    double metres = 0.0;
    Clarke1866Geodesic().Inverse(from.lat, -from.lon, to.lat, -to.lon, metres);
    return metres / 1000.0;
}

// Pairs of every kind the solver treats apart: anywhere, close together,
// nearly opposite, near the equator (where the zones are widest), on one
// parallel, and near a pole. Longitudes west positive.
std::vector<Pair> SamplePairs(std::size_t perKind) {
    std::mt19937_64 engine(1866);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_real_distribution<double> lon(-180.0, 180.0);
    const auto anyLat = [&] { return std::asin(unit(engine)) / kDeg; };
    // Offsets of 1 km to 3000 km, even on a logarithmic scale, in degrees.
    const auto offset = [&] { return std::pow(10.0, 1.5 * (unit(engine) + 1.0)) / 111.0; };
    const auto clampLat = [](double lat) { return std::clamp(lat, -90.0, 90.0); };
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < perKind; ++i) {
        const LatLon a{anyLat(), lon(engine)};
        pairs.push_back({a, {anyLat(), lon(engine)}});
        const double spread = std::max(0.05, std::cos(a.lat * kDeg));
        pairs.push_back({a,
                         {clampLat(a.lat + offset() * unit(engine)),
                          a.lon + offset() * unit(engine) / spread}});
        pairs.push_back({a,
                         {clampLat(-a.lat + offset() * unit(engine)),
                          a.lon + 180.0 + offset() * unit(engine) / spread}});
        const LatLon e{0.5 * unit(engine), lon(engine)};
        pairs.push_back({e, {0.5 * unit(engine), e.lon + 5.0 * unit(engine)}});
        pairs.push_back({e, {0.5 * unit(engine), e.lon + 180.0 + 5.0 * unit(engine)}});
        pairs.push_back({a, {a.lat, a.lon + 5.0 * unit(engine)}});
        pairs.push_back(
            {{90.0 - offset() * std::fabs(unit(engine)), lon(engine)}, {anyLat(), lon(engine)}});
    }
    return pairs;
}

TEST(LongPath, PassesThroughTheFarEndOnceRoundForEveryKindOfPair) {
    std::size_t found = 0;
    const std::vector<Pair> pairs = SamplePairs(1000);
    for (const Pair& pair : pairs) {
        const LongPath longPath = SolveLongPath(pair.from, pair.to);
        ASSERT_TRUE(longPath.path || longPath.why != NoLongPath::kNotFound)
            << pair.from.lat << "," << pair.from.lon << " to " << pair.to.lat << "," << pair.to.lon;
        if (!longPath.path) {
            continue;
        }
        ++found;
        ExpectPassesThrough(pair, *longPath.path);
        // Never shorter than the short path.
        EXPECT_GE(longPath.path->km, SolvePath(pair.from, pair.to)->km);
    }
    // Most pairs have one; only the two small zones have none.
    EXPECT_GT(found, pairs.size() * 2 / 3);
}

TEST(LongPath, IsTheSamePathBothWays) {
    for (const Pair& pair : SamplePairs(60)) {
        const LongPath there = SolveLongPath(pair.from, pair.to);
        const LongPath back = SolveLongPath(pair.to, pair.from);
        // The zones are measured about the near end, so near their edges
        // one way may have a path the other has not. Close to a pole a
        // bearing turns with the least step aside: the half millimetre a
        // path may pass beside its end is 3e-5 degrees a kilometre from it.
        const double nearPole = 89.9;
        if (!there.path || !back.path || std::fabs(pair.to.lat) > nearPole ||
            std::fabs(pair.from.lat) > nearPole) {
            continue;
        }
        // Each passes within a millimetre of its far end.
        EXPECT_NEAR(back.path->km, there.path->km, 2e-6);
        EXPECT_NEAR(Wrapped(back.path->bearing - there.path->reverse), 0.0, 1e-6);
        EXPECT_NEAR(Wrapped(back.path->reverse - there.path->bearing), 0.0, 1e-6);
    }
}

TEST(LongPath, FollowsTheClosedGeodesics) {
    // The equator and the meridians close on themselves: the long path is
    // the rest of the circle, leaving exactly opposite the short path.
    constexpr double kEquatorKm = 2.0 * std::numbers::pi * kClarke1866SemiMajorMetres / 1000.0;
    const double meridianKm = 2.0 * ClarkeHalfMeridianKm();
    const struct {
        LatLon from;
        LatLon to;
        double circleKm;
        double bearing;
        double reverse;
    } cases[] = {
        {{0.0, 0.0}, {0.0, -10.0}, kEquatorKm, 270.0, 90.0},  // 10 degrees east
        {{0.0, 100.0}, {0.0, 130.0}, kEquatorKm, 90.0, 270.0},
        {{40.0, 10.0}, {50.0, 10.0}, meridianKm, 180.0, 0.0},
        {{-20.0, -75.0}, {-60.0, -75.0}, meridianKm, 0.0, 180.0},
    };
    for (const auto& c : cases) {
        const LongPath longPath = SolveLongPath(c.from, c.to);
        ASSERT_TRUE(longPath.path);
        EXPECT_NEAR(longPath.path->km, c.circleKm - ExactKm(c.from, c.to), 1e-6);
        EXPECT_NEAR(Wrapped(longPath.path->bearing - c.bearing), 0.0, 1e-8);
        EXPECT_NEAR(Wrapped(longPath.path->reverse - c.reverse), 0.0, 1e-8);
    }
}

TEST(LongPath, FromAPoleRunsOverTheOtherPole) {
    const LatLon pole{90.0, 0.0};
    const LatLon far{40.0, 10.0};
    const LongPath longPath = SolveLongPath(pole, far);
    ASSERT_TRUE(longPath.path);
    EXPECT_NEAR(longPath.path->km, 2.0 * ClarkeHalfMeridianKm() - ExactKm(pole, far), 1e-6);
    // Arriving at the far end from the south: the way back is south.
    EXPECT_NEAR(longPath.path->reverse, 180.0, 1e-8);
}

TEST(LongPath, NoneWhereThereIsNoSingleLongPath) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        LatLon from;
        LatLon to;
        NoLongPath why;
    } cases[] = {
        {{41.7, 72.7}, {41.7, 72.7}, NoLongPath::kCoinciding},
        {{41.7, 72.7}, {41.7, -287.3}, NoLongPath::kCoinciding},  // the same meridian
        {{90.0, 0.0}, {90.0, 50.0}, NoLongPath::kCoinciding},     // one pole
        {{30.0, 10.0}, {-30.0, -170.0}, NoLongPath::kOpposite},
        {{0.0, 0.0}, {0.0, 180.0}, NoLongPath::kOpposite},
        // 11 km beside the point opposite, 111 km beside the near end on the
        // equator: within the zones.
        {{30.0, 10.0}, {-30.1, -170.0}, NoLongPath::kNearlyOpposite},
        {{0.0, 0.0}, {0.0, -1.0}, NoLongPath::kTooClose},
        {{41.7, 72.7}, {41.71, 72.71}, NoLongPath::kTooClose},
        {{nan, 0.0}, {10.0, 10.0}, NoLongPath::kNotPositions},
        {{91.0, 0.0}, {10.0, 10.0}, NoLongPath::kNotPositions},
    };
    for (const auto& c : cases) {
        const LongPath longPath = SolveLongPath(c.from, c.to);
        SCOPED_TRACE(DescribeNoLongPath(c.why));
        EXPECT_FALSE(longPath.path);
        EXPECT_EQ(longPath.why, c.why);
    }
}

TEST(LongPath, ExistsJustOutsideTheZones) {
    // 167 km beside the near end on the equator, 2000 km beside the point
    // opposite, and 60 km beside a near end at 60 degrees, where the zone is
    // a quarter of the equator's.
    const Pair pairs[] = {
        {{0.0, 0.0}, {0.0, -1.5}},
        {{30.0, 10.0}, {-48.0, -170.0}},
        {{60.0, 10.0}, {60.0, 8.9}},
    };
    for (const Pair& pair : pairs) {
        const LongPath longPath = SolveLongPath(pair.from, pair.to);
        ASSERT_TRUE(longPath.path) << DescribeNoLongPath(longPath.why);
        ExpectPassesThrough(pair, *longPath.path);
    }
}

}  // namespace
