// SPDX-License-Identifier: GPL-3.0-or-later
#include "locations/location_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geodesy/grid_square.h"
#include "locations/location_text.h"
#include "tests/support/temp_dir.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace tolvane;

using namespace std::string_view_literals;
namespace fs = std::filesystem;

namespace {

// The list and index as a caller keeps them: replaced only when a list was
// read.
template <class File>
LoadResult LoadInto(File&& file, CMyPosList& list, int& curSel) {
    // File is a forwarding reference, so a test may pass a named LocationFile that it will save
    // with later, or a temporary that is gone after this one read.
    LoadResult result = file.Load();
    // Both tests are needed: a file of zero bytes is usable but has the form kEmpty, and it must
    // not wipe the list and index the caller already holds.
    if (result.usable && result.form != LocationTextForm::kEmpty) {
        // The list is moved out, so after a successful read callers must look at `list`; the
        // locations in the returned result are no longer meaningful. The other fields of the
        // result stay valid.
        list = std::move(result.locations);
        curSel = result.curSel;
    }
    return result;
}

// The state of a caller that started with nothing and loaded once. The tests compare it with what
// the file held, so the starting values must differ from what a real read gives.
struct Loaded {
    LoadResult result;
    CMyPosList list;
    // No file in these tests holds -99, so finding it after a load proves that the index was not
    // assigned.
    int curSel = -99;
    int fills = 0;
};

// The LocationFile lives only for this call. Tests in which a save has to follow the load on the
// same object, such as the conflict test, call LoadInto with their own instance instead.
Loaded LoadFrom(const fs::path& dir) {
    Loaded loaded;
    LocationFile file(dir);
    loaded.result = LoadInto(file, loaded.list, loaded.curSel);
    // A read of either form hands a list to the window.
    const LocationTextForm form = loaded.result.form;
    // The count comes from the form, not from `usable`: an empty file is usable and still counts
    // 0. The two comparisons joined by || together form the condition of the ?: expression.
    loaded.fills = form == LocationTextForm::kCurrent || form == LocationTextForm::kOlder ? 1 : 0;
    return loaded;
}

// The index is handed over as written, with no check against the list: "CurSel: 7" above two
// records loads as 7, and -1 stays -1. A CurSel line alone is a complete file with an empty list,
// which still replaces the caller's list, hence fills is 1 with count 0.
TEST(LocationFileLoad, ReportsWhetherTheFileWasUsable) {
    const struct {
        std::string_view file;  // empty view: no file at all
        // Two rows have the same empty text, and this flag is what separates them: without a file
        // the load is not usable, with a file of zero bytes it is.
        bool exists;
        bool usable;
        int curSel;  // -99: left as it was
        std::size_t count;
        int fills;
    } cases[] = {
        {"", false, false, -99, 0, 0},
        {"", true, true, -99, 0, 0},
        {"CurSel: 0\r\n", true, true, 0, 0, 1},
        {"CurSel: 7\r\nA,FN31pr,1,2,0\r\nB,FN42aa,3,4,1\r\n", true, true, 7, 2, 1},
        {"CurSel: -1\nA,FN31pr,1,2,0", true, true, -1, 1, 1},
        {"41.714\r\n", true, false, -99, 0, 0},
        {"\r\n", true, false, -99, 0, 0},
        {"garbage\0\xff\r\n"sv, true, false, -99, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file));
        // A new directory for each row keeps a file written by one row from being found by the
        // next, which matters for the row that expects none.
        ScratchDir dir;
        if (c.exists) {
            WriteBytes(dir / "Tolv.dat", c.file);
        }
        const Loaded loaded = LoadFrom(dir.Path());
        EXPECT_EQ(loaded.result.usable, c.usable);
        EXPECT_EQ(loaded.curSel, c.curSel);
        EXPECT_EQ(loaded.list.size(), c.count);
        EXPECT_EQ(loaded.fills, c.fills);
        if (c.exists) {
            EXPECT_EQ(ReadBytes(dir / "Tolv.dat"), c.file) << "reading must not change the file";
        } else {
            // Loading must not create a file where there was none.
            EXPECT_FALSE(fs::exists(dir / "Tolv.dat"));
        }
    }
}

