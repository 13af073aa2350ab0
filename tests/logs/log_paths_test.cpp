// SPDX-License-Identifier: GPL-3.0-or-later
#include "logs/log_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "geodesy/locator.h"
#include "geodesy/long_path.h"
#include "geodesy/path_calc.h"
#include "logs/adif_location.h"
#include "logs/adif_reader.h"
#include "tests/logs/log_fixture.h"
#include "text/number_text.h"

using namespace tolvane;

namespace {

LatLon Centre(const char* grid) {
    return ReadLocator(grid)->centre;
}

// AppendFixed adds to the string it is given, so the text starts empty.
std::string TwoDecimals(double value) {
    std::string text;
    AppendFixed(text, value, 2);
    return text;
}

// The station given on the command line in these tests: FN31pr.
const std::optional<LatLon> kStation = Centre("FN31pr");

TEST(LogPaths, SetsEachRecordsPathAndKeepsEveryOtherByte) {
    // A real export's shapes: a header, CR LF line ends, lower-case tags and
    // <eor>, type indicators, a multi-byte QTH, a comment between records,
    // an existing DISTANCE, a record without a grid, fields back to back.
    const std::string log = ReadFixture("export.adi");
    const LogPaths paths = AddPathsToLog(log, kStation);
    ASSERT_TRUE(paths.complete);
    EXPECT_EQ(paths.text, ReadFixture("export.expected.adi"));
    // The counts divide the records: 4 updated and 1 without ends make 5. A record that merely
    // lacks a grid is counted but gets no note.
    EXPECT_EQ(paths.records, 5u);
    EXPECT_EQ(paths.updated, 4u);
    EXPECT_EQ(paths.withoutEnds, 1u);  // W1AW: no grid, no coordinates
    EXPECT_EQ(paths.unreadable, 0u);
    EXPECT_TRUE(paths.notes.empty());
}

TEST(LogPaths, FiguresArePathsBetweenTheRightEnds) {
    // Each record's figures, against the path between the ends it names:
    // the extended grid, coordinates east positive, the station given for
    // a record without its own, and the long path for ANT_PATH L.
    const std::string out = AddPathsToLog(ReadFixture("export.adi"), kStation).text;
    // In the order of the log, with no entry for the record that has no grid. LatLon counts
    // longitude west positive, the reverse of ReadAdifLocation: 0.125 is west of Greenwich, and
    // 151 degrees 12 minutes east is written as a negative number.
    const struct {
        LatLon near;
        LatLon far;
        bool longPath;
    } expected[] = {
        {Centre("FN31pr"), Centre("JN58td"), false},
        {Centre("JN58td45"), Centre("FN42"), true},
        {{51.5, 0.125}, {-(33.0 + 52.0 / 60.0), -(151.0 + 12.0 / 60.0)}, false},
        {Centre("FN31pr"), Centre("PM95vq"), false},
    };
    AdifReader reader(out);
    AdifRecord record;
    std::size_t updated = 0;
    while (reader.Next(record)) {
        // ADIF field names do not depend on case, so a lower-case name must find the field however
        // the log spells it.
        const AdifField* distance = record.Find("distance");
        const AdifField* azimuth = record.Find("ant_az");
        if (distance == nullptr) {
            // The two figures are written together or not at all: a record without a distance must
            // have no azimuth either.
            EXPECT_EQ(azimuth, nullptr);
            continue;
        }
        // Stops the test before an unexpected fifth distance would index past the table.
        ASSERT_LT(updated, std::size(expected));
        const auto& e = expected[updated++];
        // The dereference relies on the two ends being different places, since a path between
        // equal ends does not exist.
        PathResult path = *SolvePath(e.near, e.far);
        if (e.longPath) {
            path = *SolveLongPath(e.near, e.far).path;
        }
        EXPECT_EQ(distance->data, TwoDecimals(path.km));
        ASSERT_NE(azimuth, nullptr);
        EXPECT_EQ(azimuth->data, TwoDecimals(path.bearing));
    }
    // Next returns false at a fault as well as at the end, so only Error tells that the whole
    // output was read.
    EXPECT_FALSE(reader.Error());
    // Catches too few distances, as the check inside the loop catches too many.
    EXPECT_EQ(updated, std::size(expected));
}

TEST(LogPaths, WithoutAStationOnlyRecordsWithTheirOwnGetAPath) {
    // Without a station the record that leaned on it moves from updated to withoutEnds: 4 and 1
    // become 3 and 2, still 5 records.
    const LogPaths paths = AddPathsToLog(ReadFixture("export.adi"), std::nullopt);
    ASSERT_TRUE(paths.complete);
    EXPECT_EQ(paths.updated, 3u);
    EXPECT_EQ(paths.withoutEnds, 2u);  // W1AW, and JA1XX without MY_ fields
}

// The DISTANCE a record gets, or nothing.
std::optional<std::string> DistanceOf(const std::string& log) {
    AdifReader reader(log);
    AdifRecord record;
    // Only the first record is read, which is enough for the logs of one record that use this.
    if (!reader.Next(record)) {
        return std::nullopt;
    }
    const AdifField* distance = record.Find("DISTANCE");
    return distance != nullptr ? std::optional<std::string>(distance->data) : std::nullopt;
}

TEST(LogPaths, EachEndComesFromItsMostPreciseField) {
    // The true centres: the square FN31 is 72 to 74 W, 41 to 42 N; the
    // field FN 60 to 80 W, 40 to 50 N; FN41 lies east of FN31, FN32 north.
    const LatLon fn31{41.5, 73.0};
    // 41 degrees 43 minutes north, 72 degrees 43 minutes west, with west positive as in fn31
    // above.
    const LatLon coordinates{41.0 + 43.0 / 60.0, 72.0 + 43.0 / 60.0};
    // Near is the station's end and far the other one. For the first case, subsquare "ll" would
    // have its centre at 11.5/24 of the square, 41.479 N 73.042 W, instead of 41.5 N 73 W. FN31
    // and FN41 share the edge at 72 W, whose middle is 41.5 N; with FN32 and FN42 the four meet at
    // 42 N 72 W. RL99 ends at 180 E where AL09 begins, so averaging their longitudes without care
    // for the date line would give a place near 0 instead of 180.
    const struct {
        const char* log;
        LatLon near;
        LatLon far;
    } cases[] = {
        // A square is its true centre, not subsquare "ll"'s.
        {"<GRIDSQUARE:4>FN31<EOR>", *kStation, fn31},
        // A field alone is its centre, and the station's own.
        {"<MY_GRIDSQUARE:2>FN<GRIDSQUARE:4>FN31<EOR>", {45.0, 70.0}, fn31},
        // Coordinates beat a grid of any length.
        {"<GRIDSQUARE:4>FN31<LAT:11>N041 43.000<LON:11>W072 43.000<EOR>", *kStation, coordinates},
        {"<MY_GRIDSQUARE:6>FN31pr<MY_LAT:11>N041 43.000<MY_LON:11>W072 43.000"
         "<GRIDSQUARE:6>JN58td<EOR>",
         coordinates, Centre("JN58td")},
        // A rover's two or four squares: their common edge or corner.
        {"<VUCC_GRIDS:9>FN31,FN41<EOR>", *kStation, {41.5, 72.0}},
        {"<VUCC_GRIDS:20>FN32, FN31,FN42,FN41<EOR>", *kStation, {42.0, 72.0}},
        {"<VUCC_GRIDS:9>RL99,AL09<EOR>", *kStation, {29.5, -180.0}},
        {"<MY_VUCC_GRIDS:9>FN31,FN32<GRIDSQUARE:6>JN58td<EOR>", {42.0, 73.0}, Centre("JN58td")},
        // ... which beat a square, not a grid square of six characters.
        {"<GRIDSQUARE:4>FN31<VUCC_GRIDS:9>FN31,FN41<EOR>", *kStation, {41.5, 72.0}},
        {"<GRIDSQUARE:6>JN58td<VUCC_GRIDS:9>FN31,FN41<EOR>", *kStation, Centre("JN58td")},
    };
    for (const auto& c : cases) {
        const LogPaths paths = AddPathsToLog(c.log, kStation);
        ASSERT_TRUE(paths.complete) << c.log;
        EXPECT_EQ(paths.updated, 1u) << c.log << (paths.notes.empty() ? "" : paths.notes[0]);
        // Only the distance is compared, so a wrong end shows up only if it changes the distance
        // by enough to alter two decimals.
        EXPECT_EQ(DistanceOf(paths.text), TwoDecimals(SolvePath(c.near, c.far)->km)) << c.log;
    }
}

TEST(LogPaths, NamesARoversSquaresThatAreNotAdjacent) {
    // In turn: a square apart, the same one twice, one alone, three, two that touch only at a
    // corner, a field beyond the letters A to R, four that do not form a two by two block, and two
    // of six characters.
    for (const char* vucc : {"FN31,FN51", "FN31,FN31", "FN31", "FN31,FN41,FN32", "FN31,FN42",
                             "FN31,XX99", "FN31,FN41,FN32,FN33", "FN31pr,FN41pr"}) {
        // The length is taken from the text itself, so the log is well formed and only the value
        // of the field is at fault.
        const std::string log =
            "<VUCC_GRIDS:" + std::to_string(std::string(vucc).size()) + ">" + vucc + "<EOR>";
        const LogPaths paths = AddPathsToLog(log, kStation);
        // One unusable field does not spoil the log: it stays complete, the record is left as it
        // was and a note names it.
        ASSERT_TRUE(paths.complete);
        EXPECT_EQ(paths.text, log);
        ASSERT_EQ(paths.notes.size(), 1u) << vucc;
        EXPECT_NE(paths.notes[0].find("is not two or four adjacent grid squares"),
                  std::string::npos)
            << paths.notes[0];
    }
}

TEST(LogPaths, AnEndOfFileMarkAfterTheLastRecordEndsTheData) {
    // As a confirmation service ends its reports: the mark and what follows
    // it are kept as they are.
    const std::string report =
        "ARRL Logbook of the World Status Report\n<PROGRAMID:4>LoTW\n<eoh>\n"
        "<CALL:4>W1AW<GRIDSQUARE:4>FN31<QSL_RCVD:1>Y\n<eor>\n\n<APP_LoTW_EOF>\n";
    const LogPaths paths = AddPathsToLog(report, kStation);
    ASSERT_TRUE(paths.complete) << paths.error->message;
    EXPECT_EQ(paths.updated, 1u);
    EXPECT_TRUE(paths.text.ends_with("<eor>\n\n<APP_LoTW_EOF>\n")) << paths.text;
    // A record after such a mark would be lost: that is still refused.
    const LogPaths more = AddPathsToLog("<CALL:2>K1<EOR><APP_X_EOF><CALL:2>K2<EOR>", kStation);
    ASSERT_FALSE(more.complete);
    EXPECT_NE(more.error->message.find("<APP_X_EOF> has no length"), std::string::npos);
}

TEST(LogPaths, ABearingThatRoundsTo360IsWrittenAs0) {
    // Due north but for a few thousandths of a degree west.
    const LogPaths paths = AddPathsToLog(
        "<MY_LAT:11>N041 00.000<MY_LON:11>W072 00.000<LAT:11>N042 00.000<LON:11>W072 00.001<EOR>",
        std::nullopt);
    // The bearing lies just under 360 and would print as 360.00 with two decimals. The check
    // includes the length in the tag, which must be 4 for "0.00" and not 6.
    ASSERT_EQ(paths.updated, 1u);
    EXPECT_NE(paths.text.find("<ANT_AZ:4>0.00"), std::string::npos) << paths.text;
}

TEST(LogPaths, LeavesRecordsItCannotReadAsTheyWereAndNamesThem) {
    const struct {
        const char* log;
        const char* note;
    } cases[] = {
        {"<CALL:2>K1 <GRIDSQUARE:4>ZZ99 <EOR>", "GRIDSQUARE \"ZZ99\" is not a grid square"},
        {"<CALL:2>K1 <GRIDSQUARE:6>FN31pr <GRIDSQUARE_EXT:2>AX <EOR>",
         "GRIDSQUARE_EXT extends a GRIDSQUARE of 6 characters, not 8"},
        {"<CALL:2>K0\n<EOR>\n<CALL:2>K1 <LAT:11>N041 43.500 <EOR>",
         "Record 2 (line 3): LAT without LON"},
        {"<CALL:2>K1 <LAT:11>E041 43.500 <LON:11>W072 42.700 <EOR>",
         "LAT \"E041 43.500\" is not a latitude"},
        {"<MY_LAT:11>N041 43.500 <MY_LON:11>W072 60.000 <GRIDSQUARE:4>JN58 <EOR>",
         "MY_LON \"W072 60.000\" is not a longitude"},
        {"<GRIDSQUARE:4>FN31<MY_GRIDSQUARE:4>F\x01\xff\x31<EOR>",
         "MY_GRIDSQUARE \"F??1\" is not a grid square"},
        // Text in UTF-8 is shown as it is.
        {"<GRIDSQUARE:4>F\xC3\xBC"
         "1<EOR>",
         "GRIDSQUARE \"F\xC3\xBC"
         "1\" is not a grid square"},
    };
    for (const auto& c : cases) {
        const LogPaths paths = AddPathsToLog(c.log, kStation);
        // A record that cannot be read counts as unreadable but does not make the log incomplete;
        // that is kept for faults in the ADIF structure, which leave no text at all.
        ASSERT_TRUE(paths.complete) << c.log;
        EXPECT_EQ(paths.text, c.log);
        EXPECT_EQ(paths.unreadable, 1u);
        ASSERT_EQ(paths.notes.size(), 1u);
        EXPECT_NE(paths.notes[0].find(c.note), std::string::npos) << paths.notes[0];
    }
}

TEST(LogPaths, NamesRecordsWithoutAPathBetweenTheirEnds) {
    // FN31PR and FN31pr are the same subsquare, as case does not count. FN31pq is the next one to
    // the south, 2.5 minutes of latitude away, and the lower-case l still asks for the long path.
    const struct {
        const char* log;
        const char* note;
    } cases[] = {
        {"<MY_GRIDSQUARE:6>FN31pr<GRIDSQUARE:6>FN31PR<eor>", "both ends are the same place"},
        {"<MY_GRIDSQUARE:6>FN31pr<GRIDSQUARE:6>FN31pq<ANT_PATH:1>l<eor>",
         "no long path: the ends are too close"},
    };
    for (const auto& c : cases) {
        const LogPaths paths = AddPathsToLog(c.log, std::nullopt);
        ASSERT_TRUE(paths.complete);
        EXPECT_EQ(paths.text, c.log);
        // The fields were read without trouble and only the path is lacking, so these records are
        // named in a note but not counted as unreadable.
        EXPECT_EQ(paths.unreadable, 0u);
        ASSERT_EQ(paths.notes.size(), 1u);
        EXPECT_NE(paths.notes[0].find(c.note), std::string::npos) << paths.notes[0];
    }
}

TEST(LogPaths, WritesNothingForALogItCannotReadWhole) {
    std::string nul = "<CALL:2>K1 <GRIDSQUARE:4>FN31 <EOR>\n";
    // Position 20 is the R near the end of the name GRIDSQUARE, so the NUL stands inside a tag.
    nul[20] = '\0';
    const struct {
        std::string log;
        std::size_t line;
        const char* message;
    } cases[] = {
        {ReadFixture("truncated.adi"), 18,
         "says its data is 6 bytes long, but only 3 bytes follow"},
        {"<CALL:2>K1 <EOR>\r\n<CALL:2>K2 <GRIDSQUARE:4>FN31\r\n", 2,
         "the last record has no <eor>: the log is cut short"},
        {"<CALL:1099511627776>K1 <EOR>", 1, "says its data is 1099511627776 bytes long"},
        {"<CALL:99999999999999999999999>K1 <EOR>", 1, "bytes long, but only"},
        {nul, 1, "NUL byte"},
        {"Exported by a logger\n<ADIF_VER:5>3.1.4\n<CALL:2>K1 <EOR>\n", 3,
         "<EOR> comes before any <eoh>"},
        {"Exported by a logger\n<ADIF_VER:5>3.1.4\n", 1, "not ended by <eoh>"},
        {"<CALL:2>K1 <EOR>\n<CALL:2>K2 -> <- <EOR>", 2, "a '<' there opens no data specifier"},
        {"<CALL>K1 <EOR>", 1, "<CALL> has no length"},
        {"<CALL:2>K1 <EOR><EOH>", 1, "<EOH> stands after the header"},
        {"<CALL:2>K1 <EOR><CALL:2>K2 <GRIDSQ", 1, "ends inside a data specifier"},
        {"<CALL:2:S:X>K1 <EOR>", 1, "more than a name, a length and a type"},
    };
    for (const auto& c : cases) {
        const LogPaths paths = AddPathsToLog(c.log, kStation);
        SCOPED_TRACE(c.message);
        // Complete, text and error go together: an incomplete log has an error and an empty text,
        // so nothing partial can be saved by mistake.
        EXPECT_FALSE(paths.complete);
        EXPECT_TRUE(paths.text.empty());
        ASSERT_TRUE(paths.error);
        EXPECT_EQ(paths.error->line, c.line);
        EXPECT_NE(paths.error->message.find(c.message), std::string::npos) << paths.error->message;
    }
}

TEST(LogPaths, AnEmptyLogOrAHeaderAloneIsWhole) {
    // Text before <EOH> is a header and a blank line alone is nothing. Both are kept byte for
    // byte, also behind a byte order mark.
    for (const std::string log :
         {"", "Nothing logged yet\r\n<EOH>\r\n", "\r\n", "\xEF\xBB\xBF\r\n<EOH>\r\n"}) {
        const LogPaths paths = AddPathsToLog(log, kStation);
        ASSERT_TRUE(paths.complete);
        EXPECT_EQ(paths.text, log);
        EXPECT_EQ(paths.records, 0u);
    }
}

TEST(LogPaths, BlankLinesBeforeTheFirstRecordAreNoHeader) {
    // If the mark and the blank line were taken for a header, this log would be refused because
    // its <EOR> comes before any <eoh>.
    const LogPaths paths = AddPathsToLog("\xEF\xBB\xBF\r\n<GRIDSQUARE:4>JN58 <EOR>\r\n", kStation);
    ASSERT_TRUE(paths.complete);
    EXPECT_EQ(paths.updated, 1u);
}

// The log written from a stream read in pieces of `piece` bytes.
struct StreamedLog {
    std::string text;
    LogPathCounts counts;
};
// The reader takes its bytes from the stream as it goes, so the stream must outlive it. The log's
// full size is handed over beside the piece size.
StreamedLog WriteStreamed(const std::string& log, std::size_t piece) {
    std::istringstream in(log);
    AdifReader reader(in, log.size(), piece);
    std::ostringstream out;
    LogPathOptions options;
    options.station = kStation;
    StreamedLog streamed;
    // Output goes straight to the stream while the log is being read, and the empty last argument
    // means that no notes are collected.
    streamed.counts = WriteLogWithPaths(reader, out, options, {});
    streamed.text = out.str();
    return streamed;
}

TEST(LogPaths, AStreamReadInPiecesGivesWhatTheWholeLogGives) {
    std::string nul = ReadFixture("export.adi");
    // Puts the NUL 30 bytes before the end, so with small pieces many bytes have been read before
    // it turns up.
    nul[nul.size() - 30] = '\0';
    const std::string logs[] = {
        ReadFixture("export.adi"),
        ReadFixture("truncated.adi"),
        nul,
        "\xEF\xBB\xBF\r\n<GRIDSQUARE:4>JN58 <EOR>\r\n<APP_X_EOF>\r\n",
        "Header\n<EOH>\n<NOTES:40>a long field that spans several pieces.<GRIDSQUARE:4>JN58<EOR>",
        "<CALL:2>K1 <EOR>\r\n<CALL:2>K2 <GRIDSQUARE:4>FN31\r\n",
        "<CALL:2>K1 <EOR>\n<CALL:2>K2 -> <- <EOR>",
        // A mark without a length that is not the last thing: named.
        "<CALL:2>K1<EOR>\n<APP_A_RATHER_LONG_NAME_EOF>\n<CALL:2>K2<EOR>",
        // A fault before a NUL byte: the NUL is named, as for the log whole.
        std::string("Log\r\n<AD\r\n<EOH>\r\nmore\n\0 <CALL:2>K1 <EOR>", 32),
    };
    for (const std::string& log : logs) {
        const LogPaths whole = AddPathsToLog(log, kStation);
        // Pieces of 1 byte split each tag, each CR LF and the byte order mark; 100000 takes any of
        // the logs spelled out above in one go.
        for (const std::size_t piece : {1, 2, 3, 7, 64, 100000}) {
            SCOPED_TRACE(testing::Message() << "piece " << piece << ": " << log.substr(0, 30));
            const StreamedLog streamed = WriteStreamed(log, piece);
            // Whether there is a fault must not depend on the piece size. The text is compared
            // only for whole logs, since AddPathsToLog gives none after a fault.
            ASSERT_EQ(bool(streamed.counts.error), !whole.complete);
            if (whole.complete) {
                EXPECT_EQ(streamed.text, whole.text);
                EXPECT_EQ(streamed.counts.updated, whole.updated);
            } else {
                // The line must be counted across pieces: counting anew in each one would give a
                // smaller number.
                EXPECT_EQ(streamed.counts.error->line, whole.error->line);
                EXPECT_EQ(streamed.counts.error->message, whole.error->message);
            }
        }
    }
}

TEST(AdifLocation, ReadsTheLocationType) {
    // North and east are positive here, so 41 degrees 43.5 minutes north is 41 + 43.5 / 60 =
    // 41.725. The form is fixed: a letter that suits the axis, three digits for degrees even in a
    // latitude, one space, and minutes with three decimals. The limits 90 and 180 themselves are
    // accepted, and a thousandth of a minute beyond them is not.
    const struct {
        const char* text;
        AdifAxis axis;
        std::optional<double> degrees;
    } cases[] = {
        {"N041 43.500", AdifAxis::kLatitude, 41.725},
        {"s033 52.000", AdifAxis::kLatitude, -(33.0 + 52.0 / 60.0)},
        {"W072 42.700", AdifAxis::kLongitude, -(72.0 + 42.7 / 60.0)},
        {"E180 00.000", AdifAxis::kLongitude, 180.0},
        {"N090 00.000", AdifAxis::kLatitude, 90.0},
        {"N090 00.001", AdifAxis::kLatitude, std::nullopt},
        {"E180 00.001", AdifAxis::kLongitude, std::nullopt},
        {"N041 60.000", AdifAxis::kLatitude, std::nullopt},
        {"E041 43.500", AdifAxis::kLatitude, std::nullopt},
        {"N041 43.500", AdifAxis::kLongitude, std::nullopt},
        {"N41 43.500", AdifAxis::kLatitude, std::nullopt},
        {"N041 43.50", AdifAxis::kLatitude, std::nullopt},
        {"N041-43.500", AdifAxis::kLatitude, std::nullopt},
        {"41.725", AdifAxis::kLatitude, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> degrees = ReadAdifLocation(c.text, c.axis);
        // An ASSERT, because the comparison below dereferences both values and needs the two to
        // agree on whether there is one.
        ASSERT_EQ(degrees.has_value(), c.degrees.has_value()) << c.text;
        if (degrees) {
            // The tolerance leaves room for rounding when degrees and minutes are added, as a
            // different order of operations can change the last bits.
            EXPECT_NEAR(*degrees, *c.degrees, 1e-12) << c.text;
        }
    }
}

}  // namespace
