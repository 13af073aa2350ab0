// SPDX-License-Identifier: GPL-3.0-or-later
// Lines on the map: paths, the fields' edges, rings and spokes, and shapes
// through the antipode.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geodesy/clarke1866.h"
#include "geodesy/grid_square.h"
#include "map/field_overlay.h"
#include "map/map_curves.h"
#include "map/map_graticule.h"
#include "map/map_probe.h"
#include "map/map_projection.h"
#include "map/path_trace.h"

using namespace tolvane;

namespace {

// Checks the lines drawn on the map against answers found another way: the projected end point, a
// geodesic computed directly, or the grid that ProbeMap reads back from a point. The tracers
// return lists of polylines in kilometres from the centre, and a second piece means that the line
// was broken at the rim. The tests that trace share the tolerance below and build a projection
// about their own centre first. A closed shape goes one step further: its piece becomes a ring of
// a fill, and FillContains then tells which side is inside.
const MapTolerance kTolerance = MapTolerance::Uniform(20.0);

double Distance(MapPoint a, MapPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(PathTrace, AShortPathFromTheCentreIsAStraightLineToItsEnd) {
    const MapProjection projection(GridToLatLon("FN31pr"));
    for (const char* grid : {"JN58td", "QF56od", "FN31ps", "RR99xx"}) {
        const LatLon to = GridToLatLon(grid);
        const std::vector<MapPolyline> path =
            TraceShortPath(projection, projection.Centre(), to, kTolerance);
        ASSERT_EQ(path.size(), 1u) << grid;
        const MapPoint end = projection.Forward(to);
        EXPECT_LT(Distance(path.front().front(), {0.0, 0.0}), 1e-9);
        EXPECT_LT(Distance(path.front().back(), end), 1e-6) << grid;
        const double length = std::hypot(end.x, end.y);
        // The cross product of p and the end, divided by the end's distance, is how far p lies off
        // the straight line: 1e-6 km is a millimetre. No grid in the list is the centre's own, so
        // the length is never zero.
        for (const MapPoint& p : path.front()) {
            EXPECT_LT(std::fabs(p.x * end.y - p.y * end.x) / length, 1e-6);  // off the line
        }
    }
}

TEST(PathTrace, ALongPathRunsToTheRimAndComesBackFromTheOtherSide) {
    const MapProjection projection(GridToLatLon("FN31pr"));
    // The short path's bearing turned about, 232.37 degrees. The length is well over half way
    // round the earth, so the line has to leave the map and come back.
    const double bearing = 52.37 + 180.0;
    const double km = 33650.0;
    const std::vector<MapPolyline> path =
        TraceGeodesic(projection, projection.Centre(), bearing, km, kTolerance);
    ASSERT_GE(path.size(), 2u);
    // Out along the bearing, straight, to the rim.
    const MapPolyline& out = path.front();
    // The line starts at the centre, so its bearing on the map holds right up to the rim. The last
    // point may stop a little short of the rim, hence the 100 km allowed.
    const MapPolar outEnd = MapProjection::ToPolar(out.back());
    EXPECT_NEAR(outEnd.bearing, bearing, 1e-6);
    EXPECT_GT(outEnd.km, projection.RimKm() - 100.0);
    // In from the rim to where the geodesic ends.
    double lat = 0.0, lonEast = 0.0;
    // The geodesic counts longitude positive to the east and lengths in metres, LatLon counts it
    // positive to the west and the map uses kilometres: hence the minus signs here and below, and
    // the factor of 1000.
    Clarke1866Geodesic().Direct(projection.Centre().lat, -projection.Centre().lon, bearing,
                                km * 1000.0, lat, lonEast);
    EXPECT_LT(Distance(path.back().back(), projection.Forward({lat, -lonEast})), 1e-6);
    EXPECT_GT(MapProjection::ToPolar(path.back().front()).km, projection.RimKm() - 100.0);
}

TEST(FieldOverlay, EveryLineFollowsAFieldEdgeAndEveryLabelNamesItsField) {
    // Seen from the South Pole, the meridians are straight spokes and the parallels are circles, a
    // quite different picture from the first centre's.
    for (const LatLon& centre : {GridToLatLon("FN31pr"), LatLon{-90.0, 0.0}}) {
        const MapProjection projection(centre);
        const FieldOverlay overlay = ProjectFields(projection, kTolerance);
        // A field is 20 degrees of longitude by 10 of latitude, which makes 18 columns of 18, AA
        // to RR.
        ASSERT_EQ(overlay.labels.size(), 18u * 18u);
        for (const MapLabel& label : overlay.labels) {
            const std::optional<MapProbe> probe = ProbeMap(projection, label.at);
            ASSERT_TRUE(probe.has_value());
            EXPECT_EQ(probe->grid.substr(0, 2), label.text);
        }
        for (const MapPolyline& line : overlay.lines) {
            for (const MapPoint& point : line) {
                const std::optional<LatLon> position = projection.Reverse(point);
                if (!position || std::fabs(position->lat) > 89.9) {
                    continue;  // the rim, or a pole, where every meridian meets
                }
                // The remainder is the signed distance to the nearest multiple: longitude 72.7
                // gives -7.3, since 80 is nearer than 60. A point needs to lie on one kind of edge
                // only, so the smaller of the two distances counts.
                const double offMeridian = std::fabs(std::remainder(position->lon, 20.0));
                const double offParallel = std::fabs(std::remainder(position->lat, 10.0));
                EXPECT_LT(std::min(offMeridian, offParallel), 1e-6)
                    << position->lat << " " << position->lon;
            }
        }
    }
}

TEST(MapGraticule, RingsEveryThousandOfTheUnitAndSpokesEveryThirtyDegrees) {
    const MapProjection projection(GridToLatLon("FN31pr"));
    const std::vector<RangeRing> km = RangeRings(projection.RimKm(), DistanceUnit::kKilometres);
    ASSERT_EQ(km.size(), 20u);
    EXPECT_EQ(km.front().km, 1000.0);
    EXPECT_EQ(km[4].label, "5000 km");
    EXPECT_EQ(km.back().km, 20000.0);
    const std::vector<RangeRing> miles = RangeRings(projection.RimKm(), DistanceUnit::kMiles);
    // Twelve, because 13000 miles are about 20900 km and lie beyond the rim. The label is in
    // miles, but the ring's radius stays in kilometres.
    ASSERT_EQ(miles.size(), 12u);
    EXPECT_EQ(miles.back().label, "12000 mi");
    EXPECT_DOUBLE_EQ(miles.front().km, kKmPerStatuteMile * 1000.0);

    const std::vector<BearingSpoke> spokes = BearingSpokes(projection.RimKm());
    // A spoke's index times 30 is its bearing, so index 3 is 90 degrees, east.
    ASSERT_EQ(spokes.size(), 12u);
    EXPECT_EQ(spokes[0].label, "N");
    EXPECT_EQ(spokes[1].label, "30");
    EXPECT_EQ(spokes[3].label, "E");
    EXPECT_NEAR(spokes[0].rim.y, projection.RimKm(), 1e-9);  // N at the top
    EXPECT_NEAR(spokes[3].rim.x, projection.RimKm(), 1e-9);
}

TEST(MapTracer, AnOpenLineThroughTheAntipodeBreaksAtTheRim) {
    const MapProjection projection({0.0, 0.0});  // antipode 0 N 180
    MapTracer tracer(projection, kTolerance, AtAntipode::kBreak);
    // The 180th meridian meets the antipode at the equator, half way along this line. It reaches
    // the rim at the bottom of the map and goes on from the top; unbroken, it would be drawn right
    // across the disc.
    tracer.MoveTo({-10.0, 180.0});
    tracer.LineTo({10.0, 180.0});
    const std::vector<MapPolyline> pieces = tracer.TakePieces();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_GT(std::hypot(pieces[0].back().x, pieces[0].back().y), projection.RimKm() - 1.0);
    EXPECT_GT(std::hypot(pieces[1].front().x, pieces[1].front().y), projection.RimKm() - 1.0);
}

TEST(MapTracer, AShapeThroughTheAntipodeIsClosedRoundTheRim) {
    // A triangle with one side straight through the antipode, east of the
    // 180th meridian (170 W), and its mirror image west of it, each walked
    // with its inside to the right.
    const MapProjection projection({0.0, 0.0});
    // Longitudes are positive to the west, so 170 is 170 W and -175 is 175 E. Each shape's outside
    // point is the other's inside point.
    const struct {
        LatLon corners[3];
        LatLon inside;
        LatLon outside;
    } shapes[] = {
        {{{-10.0, 180.0}, {10.0, 180.0}, {0.0, 170.0}}, {0.0, 175.0}, {0.0, -175.0}},
        {{{10.0, 180.0}, {-10.0, 180.0}, {0.0, -170.0}}, {0.0, -175.0}, {0.0, 175.0}},
    };
    for (const auto& shape : shapes) {
        // Here the two ends at the rim are joined by an arc along it, so the outline stays one
        // piece and can serve as a ring.
        MapTracer tracer(projection, kTolerance, AtAntipode::kFollowRim);
        tracer.MoveTo(shape.corners[0]);
        tracer.LineTo(shape.corners[1]);
        tracer.LineTo(shape.corners[2]);
        tracer.LineTo(shape.corners[0]);
        std::vector<MapPolyline> pieces = tracer.TakePieces();
        ASSERT_EQ(pieces.size(), 1u);
        MapFill fill;
        AddRing(fill, std::move(pieces.front()));
        const double rim = projection.RimKm();
        // An arc taken the wrong way round the rim would enclose the rest of the disc, centre
        // included, and turn all three answers round.
        EXPECT_TRUE(FillContains(fill, projection.Forward(shape.inside), rim));
        EXPECT_FALSE(FillContains(fill, projection.Forward(shape.outside), rim));
        EXPECT_FALSE(FillContains(fill, {0.0, 0.0}, rim));
    }
}

}  // namespace
