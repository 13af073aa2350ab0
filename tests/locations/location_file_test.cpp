#include "locations/location_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "geodesy/grid_square.h"
#include "locations/location_text.h"
#include "tests/locations/scratch_dir.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace std::string_view_literals;
namespace fs = std::filesystem;

namespace {

struct Loaded {
    LoadResult result;
    CMyPosList list;
    int curSel = -99;
    int fills = 0;
};

Loaded LoadFrom(const fs::path& dir) {
    Loaded loaded;
    LocationFile file(dir);
    loaded.result = file.Load(loaded.list, loaded.curSel);
    // A read of either form hands a list to the window.
    const LocationTextForm form = loaded.result.form;
    loaded.fills = form == LocationTextForm::Current || form == LocationTextForm::Older ? 1 : 0;
    return loaded;
}

TEST(LocationFileLoad, ReportsWhetherTheFileWasUsable) {
    const struct {
        std::string_view file;  // empty view: no file at all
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
            EXPECT_FALSE(fs::exists(dir / "Tolv.dat"));
        }
    }
}

TEST(LocationFileLoad, LeavesTheListAloneWhenTheFileIsNotUsable) {
    ScratchDir dir;
    WriteBytes(dir / "Tolv.dat", "41.714\t72.727\r\n");
    CMyPosList list;
    list.Append({"FN31pr", "Kept", 1, 2, false});
    int curSel = 5;
    const LoadResult result = LocationFile(dir.Path()).Load(list, curSel);
    EXPECT_FALSE(result.usable);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.at(0).m_strName, "Kept");
    EXPECT_EQ(curSel, 5);
}

TEST(LocationFile, SavesAndReadsBackTheSameList) {
    ScratchDir dir;
    CMyPosList list;
    list.Append({"FN31pr", "Home", 41.71449, -72.708, false});
    list.Append({"FN42aa", "Beacon 1", 42.021, 71.958, true});
    list.Append(
        {"JN58td", std::string("Caf\xe9\0\x80 ", 7) + std::string(500, 'x'), -0.5, 180, false});
    list.Append({});
    const LocationFile file(dir.Path());
    ASSERT_TRUE(file.Save(list, 3).saved);
    const std::string written = ReadBytes(dir / "Tolv.dat");

    const Loaded loaded = LoadFrom(dir.Path());
    ASSERT_TRUE(loaded.result.usable);
    EXPECT_EQ(loaded.curSel, 3);
    ASSERT_EQ(loaded.list.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(loaded.list.at(i).m_strName, list.at(i).m_strName);
        EXPECT_EQ(loaded.list.at(i).m_strGrid, list.at(i).m_strGrid);
        EXPECT_NEAR(loaded.list.at(i).m_dLatitude, list.at(i).m_dLatitude, 0.0005);
        EXPECT_NEAR(loaded.list.at(i).m_dLongitude, list.at(i).m_dLongitude, 0.0005);
        EXPECT_EQ(loaded.list.at(i).m_bBeacon, list.at(i).m_bBeacon);
    }
    EXPECT_EQ(loaded.list.at(0).m_dLatitude, 41.714);

    ASSERT_TRUE(file.Save(loaded.list, loaded.curSel).saved);
    EXPECT_EQ(ReadBytes(dir / "Tolv.dat"), written);
    EXPECT_EQ(CountEntries(dir.Path()), 1) << "no temporary file left behind";
}

TEST(LocationFileLoad, ConvertsAnOlderFileAndWritesItBackAtOnce) {
    const std::string grid = LatLonToGrid(41.714, 72.727);
    const std::string converted = "CurSel: 0\r\nCurrent," + grid + ",41.714,72.727,0\r\n";
    for (const char* name : {"Tolv.dat", "TOLV.DAT"}) {
        SCOPED_TRACE(name);
        ScratchDir dir;
        WriteBytes(dir / name, "41.714 72.727\r\nrest of the file\r\n");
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
        const Loaded again = LoadFrom(dir.Path());
        EXPECT_EQ(again.list.size(), 1u);
        EXPECT_EQ(again.result.conversion.message, "");
    }
}

TEST(LocationFileLoad, PrefersTolvDatOverTheCapitalisedName) {
    ScratchDir dir;
    WriteBytes(dir / "TOLV.DAT", "CurSel: 0\r\nOld,FN31pr,1,2,0\r\n");
    WriteBytes(dir / "Tolv.dat", "CurSel: 0\r\nNew,FN31pr,1,2,0\r\n");
    const Loaded loaded = LoadFrom(dir.Path());
    ASSERT_EQ(loaded.list.size(), 1u);
    EXPECT_EQ(loaded.list.at(0).m_strName, "New");
}

