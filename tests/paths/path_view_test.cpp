// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of paths and the positions beside the grid fields, as every view
// of them reads them: which rows, in which order, which show zeros, and when
// they stay as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "paths/path_view.h"
#include "tests/support/temp_dir.h"

using namespace tolvane;

namespace {

// Home, a beacon FN42ll, a home position, a beacon whose grid is broken, a
// beacon IO91wm.
const char* const kLocations =
    "CurSel: 0\r\n"
    "Home,FN31pr,41.714,72.727,0\r\n"
    "B1,FN42ll,42.479,71.042,1\r\n"
    "Away,JN58td,48.146,-11.625,0\r\n"
    "Broken,ZZ99zz,0.000,0.000,1\r\n"
    "B2,io91wm,51.521,0.125,1\r\n";

class PathViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(m_dir / "Tolv.dat", std::ios::binary) << kLocations;
        m_locations.Load();
    }

    // Each row as "from>to" with a mark for a row without a path.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const PathRow& row : m_paths.Rows()) {
            rows.push_back(row.from.grid + ">" + row.to.grid + (row.path ? "" : " 0") +
                           (row.kind == PathRowKind::kBeacon ? " B" : ""));
        }
        return rows;
    }

    TempDir m_dir{TempDir::FastBase()};
    SavedLocations m_locations{m_dir.Path()};
    PathView m_paths{m_locations};
};

TEST_F(PathViewTest, RowsGoToGrid2AndThenToEveryBeaconInFileOrder) {
    EXPECT_EQ(m_paths.ShowGrids("fn31pr", "jn58TD", std::nullopt), PathView::Outcome::kShown);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"FN31pr>JN58td", "FN31pr>FN42ll B",
                                                "FN31pr>ZZ99zz 0 B", "FN31pr>IO91wm B"}));
    EXPECT_EQ(m_paths.Rows()[1].location, 1u);
    EXPECT_EQ(m_paths.Rows()[3].location, 4u);
    // The figures are SolvePath's between the centres.
    const PathRow& row = m_paths.Rows()[0];
    EXPECT_EQ(row.path->km, SolvePath(GridToLatLon("FN31pr"), GridToLatLon("JN58td"))->km);

    // Four characters stand for the subsquare "ll"; a grid equal to Grid 1
    // gives zeros, as an unfinished Grid 2 gives the beacons alone.
    m_paths.ShowGrids("FN31", "FN31ll", std::nullopt);
    EXPECT_EQ(Rows().front(), "FN31ll>FN31ll 0");
    m_paths.ShowGrids("FN42", "JN5", std::nullopt);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"FN42ll>FN42ll 0 B", "FN42ll>ZZ99zz 0 B",
                                                "FN42ll>IO91wm B"}));
}

TEST_F(PathViewTest, TheLocationsOwnCoordinatesStartThePathsInUse) {
    const LatLon own{41.714, 72.727};
    m_paths.ShowGrids("FN31pr", "JN58td", own);
    EXPECT_EQ(m_paths.Rows()[0].path->km, SolvePath(own, GridToLatLon("JN58td"))->km);
    EXPECT_EQ(m_paths.From()->position->lat, own.lat);
    // The equal-grids rule compares grids, not positions.
    m_paths.ShowGrids("FN31pr", "FN31PR", own);
    EXPECT_FALSE(m_paths.Rows()[0].path);
}

TEST_F(PathViewTest, RefusedOrUnfinishedGridsLeaveTheRowsAsTheyWere) {
    m_paths.ShowGrids("FN31pr", "JN58td", std::nullopt);
    const std::vector<std::string> shown = Rows();
    int changes = 0;
    const auto subscription = m_paths.Listen(
        [&](PathViewChange change) { changes += change == PathViewChange::kRows ? 100 : 1; });
    EXPECT_EQ(m_paths.ShowGrids("FN31pr", "FN2X", std::nullopt), PathView::Outcome::kGrid2Refused);
    EXPECT_EQ(m_paths.ShowGrids("SN31pr", "JN58td", std::nullopt),
              PathView::Outcome::kGrid1Refused);
    EXPECT_EQ(m_paths.ShowGrids("FN3", "JN58td", std::nullopt),
              PathView::Outcome::kGrid1Unfinished);
    EXPECT_EQ(Rows(), shown);
    EXPECT_EQ(changes, 3);  // the positions only

    m_paths.ClearRows();
    EXPECT_TRUE(m_paths.Rows().empty());
    EXPECT_FALSE(m_paths.From());
}

TEST_F(PathViewTest, ThePositionsAreThoseOfTheGridsNowInTheFields) {
    const LatLon jn58td = GridToLatLon("JN58td");
    const LatLon own{41.714, 72.727};
    const struct {
        const char* grid1;
        const char* grid2;
        std::optional<LatLon> grid1Position, grid2Position;
    } cases[] = {
        {"FN31pr", "JN58td", own, jn58td},
        {"FN31pr", "", own, std::nullopt},
        {"FN31pr", "JN58t", own, std::nullopt},
        {"FN31pr", "FN2X", own, std::nullopt},
        {"", "JN58td", std::nullopt, jn58td},
        {"SN31pr", "JN58", std::nullopt, GridToLatLon("JN58ll")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.grid1) + " " + c.grid2);
        m_paths.ShowGrids(c.grid1, c.grid2, own);
        ASSERT_EQ(m_paths.Grid1Position().has_value(), c.grid1Position.has_value());
        ASSERT_EQ(m_paths.Grid2Position().has_value(), c.grid2Position.has_value());
        if (c.grid1Position) {
            EXPECT_EQ(m_paths.Grid1Position()->lat, c.grid1Position->lat);
        }
        if (c.grid2Position) {
            EXPECT_EQ(m_paths.Grid2Position()->lon, c.grid2Position->lon);
        }
    }
}

TEST_F(PathViewTest, TheRowsFollowEveryChangeOfTheSavedLocations) {
    m_paths.ShowGrids("FN31pr", "", std::nullopt);
    int rowChanges = 0;
    const auto subscription = m_paths.Listen([&](PathViewChange) { ++rowChanges; });

    m_locations.Add({"FN20xr", "B3", 40.729, 73.958, true});
    EXPECT_EQ(Rows().back(), "FN31pr>FN20xr B");
    m_locations.Remove(1);
    EXPECT_EQ(Rows().front(), "FN31pr>ZZ99zz 0 B");
    m_locations.SelectCurrent(2);  // the current location alone: rows as they were
    EXPECT_EQ(rowChanges, 2);

    // With no saved locations there are no rows. Removing never empties the
    // list (the last location cannot go): a file without locations does.
    std::ofstream(m_dir / "Tolv.dat", std::ios::binary | std::ios::trunc) << "CurSel: 0\r\n";
    m_locations.Load();
    ASSERT_TRUE(m_locations.empty());
    EXPECT_TRUE(Rows().empty());
}

}  // namespace
