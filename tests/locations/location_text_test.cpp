// SPDX-License-Identifier: GPL-3.0-or-later
#include "locations/location_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "geodesy/grid_square.h"
#include "locations/location_line.h"

using namespace tolvane;

using namespace std::string_view_literals;

namespace {

// Checks the text format of the location file in both directions, without any file operations
// except for the pictured list. ParseLocationText decides the form from the first line and then
// gives one record per further line; ParseLocationLine splits such a line into its fields, and
// FormatLocationText writes the list back. Most tests run a table of inputs through one function,
// and two of them rely on the form being checked before the records are.
struct FirstLineCase {
    std::string_view text;
    LocationTextForm form;
    int curSel;        // Current form
    double longitude;  // Older form (latitude in the next field)
    double latitude;
};

constexpr auto kCurrent = LocationTextForm::kCurrent;
constexpr auto kOlder = LocationTextForm::kOlder;
constexpr auto kRefused = LocationTextForm::kRefused;

// After "CurSel:" one character is skipped whatever it is, then a number is read: "CurSel:12"
// gives 2, and text that is no number gives 0. A number too large for int becomes INT_MAX. The
// older form needs a space between its two numbers and nothing but white space after them, down to
// the end of the file, so "1 2" followed by blanks is accepted and a 5 further along the line
// makes it refused.
TEST(ParseLocationText, TellsTheFormsApartByTheFirstLine) {
    const FirstLineCase cases[] = {
        {"CurSel: 3\r\n", kCurrent, 3, 0, 0},
        {"CurSel:  3\r\n", kCurrent, 3, 0, 0},
        {"CurSel:3\r\n", kCurrent, 0, 0, 0},  // the 3 is the skipped eighth character
        {"CurSel:12\r\n", kCurrent, 2, 0, 0},
        {"   CurSel: 1\r\n", kCurrent, 1, 0, 0},
        {"\t\v\f CurSel: 1\n", kCurrent, 1, 0, 0},
        {"CurSel: -4\n", kCurrent, -4, 0, 0},
        {"CurSel: 99999999999\n", kCurrent, INT_MAX, 0, 0},
        {"CurSel: 7", kCurrent, 7, 0, 0},
        {"CurSel:", kCurrent, 0, 0, 0},
        {"CurSel: x\n", kCurrent, 0, 0, 0},
        // Anything but two numbers and white space is refused, never converted.
        {"curSel: 3\r\n", kRefused, 0, 0, 0},
        {"CurSel 0\r\nHome,FN31pr,1,2,0\r\n", kRefused, 0, 0, 0},
        {"; my stations\r\nCurSel: 0\r\n", kRefused, 0, 0, 0},
        {"\xFF\xFE"
         "C\0u\0r\0S\0e\0l\0:\0 \0"
         "0\0\r\0\n\0"sv,
         kRefused, 0, 0, 0},
        {"\0CurSel: 0\r\n"sv, kRefused, 0, 0, 0},
        {"41.714 72.727 5\r\n", kRefused, 0, 0, 0},
        {"N41 W72\r\n", kRefused, 0, 0, 0},
        // A byte-order mark, as text editors write it, is skipped.
        {"\xEF\xBB\xBF"
         "CurSel: 2\r\n",
         kCurrent, 2, 0, 0},
        {"\xEF\xBB\xBF"
         "41.714 72.727\r\n",
         kOlder, 0, 72.727, 41.714},
        {"41.714 72.727\r\n", kOlder, 0, 72.727, 41.714},
        {"  -33.9   -151.2  \r\n \r\n\t\n", kOlder, 0, -151.2, -33.9},
        {"  -33.9   -151.2  \r\nignored\r\n", kRefused, 0, 0, 0},
        {"-.5 +7.\n", kOlder, 0, 7, -0.5},
        {"41.714 72.727", kOlder, 0, 72.727, 41.714},
        {"41.714\r\n", kRefused, 0, 0, 0},
        {"41.714    \r\n", kRefused, 0, 0, 0},
        {"41.714\t72.727\r\n", kRefused, 0, 0, 0},
        // A tab beside the space is white space around the numbers.
        {"41.714\t 72.727\r\n", kOlder, 0, 72.727, 41.714},
        {"41.714 \t72.727\r\n", kOlder, 0, 72.727, 41.714},
        {"\r\nCurSel: 0\r\n", kRefused, 0, 0, 0},
        // Only the first 31 characters of the first line count.
        {"                              CurSel: 1\r\n", kRefused, 0, 0, 0},
        {"1                              5\r\n", kRefused, 0, 0, 0},
        {"1 2                            5\r\n", kRefused, 0, 0, 0},
        {"1 2                              \r\n", kOlder, 0, 2, 1},
    };
    for (const FirstLineCase& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const LocationText text = ParseLocationText(c.text);
        // ASSERT, because the checks below read fields that have a meaning only for the expected
        // form.
        ASSERT_EQ(text.form, c.form);
        if (c.form == kCurrent) {
            EXPECT_EQ(text.curSel, c.curSel);
            EXPECT_TRUE(text.locations.empty());
        }
        if (c.form == kOlder) {
            ASSERT_EQ(text.locations.size(), 1u);
            const CLocation& only = text.locations.at(0);
            EXPECT_EQ(only.m_strName, "Current");
            // Exact comparison is right here: the text and the literal in the table name the same
            // decimal number and give the same double.
            EXPECT_EQ(only.m_dLatitude, c.latitude);
            EXPECT_EQ(only.m_dLongitude, c.longitude);
            EXPECT_EQ(only.m_strGrid, LatLonToGrid(c.latitude, c.longitude));
            EXPECT_FALSE(only.m_bBeacon);
            EXPECT_EQ(text.curSel, 0);
        }
    }
    // An empty text has a form of its own, so that callers can tell it from one that was refused.
    EXPECT_EQ(ParseLocationText("").form, LocationTextForm::kEmpty);
}

// Latitude comes before longitude here, as in the line itself; FirstLineCase has them the other
// way round.
struct LineCase {
    std::string_view line;
    std::string_view name;
    std::string_view grid;
    double latitude;
    double longitude;
    bool beacon;
};

// No line is rejected: missing fields stay empty or zero, and fields after the fifth are ignored.
// The beacon flag is true for any number but zero, so 2, -1 and " 1" set it, while "x" does not.
// Names and grids keep their blanks and NUL bytes. A coordinate is read up to the first character
// that does not fit, so "4\0.5" gives 4, and "nan" and "inf" give 0 to keep such values out of the
// list.
TEST(ParseLocationLine, TakesFiveCommaSeparatedFields) {
    const LineCase cases[] = {
        {"Home,FN31pr,41.729,-72.708,0", "Home", "FN31pr", 41.729, -72.708, false},
        {"Beacon 1,FN42aa,42.021,71.958,1", "Beacon 1", "FN42aa", 42.021, 71.958, true},
        {"B,FN42aa,1,2,2", "B", "FN42aa", 1, 2, true},
        {"B,FN42aa,1,2, 1", "B", "FN42aa", 1, 2, true},
        {"B,FN42aa,1,2,-1", "B", "FN42aa", 1, 2, true},
        {"B,FN42aa,1,2,x", "B", "FN42aa", 1, 2, false},
        {"B,FN42aa,1,2,", "B", "FN42aa", 1, 2, false},
        {"B,FN42aa,1,2", "B", "FN42aa", 1, 2, false},
        {"B,FN42aa,1,2,1,extra,more", "B", "FN42aa", 1, 2, true},
        {"B,FN42aa,1,2,0,1", "B", "FN42aa", 1, 2, false},
        {",FN31pr,41.729,72.708,0", "", "FN31pr", 41.729, 72.708, false},
        {"Home,FN31pr", "Home", "FN31pr", 0, 0, false},
        {"", "", "", 0, 0, false},
        {"just a name", "just a name", "", 0, 0, false},
        {",,,,", "", "", 0, 0, false},
        {" Home , FN31pr , 41.5 ,x72,0", " Home ", " FN31pr ", 41.5, 0, false},
        {"Caf\xe9 \xc3\xa9,JN58td,48.146,-11.608,0", "Caf\xe9 \xc3\xa9", "JN58td", 48.146, -11.608,
         false},
        {"N\0me\r,G\0d,4\0.5,1,1"sv, "N\0me\r"sv, "G\0d"sv, 4, 1, true},
        {"Far,XX99zz,nan,inf,1", "Far", "XX99zz", 0, 0, true},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::string(c.line));
        const CLocation location = ParseLocationLine(c.line);
        EXPECT_EQ(location.m_strName, c.name);
        EXPECT_EQ(location.m_strGrid, c.grid);
        EXPECT_EQ(location.m_dLatitude, c.latitude);
        EXPECT_EQ(location.m_dLongitude, c.longitude);
        EXPECT_EQ(location.m_bBeacon, c.beacon);
    }
}

