// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_content.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.h"

using namespace tolvane;

namespace {

const char* const kLocations =
    "CurSel: 0\r\n"
    "Home,FN31pr,41.714,72.727,0\r\n"
    "B1,FN42ll,42.479,71.042,1\r\n"
    "Broken,ZZ99zz,0.000,0.000,1\r\n"
    "B2,IO91wm,51.521,0.125,1\r\n";

class MapContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(m_dir / "Tolv.dat", std::ios::binary) << kLocations;
        m_locations.Load();
    }
    TempDir m_dir{TempDir::FastBase()};
    SavedLocations m_locations{m_dir.Path()};
    PathView m_paths{m_locations};
};

TEST_F(MapContentTest, ThePathsOfTheRowsFromTheCurrentLocation) {
    EXPECT_FALSE(MapContentOf(m_paths, m_locations).centre.has_value());  // no rows yet

    const LatLon home{41.714, 72.727};
    m_paths.ShowGrids("FN31pr", "JN58td", home);
    const MapContent content = MapContentOf(m_paths, m_locations);
    ASSERT_TRUE(content.centre.has_value());
    EXPECT_EQ(content.centre->grid, "FN31pr");
    EXPECT_EQ(content.centre->position->lat, home.lat);
    EXPECT_EQ(content.centreName, "Home");
    // Grid 2, then the beacons with a path: the broken one has none.
    ASSERT_EQ(content.paths.size(), 3u);
    EXPECT_EQ(content.paths[0].label, "JN58td");
    EXPECT_FALSE(content.paths[0].beacon);
    EXPECT_EQ(content.paths[1].label, "B1");
    EXPECT_TRUE(content.paths[1].beacon);
    EXPECT_EQ(content.paths[2].label, "B2");
    EXPECT_EQ(content.paths[0].from.lon, home.lon);

    // Grid 2's long way round is drawn too, from the exact long path; the
    // beacons show their short paths only.
    const LongPath longPath = LongPathOf(m_paths.Rows()[0]);
    ASSERT_TRUE(longPath.path.has_value());
    ASSERT_TRUE(content.paths[0].longBearing.has_value());
    EXPECT_EQ(*content.paths[0].longBearing, longPath.path->bearing);
    EXPECT_EQ(*content.paths[0].longKm, longPath.path->km);
    EXPECT_NEAR(*content.paths[0].longBearing, 232.4, 0.5);  // about the short one's back
    EXPECT_FALSE(content.paths[1].longBearing.has_value());
    EXPECT_FALSE(content.paths[2].longKm.has_value());
}

TEST_F(MapContentTest, AGridTypedIntoGrid1IsNoLocationAndEqualGridsHaveNoPath) {
    m_paths.ShowGrids("FN42ll", "FN42ll", std::nullopt);
    const MapContent content = MapContentOf(m_paths, m_locations);
    ASSERT_TRUE(content.centre.has_value());
    EXPECT_EQ(content.centre->grid, "FN42ll");
    EXPECT_EQ(content.centreName, "");
    // Grid 2 and B1 lie in Grid 1's own square: only B2 has a path.
    ASSERT_EQ(content.paths.size(), 1u);
    EXPECT_EQ(content.paths[0].label, "B2");
}

}  // namespace
