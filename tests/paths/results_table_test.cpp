// SPDX-License-Identifier: GPL-3.0-or-later
// The results list's cells and hover texts, as every front end shows them.
#include "paths/results_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "paths/path_view.h"
#include "tests/support/temp_dir.h"

using namespace tolvane;

namespace {

// Home, and beacons saved with a grid of four characters, with a broken
// grid, and with Grid 1's own grid.
const char* const kLocations =
    "CurSel: 0\r\n"
    "Home,FN31pr,41.729,72.708,0\r\n"
    "Four,JN58,48.146,-11.625,1\r\n"
    "Broken,ZZ99zz,0.000,0.000,1\r\n"
    "Same,FN31pr,41.729,72.708,1\r\n";

class ResultsTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(m_dir / "Tolv.dat", std::ios::binary) << kLocations;
        m_locations.Load();
        m_paths.ShowGrids("FN31pr", "JN58td", std::nullopt);
    }

    std::vector<std::string> Cells(std::size_t row) const {
        std::vector<std::string> cells;
        for (int column = 0; column <= kResultsColumnCount; ++column) {
            cells.push_back(ResultCellText(m_paths.Rows().at(row), column));
        }
        return cells;
    }

    TempDir m_dir{TempDir::FastBase()};
    SavedLocations m_locations{m_dir.Path()};
    PathView m_paths{m_locations};
};

TEST_F(ResultsTableTest, CellsHaveTwoDecimalsAndBeaconsTheirMark) {
    EXPECT_EQ(Cells(0), (std::vector<std::string>{"FN31pr", "JN58td", "52.37", "297.69", "3947.75",
                                                  "6353.28", ""}));
    // A beacon saved with four characters stands for its subsquare "ll".
    EXPECT_EQ(Cells(1), (std::vector<std::string>{"FN31pr", "JN58ll (B)", "52.26", "297.13",
                                                  "3909.87", "6292.32", ""}));
    EXPECT_EQ(Cells(2), (std::vector<std::string>{"FN31pr", "ZZ99zz (B)", "0.00", "0.00", "0.00",
                                                  "0.00", ""}));
    EXPECT_EQ(Cells(3)[1], "FN31pr (B)");
    EXPECT_EQ(Cells(3)[5], "0.00");

    // A bearing that rounds up to 360 is north.
    PathRow north;
    north.path = PathResult{1.0, 0.6, 359.996, 359.9951};
    EXPECT_EQ(ResultCellText(north, 2), "0.00");
    EXPECT_EQ(ResultCellText(north, 3), "0.00");
}

TEST_F(ResultsTableTest, HoverTextGivesTheLongPathFirst) {
    const std::string list = "This list Shows bearing and distance.";
    const std::string grid2 = RowHoverText(m_paths.Rows()[0], list);
    EXPECT_EQ(grid2.substr(0, grid2.find('\n')),
              "Long path: bearing 232.64, reverse 117.29, 20926.63 miles, 33678.14 kM");
    EXPECT_EQ(grid2.substr(grid2.find('\n')), "\n\n" + list);
    EXPECT_EQ(LongPathText(m_paths.Rows()[2]), "Long path: none, an end is not a position");
    EXPECT_EQ(LongPathText(m_paths.Rows()[3]), "Long path: none, the ends coincide");
}

}  // namespace