// A refused file must leave both the list and the index of the caller as they were, so that a
// failed reload loses nothing already in memory.
TEST(LocationFileLoad, LeavesTheListAloneWhenTheFileIsNotUsable) {
    ScratchDir dir;
    // A single tab between two numbers makes neither form: the older form needs a space between
    // them.
    WriteBytes(dir / "Tolv.dat", "41.714\t72.727\r\n");
    CMyPosList list;
    list.Append({.m_strGrid = "FN31pr",
                 .m_strName = "Kept",
                 .m_dLatitude = 1,
                 .m_dLongitude = 2,
                 .m_bBeacon = false});
    int curSel = 5;
    const LoadResult result = LoadInto(LocationFile(dir.Path()), list, curSel);
    EXPECT_FALSE(result.usable);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.at(0).m_strName, "Kept");
    EXPECT_EQ(curSel, 5);
}

// Checks that what Save writes is what Load reads, and that saving the loaded list again gives
// identical bytes. The second part holds because the first save has already rounded the
// coordinates to three decimals, so a further pass has nothing left to round.
TEST(LocationFile, SavesAndReadsBackTheSameList) {
    ScratchDir dir;
    CMyPosList list;
    list.Append({.m_strGrid = "FN31pr",
                 .m_strName = "Home",
                 .m_dLatitude = 41.71449,
                 .m_dLongitude = -72.708,
                 .m_bBeacon = false});
    list.Append({.m_strGrid = "FN42aa",
                 .m_strName = "Beacon 1",
                 .m_dLatitude = 42.021,
                 .m_dLongitude = 71.958,
                 .m_bBeacon = true});
    // The length 7 is passed because the name has a NUL in it; without the length the string would
    // end after four bytes. The 500 added characters make the line far longer than the others.
    list.Append({.m_strGrid = "JN58td",
                 .m_strName = std::string("Caf\xe9\0\x80 ", 7) + std::string(500, 'x'),
                 .m_dLatitude = -0.5,
                 .m_dLongitude = 180});
    // A record with nothing set must survive as a line of its own. It has index 3, the one saved
    // as current below, so losing it would also leave the index pointing past the end.
    list.Append({});
    LocationFile file(dir.Path());
    ASSERT_TRUE(file.Save(list, 3).saved);
    const std::string written = ReadBytes(dir / "Tolv.dat");

    const Loaded loaded = LoadFrom(dir.Path());
    ASSERT_TRUE(loaded.result.usable);
    EXPECT_EQ(loaded.curSel, 3);
    ASSERT_EQ(loaded.list.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(loaded.list.at(i).m_strName, list.at(i).m_strName);
        EXPECT_EQ(loaded.list.at(i).m_strGrid, list.at(i).m_strGrid);
        // Rounding to three decimals moves a value by at most half of 0.001, hence 0.0005. The
        // latitude 41.71449 comes back as 41.714, which is 0.00049 away.
        EXPECT_NEAR(loaded.list.at(i).m_dLatitude, list.at(i).m_dLatitude, 0.0005);
        EXPECT_NEAR(loaded.list.at(i).m_dLongitude, list.at(i).m_dLongitude, 0.0005);
        EXPECT_EQ(loaded.list.at(i).m_bBeacon, list.at(i).m_bBeacon);
    }
    EXPECT_EQ(loaded.list.at(0).m_dLatitude, 41.714);

    ASSERT_TRUE(file.Save(loaded.list, loaded.curSel).saved);
    EXPECT_EQ(ReadBytes(dir / "Tolv.dat"), written);
    // The count also shows that saving twice over its own file made no kept copy.
    EXPECT_EQ(CountEntries(dir.Path()), 1) << "no temporary file left behind";
}

