// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/world_layer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "map/map_curves.h"
#include "map/map_projection.h"
#include "map/world_outlines.h"

using namespace tolvane;

namespace {

// Half a pixel on a map 1,000 pixels across.
const MapTolerance kTolerance = MapTolerance::Uniform(20.0);

TEST(WorldOutlines, BothDetailsAreCompiledIn) {
    const WorldOutlines& coarse = World(WorldDetail::kCoarse);
    const WorldOutlines& medium = World(WorldDetail::kMedium);
    EXPECT_GT(coarse.land.size(), 100u);
    EXPECT_GT(coarse.borders.size(), 100u);
    // A build that embedded the same outlines under both names would pass the two size checks
    // above; comparing the point totals is what tells the details apart.
    EXPECT_GT(medium.PointCount(), 5 * coarse.PointCount());
    EXPECT_FALSE(coarse.land.front().hole);
}

TEST(WorldOutlines, RefusesBytesThatAreNotAnOutlineFile) {
    // The smallest file: the header, a transform, no polygons, no borders.
    std::vector<unsigned char> bytes{'T', 'O', 'L', 'V', 'M', 'A', 'P', '1'};
    // Scale and offset for x, then for y: a stored integer v stands for v * 0.001 - 180 in x and v
    // * 0.001 - 90 in y. The doubles are copied in as they lie in memory, 32 bytes after the 8 of
    // the header, so the smallest file is 42 bytes long.
    const double transform[4] = {0.001, -180.0, 0.001, -90.0};
    const auto* raw = reinterpret_cast<const unsigned char*>(transform);
    bytes.insert(bytes.end(), raw, raw + sizeof transform);
    bytes.push_back(0);
    bytes.push_back(0);
    // An ASSERT, because the refusals below are made by altering these bytes: if the unaltered
    // file were refused too, they would pass for the wrong reason.
    ASSERT_TRUE(DecodeWorldOutlines(bytes).has_value());

    std::vector<unsigned char> trailing = bytes;
    trailing.push_back(0);
    EXPECT_FALSE(DecodeWorldOutlines(trailing).has_value());
    std::vector<unsigned char> magic = bytes;
    magic[0] = 'X';
    EXPECT_FALSE(DecodeWorldOutlines(magic).has_value());
    // One polygon of one ring that claims a million points.
    std::vector<unsigned char> counted(bytes.begin(), bytes.end() - 2);
    // The count is in groups of seven bits, lowest first: 0x40 + (0x04 << 7) + (0x3D << 14) = 64 +
    // 512 + 999,424 = 1,000,000. Two bytes follow it, so the decoder has to refuse the count
    // rather than believe it.
    counted.insert(counted.end(), {1, 1, 0xC0, 0x84, 0x3D, 2, 2});
    EXPECT_FALSE(DecodeWorldOutlines(counted).has_value());
    // A point beyond the pole.
    std::vector<unsigned char> pole(bytes.begin(), bytes.end() - 2);
    // One polygon, one ring, one point, and a final zero for no borders: the file is complete, so
    // the latitude is what gets it refused. The three bytes of y hold 400,000, which is twice
    // 200,000 because the lowest bit carries the sign.
    pole.insert(pole.end(), {1, 1, 1, 0, 0x80, 0xB5, 0x18, 0});  // y = 200,000: 110 N
    EXPECT_FALSE(DecodeWorldOutlines(pole).has_value());
    EXPECT_FALSE(DecodeWorldOutlines({}).has_value());
}

struct LandCase {
    LatLon centre;
    const char* where;
    LatLon position;
    bool land;
};

// Centres chosen for where their antipodes fall: at sea off Australia
// (FN31), in Mongolia, in the Congo, at the South Pole (from the North
// Pole), at the North Pole (from the South Pole), in the Ross Sea.
const LatLon kHome{41.729, 72.708};
// Longitudes are positive to the west. The antipode has the latitude negated and the longitude
// moved by 180: here 47.0 and 76 - 180 = -104, which is 47 N 104 E.
const LatLon kAntipodeInMongolia{-47.0, 76.0};
const LatLon kAntipodeInCongo{1.0, 160.0};
const LatLon kNorthPole{90.0, 0.0};
const LatLon kSouthPole{-90.0, 0.0};
const LatLon kAntipodeInRossSea{75.0, 0.0};
const LatLon kCentres[] = {kHome,      kAntipodeInMongolia, kAntipodeInCongo,
                           kNorthPole, kSouthPole,          kAntipodeInRossSea};

// Six centres times fourteen places. The projection puts the antipode on the rim, so moving the
// centre changes which coastlines are torn open there; the answer for a place must not change with
// it.
TEST(WorldLayer, LandIsFilledAndSeaIsNotWhereverTheCentreIs) {
    // The last two seas are the antipodes of a centre: the Ross Sea entry of 75 N on the zero
    // meridian, the Southern Indian Ocean entry of kHome. Seen from those centres they land on the
    // rim. The poles are given as 89.99 degrees, a little off the point where longitude loses its
    // meaning.
    const struct {
        const char* where;
        LatLon position;
        bool land;
    } places[] = {
        {"Paris", {48.85, -2.35}, true},
        {"Ulaanbaatar", {47.9, -106.9}, true},
        {"Kinshasa", {-4.3, -15.3}, true},
        {"Alice Springs", {-23.7, -133.9}, true},
        {"Manaus", {-3.1, 60.0}, true},
        {"South Pole", {-89.99, 0.0}, true},
        {"Antarctic plateau south of every vertex", {-86.0, 150.0}, true},
        {"Vostok", {-78.46, -106.84}, true},
        {"Caspian Sea", {42.0, -50.5}, false},
        {"North Atlantic", {30.0, 40.0}, false},
        {"Pacific", {0.0, 150.0}, false},
        {"North Pole", {89.99, 0.0}, false},
        {"Ross Sea", {-75.0, 180.0}, false},
        {"Southern Indian Ocean", {-41.729, -107.292}, false},
    };
    for (const LatLon& centre : kCentres) {
        const MapProjection projection(centre);
        const WorldLayer layer = ProjectWorld(projection, World(WorldDetail::kCoarse), kTolerance);
        for (const auto& place : places) {
            const MapPoint point = projection.Forward(place.position);
            // A place on the rim itself (the antipode) is checked just inside.
            const MapPolar polar = MapProjection::ToPolar(point);
            // The bearing is kept and the distance capped at 1 km short of the rim, since whether
            // a point exactly on the edge of the fill counts as inside would hang on rounding.
            const MapPoint probe = MapProjection::FromPolar(
                {std::min(polar.km, projection.RimKm() - 1.0), polar.bearing});
            EXPECT_EQ(FillContains(layer.land, probe, projection.RimKm()), place.land)
                << place.where << " seen from " << centre.lat << " " << centre.lon;
        }
    }
}

TEST(WorldLayer, LandRoundTheAntipodeFillsTheRim) {
    const struct {
        LatLon centre;
        bool rimIsLand;
    } cases[] = {
        {kHome, false},     {kAntipodeInMongolia, true}, {kAntipodeInCongo, true},
        {kNorthPole, true}, {kSouthPole, false},         {kAntipodeInRossSea, false},
    };
    for (const auto& c : cases) {
        const MapProjection projection(c.centre);
        const WorldLayer layer = ProjectWorld(projection, World(WorldDetail::kCoarse), kTolerance);
        // The flag says that the fill starts from the whole disk, which is needed when the
        // antipode is on land: no coastline runs along the rim, so without the disk that land
        // would have no outer edge.
        EXPECT_EQ(layer.land.withRimDisk, c.rimIsLand) << c.centre.lat;
        // Thirty-six probes, at 0 to 350 degrees. The flag alone would not show a coastline joined
        // the wrong way round the rim, which spoils the fill at some bearings and leaves it right
        // at others.
        for (double bearing = 0.0; bearing < 360.0; bearing += 10.0) {
            const MapPoint nearRim = MapProjection::FromPolar({projection.RimKm() - 1.0, bearing});
            EXPECT_EQ(FillContains(layer.land, nearRim, projection.RimKm()), c.rimIsLand)
                << c.centre.lat << " at " << bearing;
        }
    }
}

TEST(WorldLayer, MediumDetailFillsTheSameLand) {
    const MapProjection projection(kHome);
    const WorldLayer layer =
        ProjectWorld(projection, World(WorldDetail::kMedium), MapTolerance::Uniform(5.0));
    // These places and the two seas below are also in the table for the coarse outlines, with the
    // same answers, so a difference here comes from the finer data or the smaller tolerance.
    for (const LatLon& position :
         {LatLon{48.85, -2.35}, LatLon{-89.99, 0.0}, LatLon{-86.0, 150.0}}) {
        EXPECT_TRUE(FillContains(layer.land, projection.Forward(position), projection.RimKm()));
    }
    for (const LatLon& position : {LatLon{42.0, -50.5}, LatLon{30.0, 40.0}}) {
        EXPECT_FALSE(FillContains(layer.land, projection.Forward(position), projection.RimKm()));
    }
    EXPECT_FALSE(layer.borders.empty());
}

TEST(WorldLayer, ZoomedInTheScreenIsExactAndTheWorldBeyondKeepsItsShape) {
    // 2.5 km to the pixel on a screen 1,000 pixels square: out to 1,768 km.
    const struct {
        LatLon centre;
        LatLon land;
        LatLon sea;
    } cases[] = {
        {kHome, {40.78, 73.97}, {41.1, 72.9}},                  // Central Park; Long Island Sound
        {kAntipodeInMongolia, {-45.57, 72.07}, {-47.0, 80.0}},  // Coyhaique; the Pacific
    };
    for (const auto& c : cases) {
        const MapProjection projection(c.centre);
        // The coarse world at an even tolerance is the yardstick for the rim: zooming in may
        // simplify far coastlines more, but must not turn the land at the antipode into sea or the
        // reverse.
        const WorldLayer whole = ProjectWorld(projection, World(WorldDetail::kCoarse), kTolerance);
        // Half the screen is 500 pixels * 2.5 km = 1,250 km, and its corner lies 1,250 * sqrt(2),
        // about 1,768 km, from the centre. Both test points of a case lie within that distance,
        // where the tolerance has to be fine enough to tell a shore from the water beside it.
        const MapTolerance zoomed = MapTolerance::ForView(2.5, 1768.0, projection.RimKm());
        const WorldLayer layer = ProjectWorld(projection, World(WorldDetail::kMedium), zoomed);
        EXPECT_EQ(layer.land.withRimDisk, whole.land.withRimDisk);
        const double rim = projection.RimKm();
        EXPECT_TRUE(FillContains(layer.land, projection.Forward(c.land), rim));
        EXPECT_FALSE(FillContains(layer.land, projection.Forward(c.sea), rim));
    }
}

}  // namespace
