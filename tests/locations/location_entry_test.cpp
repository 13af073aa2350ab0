// SPDX-License-Identifier: GPL-3.0-or-later
// The location editor's rules as values: what an entry becomes, and why one
// is refused, one reason at a time and in a fixed order.
#include <gtest/gtest.h>

#include "geodesy/grid_square.h"
#include "locations/location_entry.h"

using namespace tolvane;

namespace {

const char* const kGridLines =
    "Invalid Grid entry. Must contain only letters from A to X, and numbers from 0 to 9\n"
    "Format must be 2 letters followed by 2 numbers, and an optional second pair of letters "
    "(Like FN21hb)";

}  // namespace

TEST(LocationEntryTest, AcceptedEntriesTakeTheCoordinatesOrTheGrid) {
    const LatLon fn21ll = GridToLatLon("FN21ll");
    const LatLon fn21hb = GridToLatLon("FN21hb");
    const struct {
        const char* what;
        LocationEntry entry;
        std::string grid;
        double latitude, longitude;
    } cases[] = {
        {"grid of four", {"A", "FN21"}, "FN21ll", fn21ll.lat, fn21ll.lon},
        {"grid typed in lower case", {"A", "fn21hb"}, "FN21hb", fn21hb.lat, fn21hb.lon},
        {"one coordinate: the grid decides",
         {"A", "FN21hb", "40"},
         "FN21hb",
         fn21hb.lat,
         fn21hb.lon},
        {"both coordinates: the grid is computed",
         {"A", "JJ00", "40.5", "74.25"},
         LatLonToGrid(40.5, 74.25),
         40.5,
         74.25},
        {"south and east",
         {"A", "", "33.9", "151.2", true, true},
         LatLonToGrid(-33.9, -151.2),
         -33.9,
         -151.2},
        {"a typed sign stays", {"A", "", "-20", "10"}, LatLonToGrid(-20, 10), -20, 10},
        {"a typed sign and S", {"A", "", "-20", "10", true}, LatLonToGrid(20, 10), 20, 10},
        {"the limits", {"A", "", "90", "180", true, true}, LatLonToGrid(-90, -180), -90, -180},
        {"no number reads as 0", {"A", "", "abc", "10"}, LatLonToGrid(0, 10), 0, 10},
        {"a space is not blank", {"A", "FN21", " ", "10"}, LatLonToGrid(0, 10), 0, 10},
        {"an empty name is allowed", {"", "FN21"}, "FN21ll", fn21ll.lat, fn21ll.lon},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LocationEntryResult read = ReadLocationEntry(c.entry);
        ASSERT_TRUE(read.location);
        EXPECT_TRUE(read.refusal.empty());
        EXPECT_EQ(read.location->m_strGrid, c.grid);
        EXPECT_EQ(read.location->m_dLatitude, c.latitude);
        EXPECT_EQ(read.location->m_dLongitude, c.longitude);
        EXPECT_EQ(read.location->m_strName, c.entry.name);
        EXPECT_FALSE(read.location->m_bBeacon);
    }
    LocationEntry beacon{"B", "FN42"};
    beacon.beacon = true;
    EXPECT_TRUE(ReadLocationEntry(beacon).location->m_bBeacon);
}

TEST(LocationEntryTest, RefusalsTellOneReasonInOrder) {
    const struct {
        const char* what;
        LocationEntry entry;
        std::string message;
    } cases[] = {
        {"all blank", {}, kGridLines},
        {"grid of three", {"A", "FN2"}, kGridLines},
        {"grid of five", {"A", "FN21H"}, kGridLines},
        {"grid of seven", {"A", "FN21HB1"}, kGridLines},
        {"grid out of range", {"A", "SN21"}, kGridLines},
        {"latitude beyond 90",
         {"A", "", "90.001", "0"},
         "Invalid Latitude. Must be 0 to 90 degrees"},
        {"longitude beyond 180",
         {"A", "", "0", "180.5", false, true},
         "Invalid Longitude. Must be 0 to 180 degrees"},
        {"latitude first", {"A", "", "91", "181"}, "Invalid Latitude. Must be 0 to 90 degrees"},
        {"a comma before everything",
         {"Smith, John", "SN"},
         "Do not use commas in location names."},
        {"a line break before everything",
         {"Home\nTwo,x", "SN"},
         "Do not use line breaks or NUL characters in location names or grids."},
        {"a carriage return in the grid",
         {"Home", "FN31\rpr"},
         "Do not use line breaks or NUL characters in location names or grids."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LocationEntryResult read = ReadLocationEntry(c.entry);
        EXPECT_FALSE(read.location);
        std::string message;
        for (const std::string& line : read.refusal) {
            message += (message.empty() ? "" : "\n") + line;
        }
        EXPECT_EQ(message, c.message);
    }
}

TEST(LocationEntryTest, FieldsOfARecordRoundTripThroughTheRules) {
    const struct {
        CLocation record;
        LocationEntry fields;
    } cases[] = {
        {{"FN31pr", "Home", 41.729, 72.708, false},
         {"Home", "FN31pr", "41.729", "72.708", false, false, false}},
        {{"QF56od", "Caf\xE9", -33.8544, -151.2, true},
         {"Caf\xE9", "QF56od", "33.854", "151.200", true, true, true}},
        {{"JJ00aa", "", 0.0, -0.0, false}, {"", "JJ00aa", "0.000", "0.000", false, false, false}},
    };
    for (const auto& c : cases) {
        const LocationEntry fields = EntryOf(c.record);
        EXPECT_EQ(fields.name, c.fields.name);
        EXPECT_EQ(fields.grid, c.fields.grid);
        EXPECT_EQ(fields.latitude, c.fields.latitude);
        EXPECT_EQ(fields.longitude, c.fields.longitude);
        EXPECT_EQ(fields.south, c.fields.south) << c.record.m_dLatitude;
        EXPECT_EQ(fields.east, c.fields.east) << c.record.m_dLongitude;
        EXPECT_EQ(fields.beacon, c.fields.beacon);
        // OK on the fields as shown gives the record back, to the thousandth.
        const LocationEntryResult again = ReadLocationEntry(fields);
        ASSERT_TRUE(again.location);
        EXPECT_EQ(again.location->m_strName, c.record.m_strName);
        EXPECT_NEAR(again.location->m_dLatitude, c.record.m_dLatitude, 0.0005);
        EXPECT_NEAR(again.location->m_dLongitude, c.record.m_dLongitude, 0.0005);
    }
}
