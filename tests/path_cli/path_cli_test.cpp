// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_cli/path_cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "files/replace_file.h"
#include "path_cli/batch.h"
#include "path_cli/path_options.h"
#include "resources/version.h"
#include "tests/logs/log_fixture.h"
#include "tests/support/temp_dir.h"

using namespace tolvane;

namespace {

namespace fs = std::filesystem;

// Home is current; "home" differs from it only in case; three beacons, one
// of them with a grid that is not a grid square.
constexpr const char* kSavedLocations =
    "CurSel: 1\r\n"
    "Beacon A,FN31pq,41.715,72.728,1\r\n"
    "Home,FN31pr,41.729,72.708,0\r\n"
    "home,JN58td,48.1,-11.6,0\r\n"
    "Far beacon,JN58TD,48.146,-11.608,1\r\n"
    "Broken,XX,0.000,0.000,1\r\n"
    "M\xC3\xBCnchen Club,JN58td,48.1,-11.6,0\r\n";

// The columns when --units is not given: miles and km side by side. With --units a single distance
// column, named for the unit, takes their place, and lp_km is renamed to match.
constexpr const char* kCsvHeader = "from,to,name,bearing,reverse,miles,km,lp_bearing,lp_km\n";
// Batch rows end in one more column, which says why a line has no figures and is empty on a good
// row.
constexpr const char* kBatchHeader =
    "from,to,name,bearing,reverse,miles,km,lp_bearing,lp_km,error\n";

struct Outcome {
    // Not a status these tests expect of the program, so an outcome that was never filled in
    // cannot pass for success.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program in this process, with string streams for its standard streams. `directory`
// takes the place of the working directory: relative file names and the saved locations are looked
// for there.
Outcome RunIn(const fs::path& directory, const std::vector<std::string>& arguments,
              const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Outcome run;
    run.status = RunPathCli(arguments, {in, out, err, directory});
    run.out = out.str();
    run.err = err.str();
    return run;
}

class PathCli : public testing::Test {
protected:
    // The members are made before the constructor's body runs, so the directory exists by now.
    // Each test gets its own copy of the file and may overwrite it.
    PathCli() { WriteBytes(m_dir / "Tolv.dat", kSavedLocations); }

    Outcome Invoke(const std::vector<std::string>& arguments, const std::string& input = {}) const {
        return RunIn(m_dir.Path(), arguments, input);
    }