// Loading an older file has a side effect on disk: the record is returned, the file is rewritten
// in the current form and the original bytes are kept under another name. All of this happens
// inside Load, without a call to Save.
TEST(LocationFileLoad, ConvertsAnOlderFileAndWritesItBackAtOnce) {
    // The older form has no grid square, so the conversion works one out from the coordinates.
    // Using the same function here keeps the expected line in step with it.
    const std::string grid = LatLonToGrid(41.714, 72.727);
    const std::string converted = "CurSel: 0\r\nCurrent," + grid + ",41.714,72.727,0\r\n";
    for (const char* name : {"Tolv.dat", "TOLV.DAT"}) {
        SCOPED_TRACE(name);
        ScratchDir dir;
        // The blank second line is allowed, since only white space follows the two numbers. Any
        // other text there would make the file unusable.
        const std::string older = "41.714 72.727\r\n\r\n";
        WriteBytes(dir / name, older);
        const Loaded loaded = LoadFrom(dir.Path());
        ASSERT_TRUE(loaded.result.usable);
        EXPECT_TRUE(loaded.result.conversion.saved);
        EXPECT_EQ(loaded.curSel, 0);
        ASSERT_EQ(loaded.list.size(), 1u);
        EXPECT_EQ(loaded.list.at(0).m_strName, "Current");
        EXPECT_EQ(loaded.list.at(0).m_strGrid, grid);
        EXPECT_EQ(loaded.fills, 1);
        // Whatever name the older file had, the new form goes to Tolv.dat.
        EXPECT_EQ(ReadBytes(dir / "Tolv.dat"), converted);
        // The conversion rounds to three decimals: the original stays beside it.
        EXPECT_EQ(ReadBytes(dir / "Tolv.dat.old"), older);
        ASSERT_EQ(loaded.result.conversion.keptCopies.size(), 1u);
        // An entry of keptCopies is text for the user that contains the path, so the test searches
        // in it instead of comparing the whole.
        EXPECT_NE(loaded.result.conversion.keptCopies[0].find((dir / "Tolv.dat.old").string()),
                  std::string::npos);
        // A second load finds the CurSel line written by the first, so there is nothing to convert
        // and no message.
        const Loaded again = LoadFrom(dir.Path());
        EXPECT_EQ(again.list.size(), 1u);
        EXPECT_EQ(again.result.conversion.message, "");
    }
}

TEST(LocationFileLoad, PrefersTolvDatOverTheCapitalisedName) {
    ScratchDir dir;
    WriteBytes(dir / "TOLV.DAT", "CurSel: 0\r\nOld,FN31pr,1,2,0\r\n");
    // Written second on purpose of order: where the file system ignores case, both names are one
    // file, and this text is then the one that remains, so the expectation holds there too.
    WriteBytes(dir / "Tolv.dat", "CurSel: 0\r\nNew,FN31pr,1,2,0\r\n");
    const Loaded loaded = LoadFrom(dir.Path());
    ASSERT_EQ(loaded.list.size(), 1u);
    EXPECT_EQ(loaded.list.at(0).m_strName, "New");
}

// A failed rewrite must not cost the user the record: the load stays usable and reports the
// failure only through `conversion`.
TEST(LocationFileLoad, GivesTheOlderFilesRecordAndKeepsItWhenTheRewriteFails) {
    ScratchDir dir;
    const std::string older = "41.714 72.727\r\n";
    WriteBytes(dir / "Tolv.dat", older);
    bool blocked = false;  // root may write anywhere: only the record is shown then
#if !defined(_WIN32)
    if (::geteuid() != 0) {
        // Without write permission on the directory no entry can be created or renamed in it,
        // while read and execute still let the file be found and opened. So the load works and
        // only the rewrite fails.
        fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        blocked = true;
    }
#endif
    const LoadResult result = LocationFile(dir.Path()).Load();
    // Write access comes back before the first ASSERT, which may leave the function early. Entries
    // cannot be removed from a directory that is not writable, so the scratch directory could not
    // be emptied.
    fs::permissions(dir.Path(), fs::perms::owner_all);
    ASSERT_TRUE(result.usable);
    ASSERT_EQ(result.locations.size(), 1u);
    EXPECT_EQ(result.locations.at(0).m_strName, "Current");
    EXPECT_EQ(result.curSel, 0);
    // Where nothing was blocked, as root or on Windows, the same load must report a successful
    // conversion.
    EXPECT_EQ(result.conversion.saved, !blocked);
    if (blocked) {
        EXPECT_NE(result.conversion.message.find("Permission denied"), std::string::npos);
        EXPECT_EQ(ReadBytes(dir / "Tolv.dat"), older);
    }
}