// The brackets make empty names visible and keep neighbours apart: records "a", "" and "b" give
// "[a][][b]".
std::string Names(const CMyPosList& locations) {
    std::string names;
    for (std::size_t i = 0; i < locations.size(); ++i) {
        names += '[' + locations.at(i).m_strName + ']';
    }
    return names;
}

// A line feed ends a record, and one CR directly before it, or at the very end of the text, is
// dropped; other CRs belong to the name. A final line feed starts no further record, but text
// without one still counts, so a lone "\r" after the first line gives one record with an empty
// name.
TEST(ParseLocationText, GivesOneRecordPerLineWhateverTheLineEnds) {
    const struct {
        std::string_view text;
        std::string_view names;
    } cases[] = {
        {"CurSel: 0\r\na\r\n\r\nb\nc", "[a][][b][c]"},
        {"CurSel: 0\r\na\r\n", "[a]"},
        {"CurSel: 0\r\na\n\n", "[a][]"},
        {"CurSel: 0\na\rb\r\n", "[a\rb]"},  // only the CR before the line end goes
        {"CurSel: 0\na\r\r\n", "[a\r]"},
        {"CurSel: 0\nx\r", "[x]"},
        {"CurSel: 0\n\r", "[]"},
        {"CurSel: 0\n\0\n\0"sv, "[\0][\0]"sv},
        // The tail of a long first line is not a further record.
        {"CurSel: 0 and a first line much longer than thirty-one characters\r\nA\r\n", "[A]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const LocationText text = ParseLocationText(c.text);
        ASSERT_EQ(text.form, kCurrent);
        EXPECT_EQ(Names(text.locations), c.names);
    }
}

// The limit of 31 characters applies to the first line alone. A record's line has to be read
// whole, because a cut would lose the fields behind the name or turn the rest into a second
// record.
TEST(ParseLocationText, ReadsALongLineWholeAsOneRecord) {
    const std::string name(100000, 'n');
    const std::string text =
        "CurSel: 1\r\n" + name + ",FN31pr,41.7,72.7,1\r\nNext,FN42aa,1,2,0\r\n";
    const LocationText parsed = ParseLocationText(text);
    ASSERT_EQ(parsed.locations.size(), 2u);
    EXPECT_EQ(parsed.locations.at(0).m_strName, name);
    EXPECT_EQ(parsed.locations.at(0).m_strGrid, "FN31pr");
    EXPECT_TRUE(parsed.locations.at(0).m_bBeacon);
    EXPECT_EQ(parsed.locations.at(1).m_strName, "Next");
}

TEST(ParseLocationText, RefusesMoreLinesThanTheLimit) {
    // Each line feed after the first line is an empty record, which makes one more than allowed.
    // The text is refused as a whole, since a shortened list would lose records at the next save.
    const std::string tooMany = "CurSel: 0\n" + std::string(kMaxLocationLines + 1, '\n');
    EXPECT_EQ(ParseLocationText(tooMany).form, kRefused);
}

// Coordinates are written with three decimals, so 41.71449 becomes 41.714. The index is written as
// given, even -2, and a record with nothing set still gets its line, so positions in the list
// match those in the file.
TEST(FormatLocationText, WritesTheCurSelLineAndOneCrLfLinePerRecord) {
    CMyPosList list;
    list.Append({.m_strGrid = "FN31pr",
                 .m_strName = "Home",
                 .m_dLatitude = 41.71449,
                 .m_dLongitude = -72.708,
                 .m_bBeacon = false});
    list.Append({});
    list.Append({.m_strGrid = "FN42aa",
                 .m_strName = "Beacon 1",
                 .m_dLatitude = 42.021,
                 .m_dLongitude = 71.958,
                 .m_bBeacon = true});
    EXPECT_EQ(FormatLocationText(list, -2),
              "CurSel: -2\r\n"
              "Home,FN31pr,41.714,-72.708,0\r\n"
              ",,0.000,0.000,0\r\n"
              "Beacon 1,FN42aa,42.021,71.958,1\r\n");
    EXPECT_EQ(FormatLocationText(CMyPosList{}, 0), "CurSel: 0\r\n");
}

// This holds for text in the form the writer itself uses: three decimals, a flag of 0 or 1, and CR
// LF. A coordinate typed as "1" would come back as "1.000". The letters' case in a grid, blanks,
// NULs and bytes outside ASCII must pass through unchanged.
TEST(FormatLocationText, WritesUneditedRecordsBackByteForByte) {
    const std::string_view file =
        "CurSel: 1\r\n"
        "Home,FN31pr,41.729,-72.708,0\r\n"
        "Caf\xe9 \xc3\xa9\x80\xff,jn58TD,48.146,-11.608,1\r\n"
        "N\0me\r,G\0d,0.000,0.000,0\r\n"
        " spaced , grid ,-0.500,180.000,0\r\n"sv;
    const LocationText parsed = ParseLocationText(file);
    EXPECT_EQ(FormatLocationText(parsed.locations, parsed.curSel), file);
}

// The pictures in the README show these locations: every grid square in them
// is the one its row's coordinates lie in.
TEST(PicturedLocations, EachGridIsTheSquareItsCoordinatesLieIn) {
    std::ifstream in(TOLVANE_PICTURED_LOCATIONS, std::ios::binary);
    std::ostringstream bytes;
    // If the file cannot be opened, nothing is copied and the text stays empty. Its form is then
    // kEmpty, so the next check fails instead of the loop passing over no records.
    bytes << in.rdbuf();
    const LocationText text = ParseLocationText(bytes.str());
    ASSERT_EQ(text.form, LocationTextForm::kCurrent);
    ASSERT_GE(text.locations.size(), 3u);
    for (std::size_t i = 0; i < text.locations.size(); ++i) {
        const CLocation& location = text.locations.at(i);
        std::string grid = location.m_strGrid;  // as typed: the letters' case is free
        // The comparison is made in capitals. The parameter is unsigned char because std::toupper
        // is undefined for negative values, which a plain char can hold.
        std::transform(grid.begin(), grid.end(), grid.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        EXPECT_EQ(LatLonToGrid(location.m_dLatitude, location.m_dLongitude), grid)
            << location.m_strName;
    }
}

}  // namespace
