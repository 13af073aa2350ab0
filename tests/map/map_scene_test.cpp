// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_scene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geodesy/grid_square.h"

using namespace tolvane;

namespace {

// Takes a scene through its states: a new one has no layers, Retrace traces them, and SetCentre
// drops them until the next Retrace. SetPaths traces the paths at once and leaves the world alone,
// while SetFrame asks for a retrace only if the scale has changed enough. The generation number
// shows whether the world was traced again, so it is read before and after a step. The paths made
// here start at FN31pr, carry their grid as the label and have no long way round.
MapPathEnds PathTo(const char* grid, bool beacon = false) {
    return {GridToLatLon("FN31pr"), GridToLatLon(grid), std::nullopt, std::nullopt, grid, beacon};
}

TEST(MapScene, AKeystrokeRetracesThePathsAloneAndANewCentreEverything) {
    MapScene scene(GridToLatLon("FN31pr"));
    EXPECT_FALSE(scene.HasLayers());
    scene.Retrace();
    ASSERT_TRUE(scene.HasLayers());
    const auto generation = scene.WorldGeneration();
    EXPECT_FALSE(scene.World().land.rings.empty());
    EXPECT_FALSE(scene.Fields().lines.empty());

    scene.SetPaths({PathTo("JN58td")});
    scene.SetPaths({PathTo("JN58te"), PathTo("QF56od", true)});
    EXPECT_EQ(scene.WorldGeneration(), generation);
    EXPECT_FALSE(scene.NeedsRetrace());
    ASSERT_EQ(scene.Paths().size(), 2u);
    EXPECT_TRUE(scene.Paths()[1].beacon);
    // The second call replaces the first one's paths, so the line has to end at JN58te and no
    // longer at JN58td.
    const MapPoint end = scene.Projection().Forward(GridToLatLon("JN58te"));
    EXPECT_NEAR(scene.Paths()[0].shortPath.back().back().x, end.x, 1e-6);
    EXPECT_TRUE(scene.Paths()[0].longPath.empty());

    scene.SetCentre(GridToLatLon("JN58td"));
    EXPECT_FALSE(scene.HasLayers());
    EXPECT_TRUE(scene.NeedsRetrace());
    scene.Retrace();
    // One more, not just different: a retrace traces the world once.
    EXPECT_EQ(scene.WorldGeneration(), generation + 1);
}

// Paths kept from one keystroke to the next are those of the same ends,
// wherever Grid 2's path comes and goes among them, and none survives a new
// centre.
TEST(MapScene, KeptPathsAreThoseOfTheSameEndsAndCentre) {
    MapScene scene(GridToLatLon("FN31pr"));
    scene.Retrace();
    // The scene is held by reference, so the expected ends follow the projection of the moment,
    // even after a new centre. A failed ASSERT leaves only this lambda, and the test goes on with
    // its next step.
    const auto expectEndsAt = [&scene](std::initializer_list<const char*> grids) {
        ASSERT_EQ(scene.Paths().size(), grids.size());
        std::size_t i = 0;
        for (const char* grid : grids) {
            const MapPoint end = scene.Projection().Forward(GridToLatLon(grid));
            EXPECT_EQ(scene.Paths()[i].label, grid);
            EXPECT_NEAR(scene.Paths()[i].end.x, end.x, 1e-9) << grid;
            EXPECT_NEAR(scene.Paths()[i].shortPath.back().back().y, end.y, 1e-6) << grid;
            ++i;
        }
    };
    scene.SetPaths({PathTo("IO91wm", true), PathTo("QF56od", true)});
    // Grid 2's path comes first and moves the beacons from places 0 and 1 to 1 and 2. A path kept
    // by its place in the list would now end at the wrong grid.
    scene.SetPaths({PathTo("JN58td"), PathTo("IO91wm", true), PathTo("QF56od", true)});
    expectEndsAt({"JN58td", "IO91wm", "QF56od"});
    scene.SetPaths({PathTo("IO91wm", true), PathTo("QF56od", true)});
    expectEndsAt({"IO91wm", "QF56od"});
    // The same two paths in the other order: each has to move together with its label.
    scene.SetPaths({PathTo("QF56od", true), PathTo("IO91wm", true)});
    expectEndsAt({"QF56od", "IO91wm"});

    // The ends are the same as before, but each grid now lies elsewhere on the map, so a line kept
    // from the old centre would miss its end.
    scene.SetCentre(GridToLatLon("PM95uq"));
    scene.SetPaths({PathTo("QF56od", true), PathTo("IO91wm", true)});
    expectEndsAt({"QF56od", "IO91wm"});
}

TEST(MapScene, ResizingALittleKeepsTheLayersAndZoomingTracesThemAgain) {
    MapScene scene(GridToLatLon("FN31pr"));
    const double rim = scene.Projection().RimKm();
    scene.SetFrame(MapFrame(900.0, 900.0, rim));
    scene.Retrace();
    // The shorter side sets the scale, and it grows from 900 to 950, only about 6 percent.
    scene.SetFrame(MapFrame(1000.0, 950.0, rim));
    EXPECT_FALSE(scene.NeedsRetrace());
    scene.SetFrame(MapFrame(1000.0, 950.0, rim, 4.0));
    EXPECT_TRUE(scene.NeedsRetrace());  // finer, and another level of detail
    scene.Retrace();
    // The zoom stays at 4, but the shorter side falls from 950 to 300, so the scale is about three
    // times coarser than the one last traced.
    scene.SetFrame(MapFrame(300.0, 300.0, rim, 4.0));
    EXPECT_TRUE(scene.NeedsRetrace());  // far coarser: fewer points to draw
}

TEST(MapScene, ALongPathIsDrawnFromItsBearingAndLength) {
    MapScene scene(GridToLatLon("FN31pr"));
    MapPathEnds ends = PathTo("JN58td");
    // PathTo leaves both values empty, so they are filled in here, before SetPaths traces the
    // path.
    ends.longBearing = 232.5;
    ends.longKm = 33650.0;
    scene.SetPaths({ends});
    ASSERT_EQ(scene.Paths().size(), 1u);
    EXPECT_GE(scene.Paths()[0].longPath.size(), 2u);  // out to the rim, and back in
    // The last point of the first piece, at the rim, still has to lie on the bearing the path set
    // out with.
    const MapPolar out = MapProjection::ToPolar(scene.Paths()[0].longPath.front().back());
    EXPECT_NEAR(out.bearing, 232.5, 1e-6);
}

}  // namespace