TEST(LocationFileLoad, AppendsTheOlderFilesRecordAndKeepsItWhenTheRewriteFails) {
    ScratchDir dir;
    const std::string older = "41.714 72.727\r\n";
    WriteBytes(dir / "Tolv.dat", older);
    CMyPosList list;
    list.Append({"FN42aa", "Earlier", 1, 2, true});
    int curSel = 4;
    bool blocked = false;  // root may write anywhere: only the append is shown then
#if !defined(_WIN32)
    if (::geteuid() != 0) {
        fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        blocked = true;
    }
#endif
    const LoadResult result = LocationFile(dir.Path()).Load(list, curSel);
    fs::permissions(dir.Path(), fs::perms::owner_all);
    ASSERT_TRUE(result.usable);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.at(0).m_strName, "Earlier");
    EXPECT_EQ(list.at(1).m_strName, "Current");
    EXPECT_EQ(curSel, 0);
    EXPECT_EQ(result.conversion.saved, !blocked);
    if (blocked) {
        EXPECT_NE(result.conversion.message.find("Permission denied"), std::string::npos);
        EXPECT_EQ(ReadBytes(dir / "Tolv.dat"), older);
    }
}

TEST(LocationFileLoad, SurvivesHostileFiles) {
    std::mt19937 random(12345);
    std::string junk(1 << 20, '\0');
    for (char& c : junk) {
        c = char(random());
    }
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
    EXPECT_EQ(loaded.list.at(0).m_strName.size(), (100u << 20) - 11);
}

TEST(LocationFileLoad, RefusesWhatIsNotAReadableRegularFile) {
    ScratchDir dir;
    fs::create_directory(dir / "Tolv.dat");
    EXPECT_FALSE(LoadFrom(dir.Path()).result.usable);

    ScratchDir huge;
    WriteBytes(huge / "Tolv.dat", "CurSel: 0\r\n");
    fs::resize_file(huge / "Tolv.dat", (128u << 20) + 1);  // sparse: cheap to make
    EXPECT_FALSE(LoadFrom(huge.Path()).result.usable);

#if !defined(_WIN32)
    ScratchDir pipe;
    ASSERT_EQ(::mkfifo((pipe / "Tolv.dat").c_str(), 0600), 0);
    EXPECT_FALSE(LoadFrom(pipe.Path()).result.usable) << "a pipe without a writer must not block";
#endif
}

TEST(LocationFileSave, KeepsTheOldFileAndSaysWhyWhenItCannotSave) {
    const std::string old = "CurSel: 0\r\nOld,FN31pr,1.000,2.000,0\r\n";
    CMyPosList list;
    list.Append({"FN42aa", "New", 1, 2, true});

    // The directory named for the file is a plain file.
    ScratchDir notDir;
    WriteBytes(notDir / "plain", old);
    SaveResult result = LocationFile(notDir / "plain").Save(list, 0);
    EXPECT_FALSE(result.saved);
    EXPECT_NE(result.message.find((notDir / "plain" / "Tolv.dat").string()), std::string::npos)
        << result.message;
    EXPECT_NE(result.message.find("Not a directory"), std::string::npos) << result.message;
    EXPECT_EQ(ReadBytes(notDir / "plain"), old);

    // Something that is not a file stands where the file should go.
    ScratchDir blocked;
    fs::create_directory(blocked / "Tolv.dat");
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
TEST(LocationFileSave, ReplacesTheFileALinkPointsToAndKeepsItsPermissions) {
    ScratchDir dir;
    fs::create_directory(dir / "elsewhere");
    WriteBytes(dir / "elsewhere" / "real.dat", "CurSel: 0\r\n");
    fs::permissions(dir / "elsewhere" / "real.dat", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(fs::path("elsewhere") / "real.dat", dir / "Tolv.dat");
    CMyPosList list;
    list.Append({"FN31pr", "Home", 1, 2, false});
    ASSERT_TRUE(LocationFile(dir.Path()).Save(list, 0).saved);
    EXPECT_TRUE(fs::is_symlink(dir / "Tolv.dat"));
    EXPECT_EQ(ReadBytes(dir / "elsewhere" / "real.dat"),
              "CurSel: 0\r\nHome,FN31pr,1.000,2.000,0\r\n");
    EXPECT_EQ(fs::status(dir / "elsewhere" / "real.dat").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}
#endif

}  // namespace