    TempDir m_dir;
};

TEST_F(PathCli, PrintsTheWindowsRowsInEachFormat) {
    // The named places come first and the beacons after them, unless --no-beacons is given. Text
    // has two decimals, CSV and JSON three. Where there is no long path, as for the 4.6 km to
    // FN31pq, text shows a dash, CSV an empty field and JSON null.
    const struct {
        std::vector<std::string> arguments;
        const char* out;
    } cases[] = {
        {{"--from", "FN31pr", "JN58td", "--no-beacons"},
         "From    To      Bearing  Reverse    Miles       kM  LP bearing     LP kM\n"
         "FN31pr  JN58td    52.37   297.69  3947.75  6353.28      232.64  33678.14\n"},
        {{"--format=json", "--from=FN31pr", "--no-beacons", "JN58td"},
         "[\n"
         "  {\"from\": \"FN31pr\", \"to\": \"JN58td\", \"name\": null, \"bearing\": 52.373, "
         "\"reverse\": 297.686, \"miles\": 3947.745, \"km\": 6353.280, \"lp_bearing\": 232.640, "
         "\"lp_km\": 33678.144}\n"
         "]\n"},
        // From the current location's own coordinates, then to every beacon,
        // named: a broken grid has no figures at all, unlike a real zero.
        {{"--format", "csv", "JN58td"},
         "from,to,name,bearing,reverse,miles,km,lp_bearing,lp_km\n"
         "FN31pr,JN58td,,52.373,297.686,3947.739,6353.270,232.640,33678.155\n"
         "FN31pr,FN31pq (B),Beacon A,180.345,0.345,2.864,4.609,,\n"
         "FN31pr,JN58td (B),Far beacon,52.373,297.686,3947.739,6353.270,232.640,33678.155\n"
         "FN31pr,XX (B),Broken,,,,,,\n"},
        // The text shows the window's zeros, and the names beside the grids.
        {{"--from", "FN31pr"},
         "From    To          Name        Bearing  Reverse    Miles       kM  LP bearing     LP "
         "kM\n"
         "FN31pr  FN31pq (B)  Beacon A     180.00     0.00     2.88     4.63           -         "
         "-\n"
         "FN31pr  JN58td (B)  Far beacon    52.37   297.69  3947.75  6353.28      232.64  "
         "33678.14\n"
         "FN31pr  XX (B)      Broken         0.00     0.00     0.00     0.00           -         "
         "-\n"},
        {{"--format", "json", "--from", "FN31pr", "--no-beacons", "FN31PR", "--units", "nmi"},
         "[\n"
         "  {\"from\": \"FN31pr\", \"to\": \"FN31pr\", \"name\": null, \"bearing\": 0.000, "
         "\"reverse\": 0.000, \"nmi\": 0.000, \"lp_bearing\": null, \"lp_nmi\": null}\n"
         "]\n"},
        {{"--format", "csv", "--from", "FN31pr", "--no-beacons", "JN58td", "--units", "mi"},
         "from,to,name,bearing,reverse,miles,lp_bearing,lp_miles\n"
         "FN31pr,JN58td,,52.373,297.686,3947.745,232.640,20926.628\n"},
        {{"--format", "csv", "--from", "FN31pr", "--no-beacons", "JN58td", "--units", "nmi"},
         "from,to,name,bearing,reverse,nmi,lp_bearing,lp_nmi\n"
         "FN31pr,JN58td,,52.373,297.686,3430.497,232.640,18184.743\n"},
        {{"--format", "json", "--no-beacons"}, "[]\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = Invoke(c.arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        // The whole output is compared, so a changed column width, order or line end fails here.
        // Starting from --from FN31pr gives 3947.745 miles and starting from Home's stored
        // coordinates 3947.739: the two starts are not the same point.
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(PathCli, ReadsPlacesOfEveryKind) {
    // Each place, and the "to" column it gives.
    const struct {
        const char* place;
        // As CSV writes it: a field with a comma in it is quoted, and a quote inside is doubled.
        // Grids are shown in the usual mix of cases, coordinates as they were typed apart from
        // blanks round the comma, and a saved name is replaced by its grid.
        const char* shown;
    } cases[] = {
        {"fn31", "FN31"},  // the square as given, at its true centre
        {"fn", "FN"},
        {"FN31pr45AX", "FN31pr45ax"},
        {"N041 42.840,W072 43.620", "\"N041 42.840,W072 43.620\""},
        {"41 42 50.4N, 72 43 37.2 W", "\"41 42 50.4N,72 43 37.2 W\""},
        {"41\xC2\xB0"
         "42'50.4\"N,72d43'37.2''W",
         "\"41\xC2\xB0"
         "42'50.4\"\"N,72d43'37.2''W\""},
        {"M\xC3\x9CNCHEN CLUB", "JN58td"},  // in any case, beyond ASCII
        {"JN58TD", "JN58td"},
        {"FN31pr45", "FN31pr45"},
        {"41.714,-72.727", "\"41.714,-72.727\""},
        {"41.714N,72.727w", "\"41.714N,72.727w\""},
        {"-33.9,18.4", "\"-33.9,18.4\""},  // not an option
        {"33.9S, 18.4E", "\"33.9S,18.4E\""},
        {"Far beacon", "JN58td"},
        {"far BEACON", "JN58td"},  // in any case, when only one matches
        {"home", "JN58td"},        // exact before any case
        {"Home", "FN31pr"},
    };
    for (const auto& c : cases) {
        const Outcome run =
            Invoke({"--format", "csv", "--no-beacons", "--from", "JN58td", c.place});
        EXPECT_EQ(run.status, 0) << c.place << ": " << run.err;
        // The part up to the first line end has to be the header; what is left is the one row
        // asked for.
        EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), kCsvHeader);
        const std::string row = run.out.substr(run.out.find('\n') + 1);
        // rfind with position 0 looks at the start of the row and nowhere else. The comma after
        // the place makes the match a full field: without it, a row for FN31pr would pass for
        // FN31.
        EXPECT_EQ(row.rfind(std::string("JN58td,") + c.shown + ",", 0), 0u) << row;
    }
    // Coordinates north and east positive: the same place in every form.
    const auto figures = [&](const char* place) {
        // Gives the row from the closing quote of the "to" field on, so that two spellings of one
        // place can be compared by their figures. The place must hold a comma: otherwise nothing
        // is quoted, rfind finds nothing and substr throws.
        const Outcome run = Invoke({"--format=csv", "--no-beacons", "--from=JN58td", place});
        return run.out.substr(run.out.rfind("\","));
    };
    EXPECT_EQ(figures("-33.9,18.4"), figures("33.9S,18.4E"));
    EXPECT_EQ(figures("41.714,-72.727"), figures("N041 42.840,W072 43.620"));
    EXPECT_EQ(figures("41.714,-72.727"), figures("41 42 50.4N,72 43 37.2W"));
    EXPECT_EQ(figures("41.714,-72.727"), figures("+41\xC2\xB0"
                                                 "42\xE2\x80\xB2"
                                                 "50.4\xE2\x80\xB3,W72 43 37.2"));
}

// Status 2 means that the command line itself is wrong, status 1 that it was understood but a
// place or file could not be used. HOME is refused because it matches Home and home in all but
// case and neither exactly.
TEST_F(PathCli, RefusesWithTheRightStatus) {
    const struct {
        std::vector<std::string> arguments;
        int status;
        // A part of the message, enough to tell this refusal from the others.
        const char* err;
    } cases[] = {
        {{"XX99"}, 1, "'XX99' is neither a grid square"},
        {{"JN58td", "FN31pr4"}, 1, "'FN31pr4' is neither"},
        {{"HOME"}, 1, "names more than one saved location"},
        {{"--from", "Nowhere", "JN58td"}, 1, "--from: 'Nowhere' is neither"},
        {{"91,0"}, 1, "'91,0' is neither"},
        {{"41.7N,72.7N"}, 1, "is neither"},
        {{"-41.7S,72.7W"}, 1, "is neither"},
        {{"--locations", "missing.dat", "JN58td"}, 1, "There is no such file"},
        {{"--from"}, 2, "option '--from' needs a value"},
        {{"--format", "xml"}, 2, "--format must be text, csv or json"},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"--no-beacons=yes"}, 2, "takes no value"},
        {{"--batch", "JN58td"}, 2, "--batch takes no PLACE"},
        {{"--output", "x.adi"}, 2, "--output applies to --adif only"},
        {{"--verbose"}, 2, "--verbose applies to --adif only"},
        {{"--adif", "-", "--from-overrides"}, 2, "--from-overrides needs --from PLACE"},
        {{"--units", "ft"}, 2, "--units must be km, mi or nmi"},
        {{"--adif", "-", "--units", "mi"}, 2, "--units does not apply"},
        {{"--batch", "--adif", "-"}, 2, "cannot be used together"},
        {{"--adif", "-", "--format", "csv"}, 2, "--format does not apply"},
    };
    for (const auto& c : cases) {
        const Outcome run = Invoke(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.err;
        // A wrong command line is found before anything is printed. With status 1 there may
        // already be output, such as the rows for the places that could be read.
        if (c.status == 2) {
            EXPECT_EQ(run.out, "") << c.err;
        }
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // The pointer to --help has to be there for status 2 and must be missing for status 1,
        // where the usage text would not help.
        EXPECT_EQ(run.err.find("--help") != std::string::npos, c.status == 2) << run.err;
    }
}

TEST_F(PathCli, PrintsTheGoodRowsWhenAPlaceCannotBeRead) {
    // The bad place stands between two good ones, to show that the program goes on after it as
    // well as keeping what came before.
    const Outcome run =
        Invoke({"--format", "csv", "--from", "FN31pr", "--no-beacons", "JN58td", "XX99", "FN31pq"});
    EXPECT_EQ(run.status, 1);
    // XX99 gets no row here, only the message; a batch does give it one, because there the rows
    // have to match the input lines.
    EXPECT_EQ(run.out, std::string(kCsvHeader) +
                           "FN31pr,JN58td,,52.373,297.686,3947.745,6353.280,232.640,33678.144\n"
                           "FN31pr,FN31pq,,180.000,0.000,2.876,4.628,,\n");
    EXPECT_NE(run.err.find("'XX99' is neither"), std::string::npos) << run.err;
}

TEST_F(PathCli, TellsACurrentIndexThatNamesNoLocation) {
    // Replaces the fixture's file with one whose index is past its single location.
    WriteBytes(m_dir / "Tolv.dat", "CurSel: 9\r\nHome,FN31pr,41.729,72.708,0\r\n");
    const Outcome run = Invoke({"--format", "csv", "JN58td"});
    // A bad index is worth a message but not a failure: the paths are still computed, from the
    // first location.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "tolvane-path: Tolv.dat: CurSel 9 names no saved location; starting from the "
              "first, Home\n");
    // Fourteen characters are both grids with their commas, which shows that Home was the start.
    EXPECT_EQ(run.out.substr(std::string(kCsvHeader).size(), 14), "FN31pr,JN58td,");
}

TEST_F(PathCli, HelpAndVersion) {
    const Outcome help = Invoke({"--help"});
    EXPECT_EQ(help.status, 0);
    // Position 0 again: the usage text has to open the output. It goes to standard output, since
    // it was asked for.
    EXPECT_EQ(help.out.rfind("Usage: tolvane-path", 0), 0u);
    const Outcome version = Invoke({"-v"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("tolvane-path (Tolvane) ") + kTolvaneVersion + "\n");
}

TEST(PathCliWithoutLocations, NeedsAStartingPlace) {
    // No Tolv.dat here, so there is no current location to start from.
    const TempDir empty;
    const Outcome run = RunIn(empty.Path(), {"JN58td"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no --from PLACE, and no saved location"), std::string::npos);
    // Saved locations are not needed when both ends are given as grids; their absence is then no
    // error.
    EXPECT_EQ(RunIn(empty.Path(), {"--from", "FN31pr", "JN58td"}).status, 0);
    // Names need saved locations.
    const Outcome named = RunIn(empty.Path(), {"--from", "FN31pr", "Home"});
    // The message adds this, so that a user who typed a right name learns that the file was not
    // found, not that the name is wrong.
    EXPECT_NE(named.err.find("(no saved locations were read)"), std::string::npos);
}

TEST(PathCliWithoutLocations, NeverWritesTheLocationFile) {
    // The older one-position file, which the window converts at once, and
    // a file of our own form given by --locations: both stay as they were,
    // and nothing is written beside them.
    const TempDir dir;
    WriteBytes(dir / "TOLV.DAT", "41.714 72.727\r\n");
    WriteBytes(dir / "mine.dat", kSavedLocations);
    // Taken before the program runs. Equal times afterwards also rule out a rewrite with the same
    // contents, which comparing the bytes would miss.
    const fs::file_time_type before = fs::last_write_time(dir / "mine.dat");
    const Outcome older = RunIn(dir.Path(), {"JN58td", "--format", "csv"});
    EXPECT_EQ(older.status, 0) << older.err;
    // Seven characters, the starting grid and its comma: the single position in the old file,
    // 41.714 72.727, was read and used as the start.
    EXPECT_EQ(older.out.substr(std::string(kCsvHeader).size(), 7), "FN31pr,");
    const Outcome mine = RunIn(dir.Path(), {"--locations", "mine.dat", "Far beacon"});
    EXPECT_EQ(mine.status, 0) << mine.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order. Sorted by byte value, capital T comes before
    // small m.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"TOLV.DAT", "mine.dat"}));
    // Opened as binary, so the carriage return is compared too and not translated away on Windows.
    std::ifstream in(dir / "TOLV.DAT", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "41.714 72.727\r\n");
    EXPECT_EQ(fs::last_write_time(dir / "mine.dat"), before);
}

TEST_F(PathCli, BatchWritesARowForEachLineAndNamesTheOnesItCannotRead) {
    // Row n of the output is line n of the input: a line that cannot be
    // read gets a row with why, a blank line an empty row.
    const Outcome run = Invoke({"--batch"},
                               "\xEF\xBB\xBF"
                               "FN31pr JN58td\n"
                               "FN31pr,JN58td\r\n"
                               "\n"
                               "41.714,-72.727  51.5,-0.1\n"
                               "41.714N 72.727W, 51.5N 0.1W\n"
                               "FN31 XX99\n"
                               "Home JN58td FN31\n"
                               "\"41.714,-72.727\",\"51.5,-0.1\"\n"
                               "Home \"Far beacon\"\n"
                               "FN31pr FN31pr");
    // Two of the ten lines cannot be read, which is enough for status 1, though the others have
    // their figures. The blank third line is no error.
    EXPECT_EQ(run.status, 1);
    // A byte order mark, a carriage return and a missing last line end make no difference to the
    // rows. A saved name stands for its stored coordinates and not its grid's centre, so Home to
    // Far beacon is 6352.141 km, while FN31pr to JN58td is 6353.280.
    EXPECT_EQ(run.out,
              std::string(kBatchHeader) +
                  "FN31pr,JN58td,,52.373,297.686,3947.745,6353.280,232.640,33678.144,\n"
                  "FN31pr,JN58td,,52.373,297.686,3947.745,6353.280,232.640,33678.144,\n"
                  ",,,,,,,,,\n"
                  "\"41.714,-72.727\",\"51.5,-0.1\",,52.247,288.639,3376.787,5434.412,232.437,"
                  "34596.919,\n"
                  "\"41.714N,72.727W\",\"51.5N,0.1W\",,52.247,288.639,3376.787,5434.412,232.437,"
                  "34596.919,\n"
                  "FN31,XX99,,,,,,,,\"'XX99' is neither a grid square of 2 to 12 characters, nor "
                  "LAT,LON, nor the name of a saved location\"\n"
                  "Home,JN58td,,,,,,,,more than two places ('FN31' is a third)\n"
                  "\"41.714,-72.727\",\"51.5,-0.1\",,52.247,288.639,3376.787,5434.412,232.437,"
                  "34596.919,\n"
                  "FN31pr,JN58td,Far beacon,52.379,297.676,3947.037,6352.141,232.646,33679.287,\n"
                  "FN31pr,FN31pr,,0.000,0.000,0.000,0.000,,,\n");
    EXPECT_EQ(run.err,
              "tolvane-path: line 6: 'XX99' is neither a grid square of 2 to 12 characters, "
              "nor LAT,LON, nor the name of a saved location; no figures\n"
              "tolvane-path: line 7: more than two places ('FN31' is a third); no figures\n");
}

TEST_F(PathCli, BatchTakesFromAndUnits) {
    // --from fills in the start where a line has one place. A line with two keeps its own: the
    // second row starts from FN31pq.
    const Outcome run = Invoke({"--batch", "--from", "FN31pr", "--units", "km"},
                               "JN58td\nFN31pq JN58td\n\"unclosed\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "from,to,name,bearing,reverse,km,lp_bearing,lp_km,error\n"
              "FN31pr,JN58td,,52.373,297.686,6353.280,232.640,33678.144,\n"
              "FN31pq,JN58td,,52.351,297.647,6356.106,232.618,33675.335,\n"
              "unclosed,,,,,,,,a quote is not closed\n");
    // Without --from, one place is not enough.
    const Outcome alone = Invoke({"--batch"}, "JN58td\n");
    // The current saved location, Home, is not used as the start in a batch, unlike for places on
    // the command line: it has to be asked for with --from.
    EXPECT_NE(alone.err.find("two places are needed"), std::string::npos);
}

// A stream of `size` bytes 'A', then `tail`, made as it is read.
class GeneratedInput : public std::streambuf {
public:
    // The block is filled once and handed out again and again, so a stream of any size costs 64
    // KiB. The tail needs at least one character, because underflow returns the first one of what
    // it offers.
    GeneratedInput(std::size_t size, std::string tail) : m_left(size), m_tail(std::move(tail)) {
        std::fill(m_block, m_block + sizeof m_block, 'A');
    }

protected:
    // Called by the stream when what it was last given has been read. It offers the next block,
    // then the tail once, then the end of the input.
    int_type underflow() override {
        if (m_left > 0) {
            // The last block may be shorter: m_left is what is still to come, and taking more than
            // that would wrap it round.
            const std::size_t n = std::min(m_left, sizeof m_block);
            m_left -= n;
            setg(m_block, m_block, m_block + n);
        } else if (!m_tailGiven) {
            // Without this the tail would be offered for ever and the input would never end.
            m_tailGiven = true;
            setg(m_tail.data(), m_tail.data(), m_tail.data() + m_tail.size());
        } else {
            return traits_type::eof();
        }
        // underflow returns the next character without using it up. The conversion keeps a
        // character with its top bit set from being taken for the end of the input.
        return traits_type::to_int_type(*gptr());
    }

private:
    char m_block[1 << 16];
    std::size_t m_left;
    std::string m_tail;
    bool m_tailGiven = false;
};

TEST(PathCliBatch, PassesOverAGigabyteLineAndGoesOn) {
    // 2^30 bytes are 16,384 full blocks. The tail's first line end closes the long line, and the
    // good line after it shows that reading takes up again in the right place.
    GeneratedInput source(std::size_t(1) << 30, "\nFN31pr JN58td\n");
    std::istream in(&source);
    std::ostringstream out;
    std::ostringstream err;
    // Called below the command line, as Invoke takes its input as a string and would have to hold
    // the whole gigabyte.
    const BatchCounts counts = RunBatch(in, out, err, BatchSettings{});
    // A refused line counts as a line too, so the good ones are the difference of the two numbers.
    EXPECT_EQ(counts.lines, 2u);
    EXPECT_EQ(counts.refused, 1u);
    EXPECT_EQ(err.str(), "tolvane-path: line 1: longer than 4096 bytes; no figures\n");
    EXPECT_EQ(out.str(),
              std::string(kBatchHeader) + ",,,,,,,,,longer than 4096 bytes\n" +
                  "FN31pr,JN58td,,52.373,297.686,3947.745,6353.280,232.640,33678.144,\n");
}

TEST_F(PathCli, AdifWritesTheLogWithItsPaths) {
    WriteBytes(m_dir / "export.adi", ReadFixture("export.adi"));
    const std::string expected = ReadFixture("export.expected.adi");
    const Outcome fromFile = Invoke({"--adif", "export.adi", "--from", "FN31pr"});
    // One of the five records has no figures, yet the status is 0: a record without an end is
    // normal in a log and is passed through.
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, expected);
    EXPECT_EQ(fromFile.err,
              "tolvane-path: export.adi: 1 of 5 records lacks an end (a grid square or "
              "coordinates for each station) and is left as it was\n");
    // Without --from, the current saved location is the station: Home, at
    // its own coordinates, which differ from FN31pr's centre.
    const Outcome fromInput = Invoke({"--adif", "-"}, ReadFixture("export.adi"));
    EXPECT_EQ(fromInput.status, 0);
    EXPECT_NE(fromInput.out, expected);
    // The figures differ in their digits but not in their width, and no record gained or lost a
    // field, so the size stays the same.
    EXPECT_EQ(fromInput.out.size(), expected.size());
}

TEST_F(PathCli, AdifWritesNothingForALogItCannotReadWhole) {
    WriteBytes(m_dir / "truncated.adi", ReadFixture("truncated.adi"));
    // A log far beyond the limit: a sparse file, read no further than its size.
    { std::ofstream big(m_dir / "big.adi", std::ios::binary); }
    // 3 GiB against a limit of 2. The file was closed by the braces above before it is stretched.
    fs::resize_file(m_dir / "big.adi", std::uintmax_t(3) << 30);
    const struct {
        std::vector<std::string> arguments;
        // A std::string, so that it can hold a NUL: that case gives the length, 17, since a plain
        // literal would end at the NUL and be a good record.
        std::string input;
        const char* err;
    } cases[] = {
        {{"--adif", "truncated.adi"}, {}, "truncated.adi, line 18: <GRIDSQUARE:6> says its data"},
        {{"--adif", "big.adi"}, {}, "big.adi: too large (more than 2 GiB); nothing was written"},
        {{"--adif", "none.adi"}, {}, "none.adi: no such file"},
        {{"--adif", "-"}, std::string("<CALL:2>K1 <EOR>\0", 17), "NUL byte"},
        {{"--adif", "-"}, "<CALL:1099511627776>K1 <EOR>", "1099511627776 bytes long"},
        {{"--adif", "-"}, "Log\n<CALL:2>K1 <EOR>\n", "line 2: <EOR> comes before any <eoh>"},
    };
    for (const auto& c : cases) {
        const Outcome run = Invoke(c.arguments, c.input);
        EXPECT_EQ(run.status, 1) << c.err;
        // The whole log is checked before the first byte goes out, so that a shell's redirection
        // does not end up with half a log that looks complete.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    }
}

TEST_F(PathCli, AdifStatusOneWhenARecordCannotBeRead) {
    const std::string log = "<GRIDSQUARE:4>ZZ99 <EOR>\n<GRIDSQUARE:4>JN58 <EOR>\n";
    const Outcome run = Invoke({"--adif", "-"}, log);
    // A grid that is there but wrong gives status 1, where a record with no grid at all gives 0:
    // this one is a mistake in the log.
    EXPECT_EQ(run.status, 1);
    // The first record with its line end is 25 characters long. It is passed through byte for byte
    // while the second still gets its figures.
    EXPECT_EQ(run.out.substr(0, 25), log.substr(0, 25));  // left as it was
    EXPECT_NE(run.out.find("<DISTANCE:"), std::string::npos);
    EXPECT_NE(run.err.find("Record 1 (line 1): GRIDSQUARE \"ZZ99\" is not a grid square."),
              std::string::npos);
}

TEST_F(PathCli, AdifRefusesAnEmptyLog) {
    // What "--adif log.adi > log.adi" leaves: the shell has emptied the log.
    WriteBytes(m_dir / "log.adi", "");
    // The same refusal for a file and for standard input. Taking an empty log as one with no
    // records would report success just after the user's log was lost.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--adif", "log.adi"}, {"--adif", "-"}}) {
        const Outcome run = Invoke(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("is empty; nothing was written"), std::string::npos) << run.err;
        // The message names the option that can write to the log being read without emptying it
        // first.
        EXPECT_NE(run.err.find("use --output"), std::string::npos) << run.err;
    }
}

TEST_F(PathCli, AdifOutputReplacesTheLogItselfOnlyWhenWhole) {
    const std::string log = ReadFixture("export.adi");
    WriteBytes(m_dir / "export.adi", log);
    // Input and output are the same file, so it must be read to its end before it is replaced.
    const Outcome run = Invoke({"--adif", "export.adi", "--from", "FN31pr", "-o", "export.adi"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(m_dir / "export.adi"), ReadFixture("export.expected.adi"));

    // A full disk on the way: the old log stays as it was, and it is said.
    class FullDisk : public FileReplaceSteps {
    public:
        std::error_code Write(std::FILE* file, std::string_view bytes) override {
            // Half of the bytes really reach the temporary file, as on a disk that fills up; the
            // result of that write is dropped because the failure below is what gets reported.
            FileReplaceSteps::Write(file, bytes.substr(0, bytes.size() / 2));
            return std::make_error_code(std::errc::no_space_on_device);
        }
    } fullDisk;
    // The run above has replaced the log, so the original is put back first.
    WriteBytes(m_dir / "export.adi", log);
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    // Called directly, since RunIn does not pass on any file steps; the last field is where the
    // failing ones go in.
    const int status =
        RunPathCli({"--adif", "export.adi", "--from", "FN31pr", "--output=export.adi"},
                   {in, out, err, m_dir.Path(), &fullDisk});
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find("could not write export.adi"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("it is left as it was"), std::string::npos) << err.str();
    EXPECT_EQ(ReadBytes(m_dir / "export.adi"), log);
    // The part-written temporary file must be gone as well, or each failed try would leave one
    // beside the log.
    for (const auto& entry : fs::directory_iterator(m_dir.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);
    }
}

TEST_F(PathCli, AdifSaysWhenStandardOutputFails) {
    std::istringstream in(ReadFixture("export.adi"));
    std::ostringstream out;
    // The stream is broken before the program starts, so nothing it writes arrives. It has to look
    // at the state of the stream afterwards, as failed insertions raise no error by themselves.
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    EXPECT_EQ(RunPathCli({"--adif", "-", "--from", "FN31pr"}, {in, out, err, m_dir.Path()}), 1);
    EXPECT_NE(err.str().find("could not write the output; what was written of it is not whole"),
              std::string::npos)
        << err.str();
}

#if !defined(_WIN32)
TEST_F(PathCli, AdifReadsAPipe) {
    // As `--adif <(zcat log.gz)` gives it: a FIFO, written as it is read.
    ASSERT_EQ(::mkfifo((m_dir / "log.fifo").c_str(), 0600), 0);
    // A second thread, because opening a FIFO to write waits until someone opens it to read, and
    // the other way round: in one thread the test would hang. A FIFO also has no size to ask for
    // beforehand, so the log must be read until it ends.
    std::thread writer([&] {
        std::ofstream pipe(m_dir / "log.fifo", std::ios::binary);
        pipe << ReadFixture("export.adi");
    });
    const Outcome run = Invoke({"--adif", "log.fifo", "--from", "FN31pr"});
    // Joined before the checks: destroying a thread that has not been joined ends the program.
    writer.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, ReadFixture("export.expected.adi"));
}
#endif

TEST_F(PathCli, AdifFillsOnlyWhatIsMissingFromWhereItIsToldAndListsTheRest) {
    // Three records for three cases: one with its own station and DISTANCE but no ANT_AZ, one with
    // both figures, one with no place for the other station.
    const std::string log =
        "<CALL:4>K1AA<QSO_DATE:8>20240105<TIME_ON:4>1430<GRIDSQUARE:6>JN58td"
        "<MY_GRIDSQUARE:4>JN58<DISTANCE:3>123<EOR>\n"
        "<CALL:4>K1BB<QSO_DATE:8>20240106<GRIDSQUARE:6>JN58td<DISTANCE:1>1<ANT_AZ:1>2<EOR>\n"
        "<CALL:4>K1CC<QSO_DATE:8>20240107<TIME_ON:6>080000<EOR>\n";
    // --only-missing keeps DISTANCE 123 and adds ANT_AZ; the second record
    // has both and stays; the third has no grid.
    const Outcome missing =
        Invoke({"--adif", "-", "--from", "FN31pr", "--only-missing", "--verbose"}, log);
    EXPECT_EQ(missing.status, 0) << missing.err;
    // The old distance is kept though it is not the true one. The new field comes straight after
    // it, inside the record.
    EXPECT_NE(missing.out.find("<DISTANCE:3>123<ANT_AZ:6>"), std::string::npos) << missing.out;
    EXPECT_NE(missing.out.find("<DISTANCE:1>1<ANT_AZ:1>2<EOR>"), std::string::npos);
    // The two reasons for leaving a record alone are counted apart. --verbose adds the line for
    // record 3, with its call, date and time to find it by.
    EXPECT_EQ(missing.err,
              "tolvane-path: standard input: Record 3 (line 3): K1CC 20240107 080000: no "
              "GRIDSQUARE, VUCC_GRIDS or LAT/LON.\n"
              "tolvane-path: standard input: 1 of 3 records lacks an end (a grid square or "
              "coordinates for each station) and is left as it was\n"
              "tolvane-path: standard input: 1 of 3 records has DISTANCE and ANT_AZ already and "
              "is left as it was\n");
    // Without --verbose, a record without an end is only counted.
    const Outcome quiet = Invoke({"--adif", "-", "--from", "FN31pr"}, log);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err.find("K1CC"), std::string::npos);
    // The first record says it was made from JN58, which goes before --from, so the figures for a
    // path from FN31pr must not appear in it.
    EXPECT_EQ(quiet.out.find("JN58<DISTANCE:7>6353.28<ANT_AZ:5>52.37<EOR>"), std::string::npos);
    // --from-overrides: the record's own station gives way to --from.
    const Outcome overrides = Invoke({"--adif", "-", "--from", "FN31pr", "--from-overrides"}, log);
    // The same 6353.28 km and 52.37 degrees as for FN31pr to JN58td on the command line. Without
    // --only-missing the old 123 is replaced where it stood, and the record's MY_GRIDSQUARE keeps
    // its value.
    EXPECT_NE(overrides.out.find("JN58<DISTANCE:7>6353.28<ANT_AZ:5>52.37<EOR>"), std::string::npos)
        << overrides.out;
}

TEST_F(PathCli, AdifReadsAndWritesAdxByItsContent) {
    WriteBytes(m_dir / "export.adx", ReadFixture("export.adx"));
    const Outcome file = Invoke({"--adif", "export.adx", "--from", "FN31pr"});
    EXPECT_EQ(file.status, 0) << file.err;
    // XML in, XML out: no option names the format.
    EXPECT_EQ(file.out, ReadFixture("export.expected.adx"));
    EXPECT_EQ(file.err,
              "tolvane-path: export.adx: 1 of 4 records lacks an end (a grid square or coordinates "
              "for each station) and is left as it was\n");
    // From standard input, told from ADIF text by its first bytes.
    const Outcome input = Invoke({"--adif", "-", "--from", "FN31pr"}, ReadFixture("export.adx"));
    EXPECT_EQ(input.out, ReadFixture("export.expected.adx"));
    // Two elements are opened and never closed, which shows only when the input ends. That is why
    // the document has to be read whole before any of it is written.
    const Outcome broken = Invoke({"--adif", "-"}, "<?xml version=\"1.0\"?>\n<ADX><RECORDS>\n");
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.out, "");
    EXPECT_NE(broken.err.find("standard input, line 2: it is not well-formed XML"),
              std::string::npos)
        << broken.err;
    EXPECT_NE(broken.err.find("nothing was written"), std::string::npos);
}

}  // namespace