TEST(LocationFileLoad, SurvivesHostileFiles) {
    // The fixed seed gives the same sequence with every standard library, so a failure can be
    // repeated.
    std::mt19937 random(12345);
    std::string junk(1 << 20, '\0');
    for (char& c : junk) {
        c = char(random());
    }
    // In the first row the NULs are ordinary bytes, and the two lines after the CurSel line give 2
    // records. In the second the commas all belong to the first line, whose tail is no record, so
    // the count is 0. The junk gives as many records as it happens to have lines, so only its
    // usability is checked. One line over the limit refuses the whole file.
    const struct {
        const char* what;
        std::string file;
        bool usable;
        std::size_t count;  // -1: any
    } cases[] = {
        {"NUL bytes", std::string("CurSel: 1\0\r\n\0,\0,\0,\0,\0\r\n\0\0\0"sv), true, 2},
        {"no line ends", "CurSel: 2" + std::string(10000, ','), true, 0},
        {"binary junk", "CurSel: 0\n" + junk, true, std::size_t(-1)},
        {"too many lines", "CurSel: 0\n" + std::string(kMaxLocationLines + 1, '\n'), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        WriteBytes(dir / "Tolv.dat", c.file);
        const Loaded loaded = LoadFrom(dir.Path());
        EXPECT_EQ(loaded.result.usable, c.usable);
        if (c.count != std::size_t(-1)) {
            EXPECT_EQ(loaded.list.size(), c.count);
        }
    }
}

TEST(LocationFileLoad, ReadsA100MegabyteLineAsOneRecord) {
    ScratchDir dir;
    WriteBytes(dir / "Tolv.dat", "CurSel: 0\r\n");
    fs::resize_file(dir / "Tolv.dat", 100u << 20);  // NUL bytes, sparse: cheap to make
    const Loaded loaded = LoadFrom(dir.Path());
    EXPECT_TRUE(loaded.result.usable);
    ASSERT_EQ(loaded.list.size(), 1u);
    // "CurSel: 0\r\n" takes 11 bytes. The rest, 104857600 - 11 = 104857589 NUL bytes, has no comma
    // and no line end, so all of it becomes the name of one record.
    EXPECT_EQ(loaded.list.at(0).m_strName.size(), (100u << 20) - 11);
}

// A directory, a file that is too large and a pipe each have to be turned down by Load with a
// result, not with an exception or a hang.
TEST(LocationFileLoad, RefusesWhatIsNotAReadableRegularFile) {
    ScratchDir dir;
    fs::create_directory(dir / "Tolv.dat");
    EXPECT_FALSE(LoadFrom(dir.Path()).result.usable);

    ScratchDir huge;
    WriteBytes(huge / "Tolv.dat", "CurSel: 0\r\n");
    // One byte more than 128 MiB is refused, while the 100 MiB file of the test before is read.
    fs::resize_file(huge / "Tolv.dat", (128u << 20) + 1);  // sparse: cheap to make
    EXPECT_FALSE(LoadFrom(huge.Path()).result.usable);

#if !defined(_WIN32)
    ScratchDir pipe;
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here. If Load did that, this test would hang instead of reporting a failure.
    ASSERT_EQ(::mkfifo((pipe / "Tolv.dat").c_str(), 0600), 0);
    EXPECT_FALSE(LoadFrom(pipe.Path()).result.usable) << "a pipe without a writer must not block";
#endif
}

// In each case three things must hold: `saved` is false, the message gives the system's reason,
// and the bytes that were there before are unchanged.
TEST(LocationFileSave, KeepsTheOldFileAndSaysWhyWhenItCannotSave) {
    const std::string old = "CurSel: 0\r\nOld,FN31pr,1.000,2.000,0\r\n";
    CMyPosList list;
    list.Append({.m_strGrid = "FN42aa",
                 .m_strName = "New",
                 .m_dLatitude = 1,
                 .m_dLongitude = 2,
                 .m_bBeacon = true});

    // The directory named for the file is a plain file.
    ScratchDir notDir;
    WriteBytes(notDir / "plain", old);
    SaveResult result = LocationFile(notDir / "plain").Save(list, 0);
    EXPECT_FALSE(result.saved);
    // The message must name the full path the save tried, not just the directory or the bare file
    // name.
    EXPECT_NE(result.message.find((notDir / "plain" / "Tolv.dat").string()), std::string::npos)
        << result.message;
#if defined(_WIN32)
    const char* const notADirectory = "No such file or directory";  // the path is not found
#else
    const char* const notADirectory = "Not a directory";
#endif
    EXPECT_NE(result.message.find(notADirectory), std::string::npos) << result.message;
    EXPECT_EQ(ReadBytes(notDir / "plain"), old);

    // Something that is not a file stands where the file should go.
    ScratchDir blocked;
    fs::create_directory(blocked / "Tolv.dat");
    // The file inside gives the directory something to lose: a save that cleared the way by
    // removing it would be noticed.
    WriteBytes(blocked / "Tolv.dat" / "inside", old);
    result = LocationFile(blocked.Path()).Save(list, 0);
    EXPECT_FALSE(result.saved);
    EXPECT_NE(result.message.find("Tolv.dat: "), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("Is a directory"), std::string::npos) << result.message;
    EXPECT_EQ(ReadBytes(blocked / "Tolv.dat" / "inside"), old);
    EXPECT_EQ(CountEntries(blocked.Path()), 1) << "no temporary file left behind";

#if !defined(_WIN32)
    // Root may write anywhere; everyone else is stopped by the permissions.
    if (::geteuid() != 0) {
        ScratchDir readOnly;
        WriteBytes(readOnly / "Tolv.dat", old);
        // Only the directory loses its write permission; Tolv.dat keeps its own. The save still
        // fails, because it depends on making a new entry in the directory and not on writing into
        // the existing file.
        fs::permissions(readOnly.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        result = LocationFile(readOnly.Path()).Save(list, 0);
        fs::permissions(readOnly.Path(), fs::perms::owner_all);
        EXPECT_FALSE(result.saved);
        EXPECT_NE(result.message.find("Permission denied"), std::string::npos) << result.message;
        EXPECT_EQ(ReadBytes(readOnly / "Tolv.dat"), old);
    }
#endif
}

#if !defined(_WIN32)
// Saving goes through the link: the link stays a link, the file it points to gets the new text,
// and that file's permissions are carried over to the new content.
TEST(LocationFileSave, ReplacesTheFileALinkPointsToAndKeepsItsPermissions) {
    ScratchDir dir;
    fs::create_directory(dir / "elsewhere");
    WriteBytes(dir / "elsewhere" / "real.dat", "CurSel: 0\r\n");
    // Read and write for the owner alone is narrower than what new files usually get, so a
    // replacement made with default permissions would show.
    fs::permissions(dir / "elsewhere" / "real.dat", fs::perms::owner_read | fs::perms::owner_write);
    // A relative target is resolved from the directory that holds the link, not from the working
    // directory of the process.
    fs::create_symlink(fs::path("elsewhere") / "real.dat", dir / "Tolv.dat");
    CMyPosList list;
    list.Append({.m_strGrid = "FN31pr",
                 .m_strName = "Home",
                 .m_dLatitude = 1,
                 .m_dLongitude = 2,
                 .m_bBeacon = false});
    ASSERT_TRUE(LocationFile(dir.Path()).Save(list, 0).saved);
    EXPECT_TRUE(fs::is_symlink(dir / "Tolv.dat"));
    EXPECT_EQ(ReadBytes(dir / "elsewhere" / "real.dat"),
              "CurSel: 0\r\nHome,FN31pr,1.000,2.000,0\r\n");
    EXPECT_EQ(fs::status(dir / "elsewhere" / "real.dat").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}
#endif

}  // namespace

namespace {

// Names in `dir` that start with `prefix`.
std::vector<fs::path> Beside(const fs::path& dir, const std::string& prefix) {
    // The order of a directory listing is not defined, so callers first assert that there is
    // exactly one match before they use element 0.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Only the start is compared, since the part of a kept copy's name after the hyphen is not
        // known to the tests.
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// The longitude is left at its default and is saved as 0.000.
const CLocation kNew{.m_strGrid = "FN42aa", .m_strName = "New", .m_dLatitude = 1};

// Load only explains why it refuses a file and touches nothing; the copy is made by the next save,
// just before the new list would replace those bytes. The last row starts like the older form but
// has a record below it, so converting it would drop that record.
TEST(LocationFileLoad, AFileOfNeitherFormIsLeftAloneToldWhyAndKeptBeforeTheNextSave) {
    const struct {
        std::string_view file;
        std::string_view reason;
    } cases[] = {
        {"curSel: 0\r\nHome,FN31pr,1,2,0\r\n", "Its first line is neither"},
        {"; stations\r\nCurSel: 0\r\n", "Its first line is neither"},
        {"\xFF\xFE"
         "C\0u\0r\0S\0e\0l\0:\0 \0"
         "0\0"sv,
         "Its first line is neither"},
        {"41.714 72.727\r\nHome,FN31pr,1,2,0\r\n", "Its first line is neither"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file));
        ScratchDir dir;
        WriteBytes(dir / "Tolv.dat", c.file);
        CMyPosList list;
        int curSel = 0;
        // The same object does the load and the save, as in a running program.
        LocationFile file(dir.Path());
        const LoadResult result = LoadInto(file, list, curSel);
        EXPECT_FALSE(result.usable);
        // rfind with position 0 can match only at the start, so the result 0 means the reason
        // begins with the expected sentence.
        EXPECT_EQ(result.reason.rfind(c.reason, 0), 0u) << result.reason;
        EXPECT_EQ(ReadBytes(dir / "Tolv.dat"), c.file);
        EXPECT_EQ(CountEntries(dir.Path()), 1);

        // The user starts a new list: the file that could not be read is kept.
        list.Append(kNew);
        const SaveResult saved = file.Save(list, 0);
        ASSERT_TRUE(saved.saved) << saved.message;
        const auto kept = Beside(dir.Path(), "Tolv.dat.unusable-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0]), c.file);
        ASSERT_EQ(saved.keptCopies.size(), 1u);
        EXPECT_NE(saved.keptCopies[0].find(kept[0].string()), std::string::npos);
    }

    // What is not a regular file, or is too large, says so.
    ScratchDir dir;
    fs::create_directory(dir / "Tolv.dat");
    EXPECT_EQ(LoadFrom(dir.Path()).result.reason, "It is not a regular file.");
    ScratchDir missing;
    // A missing file is not usable either, but it has no reason, which lets a caller tell a first
    // start from a file that was refused.
    EXPECT_EQ(LoadFrom(missing.Path()).result.reason, "");
}

// The save compares the file with what this object last saw. A file that appeared where the load
// found none counts as a change just as an edited one does, hence the two runs.
TEST(LocationFileSave, KeepsAVersionChangedBehindItsBackAsAConflictCopy) {
    for (const bool existedAtLoad : {true, false}) {
        SCOPED_TRACE(existedAtLoad);
        ScratchDir dir;
        if (existedAtLoad) {
            WriteBytes(dir / "Tolv.dat", "CurSel: 0\r\nOurs,FN31pr,1.000,2.000,0\r\n");
        }
        CMyPosList list;
        int curSel = 0;
        LocationFile file(dir.Path());
        LoadInto(file, list, curSel);
        // A text editor, or a second copy of the program, saves meanwhile.
        const std::string theirs = "CurSel: 0\r\nTheirs,JN58td,48.1,-11.5,1\r\n";
        WriteBytes(dir / "Tolv.dat", theirs);

        list.Append(kNew);
        const SaveResult saved = file.Save(list, 0);
        ASSERT_TRUE(saved.saved) << saved.message;
        const auto kept = Beside(dir.Path(), "Tolv.dat.conflict-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0]), theirs);
        ASSERT_EQ(saved.keptCopies.size(), 1u);
        EXPECT_NE(saved.keptCopies[0].find(kept[0].string()), std::string::npos);
        EXPECT_NE(ReadBytes(dir / "Tolv.dat").find("New,FN42aa"), std::string::npos);

        // Our own last save is no conflict.
        EXPECT_TRUE(file.Save(list, 0).keptCopies.empty());
        EXPECT_EQ(Beside(dir.Path(), "Tolv.dat.conflict-").size(), 1u);
    }
}

// A comma in a name shifts the fields: "Smith, John,FN42ll,..." reads as the name "Smith" and the
// grid " John", and the last field is ignored. Saving that would lose data, so the load reports
// the lines and the first save keeps the original file.
TEST(LocationFileLoad, NamesLinesWithMoreFieldsAndKeepsThemAtTheNextSave) {
    ScratchDir dir;
    const std::string text =
        "CurSel: 0\r\nHome,FN31pr,1,2,0\r\nSmith, John,FN42ll,42.500,71.000,0\r\n"
        "B,FN42aa,1,2,1\r\nA,B,C,D,E,F\r\n";
    WriteBytes(dir / "Tolv.dat", text);
    CMyPosList list;
    int curSel = 0;
    LocationFile file(dir.Path());
    const LoadResult result = LoadInto(file, list, curSel);
    ASSERT_TRUE(result.usable);
    EXPECT_EQ(result.overfullLines, (std::vector<std::size_t>{3, 5}));
    EXPECT_NE(result.overfullMessage.find("Lines 3 and 5 of "), std::string::npos)
        << result.overfullMessage;
    EXPECT_EQ(ReadBytes(dir / "Tolv.dat"), text) << "told before anything is saved";

    const SaveResult saved = file.Save(list, 0);
    ASSERT_TRUE(saved.saved);
    const auto kept = Beside(dir.Path(), "Tolv.dat.damaged-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), text);
    EXPECT_EQ(saved.keptCopies.size(), 1u);
    EXPECT_TRUE(file.Save(list, 0).keptCopies.empty()) << "kept once";
}

// The directory name contains "have", while the sentence for a single line says "has". Wording
// that was adapted by replacing text in the finished sentence would change the path as well and
// fail here.
TEST(LocationFileLoad, OneLineWithMoreFieldsIsNamedInASentenceThatKeepsThePathAsItIs) {
    ScratchDir scratch;
    const fs::path dir = scratch / "what we have here";
    fs::create_directory(dir);
    WriteBytes(dir / "Tolv.dat", "CurSel: 0\r\nSmith, John,FN42ll,42.500,71.000,0\r\n");
    CMyPosList list;
    int curSel = 0;
    const LoadResult result = LoadInto(LocationFile(dir), list, curSel);
    // The message shows the absolute path in normal form, so the expected one is built the same
    // way, whatever form the temporary directory's path has.
    const std::string path = (fs::absolute(dir) / "Tolv.dat").lexically_normal().string();
    const std::string expected = "Line 2 of " + path + " has more fields than a location";
    EXPECT_EQ(result.overfullMessage.substr(0, expected.size()), expected);
}

#if !defined(_WIN32)
// A link at Tolv.dat counts as the user's choice of place even while its target does not exist:
// loading does not fall back to TOLV.DAT, and saving writes to where the link points.
TEST(LocationFileLoad, ADanglingLinkIsOursAndTheFirstSaveCreatesItsTarget) {
    ScratchDir dir;
    WriteBytes(dir / "TOLV.DAT", "CurSel: 0\r\nOld,FN31pr,1,2,0\r\n");
    // Only the directory exists, not mine.dat, so the link dangles and yet its target can be
    // created.
    fs::create_directory(dir / "elsewhere");
    fs::create_symlink(fs::path("elsewhere") / "mine.dat", dir / "Tolv.dat");
    CMyPosList list;
    int curSel = 0;
    LocationFile file(dir.Path());
    const LoadResult result = LoadInto(file, list, curSel);
    EXPECT_FALSE(result.usable);
    EXPECT_EQ(result.reason, "") << "told as a missing file";
    EXPECT_TRUE(list.empty()) << "TOLV.DAT is not read in its place";

    list.Append(kNew);
    ASSERT_TRUE(file.Save(list, 0).saved);
    EXPECT_TRUE(fs::is_symlink(dir / "Tolv.dat"));
    EXPECT_EQ(ReadBytes(dir / "elsewhere" / "mine.dat"),
              "CurSel: 0\r\nNew,FN42aa,1.000,0.000,0\r\n");
}
#endif

}  // namespace
