// SPDX-License-Identifier: GPL-3.0-or-later
// The saved locations as the windows list them, and the Setup dialog's
// commands on them with what the user is told.
#include "locations/location_rows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "locations/setup_commands.h"
#include "tests/support/recorded_boxes.h"
#include "tests/support/temp_dir.h"

using namespace tolvane;

namespace {

// Writes a small location file, loads it into SavedLocations and checks the rows and commands
// built on that list. LocationRows translates between table rows and list indexes and supplies the
// cell texts; the command functions change the list, ask or tell the user through message boxes
// and save the result. The fixture must write the file before it loads it, and each test then
// looks at the list, the recorded boxes or the bytes on disk. The index 2 counts from 0, so Sydney
// is current at the start.
const char* const kLocations =
    "CurSel: 2\r\n"
    "Home,FN31pr,41.729,72.708,0\r\n"
    "Beacon,JN58td,48.146,-11.625,1\r\n"
    "Sydney,QF56od,-33.854,-151.208,0\r\n";

class LocationRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Load reads it. Binary mode keeps CR LF from being altered on Windows.
        std::ofstream(m_dir / "Tolv.dat", std::ios::binary) << kLocations;
        m_locations.Load();
    }

    std::vector<std::string> Row(const LocationRows& rows, int row) const {
        std::vector<std::string> cells;
        for (int column = 0; column < rows.ColumnCount(); ++column) {
            cells.push_back(rows.CellText(row, column));
        }
        return cells;
    }

    // Binary mode again, so that the line ends can be compared exactly.
    std::string File() const {
        std::ifstream in(m_dir / "Tolv.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Must stay above m_locations: members are initialised in the order of declaration, and the
    // next one takes its path from this one.
    TempDir m_dir{TempDir::FastBase()};
    SavedLocations m_locations{m_dir.Path()};
    // A test sets `answer` before a command that asks, and reads `boxes` afterwards.
    RecordedBoxes m_boxes;
};

// Stored values are positive for north and west and shown plain; a negative one loses its sign and
// gains a letter. So -11.625 becomes "11.625 E" and -33.854 becomes "33.854 S". A row or column
// past the end gives an empty text.
TEST_F(LocationRowsTest, SetupListShowsEveryRecordInFiveColumns) {
    const LocationRows rows(m_locations, LocationRows::Kind::kAllLocations);
    ASSERT_EQ(rows.RowCount(), 3);
    EXPECT_EQ(Row(rows, 0), (std::vector<std::string>{"Home", "No", "FN31pr", "41.729", "72.708"}));
    EXPECT_EQ(Row(rows, 1),
              (std::vector<std::string>{"Beacon", "Yes", "JN58td", "48.146", "11.625 E"}));
    EXPECT_EQ(Row(rows, 2),
              (std::vector<std::string>{"Sydney", "No", "QF56od", "33.854 S", "151.208 E"}));
    EXPECT_EQ(rows.LocationOfRow(2), 2);
    EXPECT_EQ(rows.RowOfLocation(1), 1);
    EXPECT_EQ(rows.CellText(3, 0), "");
    EXPECT_EQ(rows.CellText(0, 5), "");
}

// Beacon at index 1 has no row, so rows and indexes part from there: row 1 is location 2. Whatever
// has no counterpart maps to -1, in both directions.
TEST_F(LocationRowsTest, SelectBoxLeavesBeaconsOut) {
    LocationRows rows(m_locations, LocationRows::Kind::kHomePositions);
    EXPECT_EQ(rows.ColumnCount(), 1);
    ASSERT_EQ(rows.RowCount(), 2);
    EXPECT_EQ(rows.CellText(0, 0), "Home, FN31pr");
    EXPECT_EQ(rows.CellText(1, 0), "Sydney, QF56od");
    const std::pair<int, int> locationOfRow[] = {{0, 0}, {1, 2}, {2, -1}, {-1, -1}};
    for (const auto& [row, location] : locationOfRow) {
        EXPECT_EQ(rows.LocationOfRow(row), location) << row;
    }
    const std::pair<int, int> rowOfLocation[] = {{0, 0}, {1, -1}, {2, 1}, {3, -1}, {-1, -1}};
    for (const auto& [location, row] : rowOfLocation) {
        EXPECT_EQ(rows.RowOfLocation(location), row) << location;
    }
    // A new home position shows once the rows are read afresh.
    AddLocation(m_locations, CLocation{"IO91wm", "London", 51.521, 0.125, false}, nullptr);
    rows.Refresh();
    EXPECT_EQ(rows.RowCount(), 3);
    EXPECT_EQ(rows.CellText(2, 0), "London, IO91wm");
}

TEST_F(LocationRowsTest, DeleteAsksByNameAndOnlyYesDeletes) {
    m_boxes.answer = kIdNo;
    DeleteLocation(m_locations, 1, nullptr);
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text, "Do you wish to remove Beacon from the location list?");
    EXPECT_EQ(m_boxes.boxes[0].caption, "Tolvane Query.");
    EXPECT_EQ(m_locations.size(), 3u);

    m_boxes.answer = kIdYes;
    DeleteLocation(m_locations, 1, nullptr);
    EXPECT_EQ(m_locations.size(), 2u);
    // The current location keeps its identity, and the file holds the change.
    EXPECT_EQ(m_locations.Current()->m_strName, "Sydney");
    EXPECT_EQ(File(),
              "CurSel: 1\r\nHome,FN31pr,41.729,72.708,0\r\nSydney,QF56od,-33.854,-151.208,0\r\n");
}

TEST_F(LocationRowsTest, TheLastLocationCannotBeDeleted) {
    m_boxes.answer = kIdYes;
    // Two confirmed deletions bring the three records down to the one that has to remain.
    DeleteLocation(m_locations, 0, nullptr);
    DeleteLocation(m_locations, 0, nullptr);
    ASSERT_EQ(m_locations.size(), 1u);
    const std::string file = File();
    // Drops the two questions asked so far, so the check below also proves that the refusal comes
    // without a question.
    m_boxes.boxes.clear();
    DeleteLocation(m_locations, 0, nullptr);
    EXPECT_EQ(m_boxes.Texts(),
              (std::vector<std::string>{"Can not delete when list would be empty."}));
    EXPECT_EQ(m_locations.size(), 1u);
    // Removing directly is refused as well: nothing changes, nothing is saved.
    EXPECT_FALSE(m_locations.CanRemove());
    m_locations.Remove(0);
    EXPECT_EQ(m_locations.size(), 1u);
    EXPECT_EQ(File(), file);
}

// The copy goes to the end of the list, as index 3, with "_C" added to its name. A highlighted
// index of -1 leaves the current location unchanged.
TEST_F(LocationRowsTest, CopyAndClosingKeepTheHighlightedRowCurrent) {
    CopyLocation(m_locations, 0, nullptr);
    ASSERT_EQ(m_locations.size(), 4u);
    EXPECT_EQ(m_locations.at(3).m_strName, "Home_C");
    KeepHighlightedCurrent(m_locations, 3, nullptr);
    EXPECT_EQ(m_locations.CurrentIndex(), 3);
    KeepHighlightedCurrent(m_locations, -1, nullptr);
    EXPECT_EQ(m_locations.CurrentIndex(), 3);
    EXPECT_EQ(File().substr(0, 11), "CurSel: 3\r\n");
    EXPECT_TRUE(m_boxes.boxes.empty());
}

}  // namespace
