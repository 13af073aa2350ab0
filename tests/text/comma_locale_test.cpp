// SPDX-License-Identifier: GPL-3.0-or-later
// Every number the program shows or stores is written with a decimal point,
// whatever the user's locale: here, German's decimal comma.
#if !defined(_WIN32)

#include <gtest/gtest.h>

#include <string>

#include "locations/location_entry.h"
#include "locations/location_line.h"
#include "map/map_probe.h"
#include "paths/results_table.h"
#include "rotator/rotator_messages.h"
#include "tests/support/comma_locale.h"
#include "text/coordinate_text.h"
#include "text/number_text.h"
#include "text/table_summary.h"

using namespace tolvane;

TEST(CommaLocaleTest, NumbersKeepTheirPointWhateverTheLocale) {
    const CommaLocale german;
    ASSERT_TRUE(CommaLocale::WritesComma()) << "the comma locale could not be made";

    EXPECT_EQ(FormatLatLon(41.7294, 72.708), "41.729 N, 72.708 W");
    EXPECT_EQ(CoordinateWithLetter(-33.8544, Axis::kLatitude), "33.854 S");
    EXPECT_EQ(AbsoluteCoordinateText(-151.2), "151.200");
    EXPECT_EQ(ReadDecimal("41.714"), 41.714);

    std::string line;
    AppendLocationLine(line, CLocation{"FN31pr", "Home", 41.714, 72.727, false});
    EXPECT_EQ(line, "Home,FN31pr,41.714,72.727,0");
    EXPECT_EQ(EntryOf(CLocation{"FN31pr", "Home", 41.714, -72.727, false}).longitude, "72.727");

    PathRow row{PathRowKind::kGrid2,
                0,
                {"FN31pr", GridToLatLon("FN31pr")},
                {"JN58td", GridToLatLon("JN58td")},
                std::nullopt};
    row.path = PathBetween(row.from, row.to);
    EXPECT_EQ(ResultCellText(row, 2), "52.37");
    EXPECT_EQ(ResultCellText(row, 5), "6353.28");
    EXPECT_EQ(LongPathText(row).substr(0, 27), "Long path: bearing 232.64, ");

    const MapProbe probe{{48.146, -11.625}, "JN58td", {6353.3, 52.37}};
    EXPECT_EQ(MapStatusText(probe, DistanceUnit::kKilometres),
              "JN58td   48.146 N, 11.625 E   bearing 52.4\u00b0   6353 km");
    EXPECT_EQ(MapStatusText(probe, DistanceUnit::kMiles),
              "JN58td   48.146 N, 11.625 E   bearing 52.4\u00b0   3948 mi");

    EXPECT_EQ(DegreesText(232.44), "232.4\u00b0");  // the antenna's label and messages

    EXPECT_EQ(TableSummary("Bearings and distances", 1200, {{"Bearing", "52.37"}}),
              "Bearings and distances, 1200 rows: Bearing 52.37");
}

#endif
