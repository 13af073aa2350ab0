// SPDX-License-Identifier: GPL-3.0-or-later
#include "logs/adx_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "geodesy/locator.h"
#include "tests/logs/log_fixture.h"

using namespace tolvane;

namespace {

// The locator is dereferenced without a check, so the literal must stay a valid one.
LogPathOptions FromFn31pr() {
    LogPathOptions options;
    options.station = ReadLocator("FN31pr")->centre;
    return options;
}

TEST(AdxLog, SetsEachRecordsPathAndKeepsEverythingElse) {
    // The declaration, comments before and inside, the header, attributes,
    // an entity, UTF-8 text, an existing DISTANCE, a record on one line and
    // a record without a grid.
    std::vector<RecordNote> notes;
    const AdxPaths paths = AddPathsToAdx(ReadFixture("export.adx"), FromFn31pr(),
                                         [&](const RecordNote& note) { notes.push_back(note); });
    ASSERT_FALSE(paths.error) << paths.error->message;
    EXPECT_EQ(paths.text, ReadFixture("export.expected.adx"));
    // The counts divide the records: 3 updated and 1 without ends make 4. The single note below is
    // for record 4, and its line is counted in the whole file, not within the record.
    EXPECT_EQ(paths.counts.records, 4u);
    EXPECT_EQ(paths.counts.updated, 3u);
    EXPECT_EQ(paths.counts.withoutEnds, 1u);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].number, 4u);
    EXPECT_EQ(notes[0].line, 26u);
    EXPECT_EQ(notes[0].call, "W1AW");
    // The same figures as the text form gives the same contact.
    EXPECT_NE(paths.text.find("<QTH>M\xC3\xBCnchen &amp; Umgebung</QTH>"), std::string::npos);
    // The line breaks and the indentation are part of the text looked for, so this checks where
    // the two elements stand as well as their figures.
    EXPECT_NE(paths.text.find("<DISTANCE>6353.28</DISTANCE>\n      <ANT_AZ>52.37</ANT_AZ>\n"
                              "    </RECORD>"),
              std::string::npos);
}

TEST(AdxLog, OnlyMissingKeepsWhatIsThere) {
    LogPathOptions options = FromFn31pr();
    // With this set a DISTANCE already in the log stays, so 9999 must survive although it is no
    // computed figure.
    options.onlyMissing = true;
    const AdxPaths paths = AddPathsToAdx(ReadFixture("export.adx"), options, {});
    ASSERT_FALSE(paths.error);
    EXPECT_NE(paths.text.find("<DISTANCE>9999</DISTANCE>"), std::string::npos);
    EXPECT_NE(paths.text.find("<ANT_AZ>117.12</ANT_AZ>"), std::string::npos);
}

TEST(AdxLog, WritesNothingForALogItCannotRead) {
    const struct {
        std::string log;
        std::size_t line;
        const char* message;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<ADX><RECORDS>\n<RECORD><CALL>X</CALL></RECORDS></ADX>\n", 3,
         "it is not well-formed XML"},
        {"<LOG></LOG>", 1, "its root element is <LOG>, not <ADX>"},
        {std::string("\xFF\xFE<\0A\0D\0X\0/\0>\0", 14), 1, "it is not in UTF-8"},
        {"", 1, "it is not well-formed XML"},
        // The library would stop at the NUL and the rest be lost.
        {std::string("<ADX><RECORDS></RECORDS></ADX>\n\0</ADX><X>", 42), 2,
         "it is not well-formed XML: a NUL byte"},
    };
    for (const auto& c : cases) {
        const AdxPaths paths = AddPathsToAdx(c.log, FromFn31pr(), {});
        ASSERT_TRUE(paths.error) << c.message;
        EXPECT_EQ(paths.error->line, c.line) << c.message;
        EXPECT_NE(paths.error->message.find(c.message), std::string::npos) << paths.error->message;
        // On an error the text must be empty, so that a caller cannot write out half a log.
        EXPECT_TRUE(paths.text.empty());
    }
}

TEST(AdxLog, IsToldFromAdifTextByItsStart) {
    // A byte order mark and white space before the first tag are passed over, and the root's name
    // may be in lower case. An empty text is not taken for ADX.
    const struct {
        const char* start;
        bool adx;
    } cases[] = {
        {"<?xml version=\"1.0\"?>", true},
        {"\xEF\xBB\xBF\r\n  <ADX>", true},
        {"<!-- a log -->", true},
        {"<adx>", true},
        {"<CALL:4>W1AW<EOR>", false},
        {"ADIF export\n<EOH>", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LooksLikeAdx(c.start), c.adx) << c.start;
    }
}

TEST(AdxLog, KeepsWhatStandsAroundTheRootWhole) {
    // Where the root element's text ends is found in the file's own bytes:
    // not inside a later comment that holds its end tag, nor inside an
    // attribute value that holds '>' or "/>".
    const char* const record =
        "<RECORDS><RECORD><GRIDSQUARE>JN58td</GRIDSQUARE></RECORD></RECORDS>";
    // The text around the root must come through even where it is not XML, as in the first case
    // with its 0x03 bytes. The second root's end tag has a space before its '>', which XML allows,
    // and the last root is a single empty element.
    const struct {
        std::string before, root, after;
    } cases[] = {
        {"", std::string("<ADX>") + record + "</ADX>",
         "\x03g=<!--</ADX>D</ADX>\x03g=<!--</ADX>-->"},
        {"<!-- </ADX> -->", std::string("<ADX>") + record + "</ADX >", "\n<?pi </ADX>?>\n"},
        {"", std::string("<ADX note='a/>b>'>") + record + "</ADX>", "<!--/>-->"},
        {"", "<ADX note=\"/>\"/>", "\n<!-- </ADX> -->"},
    };
    for (const auto& c : cases) {
        const std::string log = c.before + c.root + c.after;
        const AdxPaths paths = AddPathsToAdx(log, FromFn31pr(), {});
        ASSERT_FALSE(paths.error) << log;
        EXPECT_TRUE(paths.text.starts_with(c.before)) << paths.text;
        EXPECT_TRUE(paths.text.ends_with(c.after)) << paths.text;
        // The output is read again: figures put at the wrong place, such as past the root's end,
        // could still pass the two checks above but would give an error or another record count
        // here.
        const AdxPaths again = AddPathsToAdx(paths.text, FromFn31pr(), {});
        ASSERT_FALSE(again.error) << paths.text;
        EXPECT_EQ(again.counts.records, paths.counts.records) << log;
    }
}

}  // namespace
