// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/registry_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <optional>
#include <string>

#include "files/file_limits.h"
#include "registry/registry.h"
#include "tests/support/disk_limits.h"
#include "tests/support/private_registry.h"
#include "tests/support/temp_dir.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace tolvane;

// Checks what RegistrySettings reads and writes, each test in a private registry of its own. Store
// and Stored reach the same values through RegistryKey, with raw type and bytes, so a test can
// plant values the settings would not write themselves and can see exactly what they do write. The
// common pattern is to plant a value, load it through the settings, save, and look at the bytes.
// Outside Windows the registry is a hive file, and the later tests work on that file directly: its
// size, its kind, its lock, and damage to it.
void PrintTo(const WindowRect& r, std::ostream* out) {
    *out << "{left " << r.left << ", top " << r.top << ", right " << r.right << ", bottom "
         << r.bottom << "}";
}

namespace {

using namespace std::string_literals;

// Holds "Pinned" and "MruList"; the window's edges and the rotator have subkeys below it.
constexpr const char* kVersionKey = "Software\\Ferrowen\\Tolvane\\1.00";
constexpr const char* kMainDlgKey = "Software\\Ferrowen\\Tolvane\\1.00\\MainDlg";

// The data is stored byte for byte, so a string's closing NUL has to be written out in it. That is
// what lets a test leave the NUL out or put one in the middle.
struct RawValue {
    uint32_t type;
    std::string data;
};

// Copies the number's four bytes in the machine's own order, as a DWORD lies in memory.
RawValue Dword(int32_t number) {
    return {REG_DWORD, std::string(reinterpret_cast<char*>(&number), 4)};
}

// Returns void because ASSERT needs it. A failed ASSERT leaves only this helper; the test that
// called it goes on.
void Store(const char* keyPath, const char* name, const RawValue& value) {
    auto key = RegistryKey::OpenForWriting(keyPath);
    ASSERT_TRUE(key);
    // Windows counts a string's NUL that its writer left out when the byte
    // after the data is one; a byte that is none stores the data as given.
    const std::string data = value.data + 'x';
    // The size leaves out the added 'x': "FN31pr" is stored as 6 bytes, with the 'x' just behind
    // them.
    ASSERT_TRUE(key->SetValue(name, value.type, data.data(), uint32_t(value.data.size())));
}

#if !defined(_WIN32)
std::string ReadFile(const std::filesystem::path& path) {
    return ReadBytes(path);
}

// Makes the directories first, since a new private registry may not have the hive's directory yet.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    WriteBytes(path, text);
}
#endif

// Empty when the key or the value is missing or cannot be read into the buffer. Several tests
// dereference the result directly and rely on the value having just been stored.
std::optional<RawValue> Stored(const char* keyPath, const char* name) {
    const auto key = RegistryKey::OpenForReading(keyPath);
    char buffer[4096];
    // Holds the buffer's room going in and the number of bytes read coming out, which then sets
    // the length of the data.
    uint32_t size = sizeof buffer;
    uint32_t type = 0;
    if (!key || key->QueryValue(name, &type, buffer, &size) != RegStatus::kOk) {
        return std::nullopt;
    }
    return RawValue{type, std::string(buffer, size)};
}

class RegistrySettingsTest : public ::testing::Test {
protected:
    // Declared before the settings, so the private registry is in place when they are constructed
    // and goes only after them. GoogleTest makes a new fixture for each test, so no test sees
    // another's values.
    PrivateRegistry m_home;
    RegistrySettings m_settings;
};

TEST_F(RegistrySettingsTest, NothingStoredGivesTheDefaultsAndWritesNothing) {
    EXPECT_FALSE(m_settings.ReadPlacement(kMainWindowSection));
    EXPECT_FALSE(m_settings.LoadPinned());
    EXPECT_TRUE(m_settings.LoadMruList().empty());

    // Reading must not create keys: the three loads above leave the registry as empty as it was.
    EXPECT_TRUE(m_home.IsEmpty());
}

// The edges stand in the order top, right, left, bottom, in which they are stored, but WindowRect
// lists left, top, right, bottom. So the edges 50, 586, 100, 399 are expected as {100, 50, 586,
// 399}. An empty edge is not stored at all.
struct PlacementCase {
    const char* what;
    std::optional<RawValue> top, right, left, bottom;
    WindowRect expected;
};

// Width is right - left and height is bottom - top, and both have to reach the minimum: 586 - 100
// = 486 and 399 - 50 = 349 just do, while one pixel less in either gives the default. With the
// edges swapped, 0 - 500 wraps to 4294966796, which passes. The bytes 58 02 read as 0x0258 = 600,
// as the two missing bytes count as 0.
TEST_F(RegistrySettingsTest, ReadPlacementKeepsOnlyRectanglesOfTheMinimumSize) {
    const WindowSize kSmallest{486, 349};
    const WindowRect kDefault{0, 0, 486, 349};
    const PlacementCase cases[] = {
        {"no edges stored", {}, {}, {}, {}, kDefault},
        {"exactly the minimum", Dword(50), Dword(586), Dword(100), Dword(399), {100, 50, 586, 399}},
        {"one pixel too narrow", Dword(50), Dword(585), Dword(100), Dword(399), kDefault},
        {"one pixel too low", Dword(50), Dword(586), Dword(100), Dword(398), kDefault},
        {"on a screen left of the primary",
         Dword(-20),
         Dword(-400),
         Dword(-1400),
         Dword(700),
         {-1400, -20, -400, 700}},
        // The differences are taken unsigned: left beyond right counts as wide.
        {"edges swapped", Dword(400), Dword(0), Dword(500), Dword(0), {500, 400, 0, 0}},
        {"one edge missing", Dword(10), {}, Dword(0), Dword(500), kDefault},
        // Raw 4-byte reads whatever the type; a value too big to read counts 0.
        {"typed as binary",
         {{REG_BINARY, "\x0a\0\0\0"s}},
         Dword(600),
         Dword(0),
         Dword(400),
         {0, 10, 600, 400}},
        {"a 2-byte value",
         Dword(0),
         {{REG_DWORD, "\x58\x02"s}},
         Dword(0),
         Dword(400),
         {0, 0, 600, 400}},
        {"a text too long to read",
         {{REG_SZ, "12345\0"s}},
         Dword(600),
         Dword(0),
         Dword(400),
         {0, 0, 600, 400}},
    };
    const char* names[] = {"top", "right", "left", "bottom"};
    for (const PlacementCase& c : cases) {
        // A new registry for each case, or an edge that this case leaves out would be found from
        // the case before. It also means m_settings, made earlier, has to look in the registry
        // that is current at the time of the call.
        PrivateRegistry home;
        // The key has to exist even when the case stores no edge: without it ReadPlacement gives
        // nothing, as the test of the defaults shows, and not the default rectangle.
        ASSERT_TRUE(RegistryKey::OpenForWriting(kMainDlgKey));
        // In the same order as `names`, since one index serves both.
        const std::optional<RawValue>* edges[] = {&c.top, &c.right, &c.left, &c.bottom};
        for (int i = 0; i < 4; ++i) {
            if (*edges[i]) {
                // The first star follows the pointer, the second opens the optional.
                Store(kMainDlgKey, names[i], **edges[i]);
            }
        }
        EXPECT_EQ(m_settings.ReadPlacement(kMainWindowSection, kSmallest), c.expected) << c.what;
    }
}

TEST_F(RegistrySettingsTest, SavePlacementWritesTheFourEdgesAsDwordsInOrder) {
    m_settings.SavePlacement(kMainWindowSection, {-1400, 20, -400, 700});
    EXPECT_EQ(Stored(kMainDlgKey, "left")->data, Dword(-1400).data);
    EXPECT_EQ(Stored(kMainDlgKey, "top")->type, REG_DWORD);

#if !defined(_WIN32)
    // Opened as binary, so that the line ends are compared as the bytes they are.
    std::ifstream in(m_home.HivePath(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Negative edges are written as two's complement: -400 is fffffe70 and -1400 is fffffa88,
    // while 20 is 14 and 700 is 2bc. Searching for the four lines as one text checks their order
    // and that nothing stands between them.
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Ferrowen\\Tolvane\\1.00\\MainDlg]\r\n"
                        "\"top\"=dword:00000014\r\n"
                        "\"right\"=dword:fffffe70\r\n"
                        "\"left\"=dword:fffffa88\r\n"
                        "\"bottom\"=dword:000002bc\r\n"),
              std::string::npos)
        << text;
#endif

    EXPECT_EQ(m_settings.ReadPlacement(kMainWindowSection), (WindowRect{-1400, 20, -400, 700}));
}

// Up to four bytes are read whatever the type, and any bit set counts as pinned: the two bytes 00
// 01 make 256, so true. The seven bytes of "pinned" with its NUL do not fit, so the value counts
// as 0.
TEST_F(RegistrySettingsTest, PinnedIsAnyNonZeroValueAndIsStoredAsOneOrZero) {
    const std::pair<RawValue, bool> cases[] = {
        {Dword(0), false},
        {Dword(1), true},
        {Dword(5), true},
        {Dword(-1), true},
        {{REG_SZ, "\0"s}, false},
        {{REG_BINARY, "\x00\x01"s}, true},
        {{REG_SZ, "pinned\0"s}, false},  // too big for 4 bytes: not read
    };
    for (const auto& [stored, pinned] : cases) {
        Store(kVersionKey, "Pinned", stored);
        EXPECT_EQ(m_settings.LoadPinned(), pinned) << stored.data;

        // Saving puts right both type and number: a stored 5 becomes 1, and a string or binary
        // value becomes a DWORD.
        m_settings.SavePinned(pinned);
        EXPECT_EQ(Stored(kVersionKey, "Pinned")->type, REG_DWORD);
        EXPECT_EQ(Stored(kVersionKey, "Pinned")->data, Dword(pinned ? 1 : 0).data);
    }
}

// Nothing is planted first, so the save has to create the whole key path itself.
TEST_F(RegistrySettingsTest, SavePinnedCreatesTheVersionKey) {
    m_settings.SavePinned(true);
    EXPECT_TRUE(m_settings.LoadPinned());
}

TEST_F(RegistrySettingsTest, TheRotatorIsKeptUnderItsOwnSubkeyWithEveryField) {
    // With nothing stored the result equals a default address, not merely one whose kind is none.
    EXPECT_EQ(m_settings.LoadRotator(), RotatorAddress{});
    const char* texts[] = {"shack-pi:4533", "202@/dev/ttyUSB0,9600", "601@/dev/ttyS0"};
    for (const char* text : texts) {
        const RotatorAddress address = *ParseRotatorAddress(text).address;
        // Each save goes over the one before, so the comparison also fails if a field of the
        // previous rotator stays behind, such as the speed 9600 when the third text gives none.
        EXPECT_TRUE(m_settings.SaveRotator(address).write.stored);
        EXPECT_EQ(m_settings.LoadRotator(), address) << text;
    }
    // None keeps the host and device chosen before, for the next choice.
    RotatorAddress none = *ParseRotatorAddress("202@/dev/ttyUSB0,9600").address;
    none.kind = RotatorKind::kNone;
    none.host = "shack-pi";
    m_settings.SaveRotator(none);
    // Compares whole addresses, so the model 202 and the speed 9600 have to come back too, not
    // only host and device.
    EXPECT_EQ(m_settings.LoadRotator(), none);
    const char* rotatorKey = "Software\\Ferrowen\\Tolvane\\1.00\\Rotator";
    EXPECT_EQ(Stored(rotatorKey, "Device")->data, "/dev/ttyUSB0\0"s);
    EXPECT_EQ(Stored(rotatorKey, "Link")->data, Dword(0).data);
    // The rotator's values belong to its subkey alone; the version key must not receive them.
    EXPECT_FALSE(Stored(kVersionKey, "Link"));
}

// A stored address is checked again when loaded, as the registry can hold anything. The port 70000
// is over 65535, one host is empty and one has a space, the links 3 and -1 name no kind, and link
// 2 lacks the model and device it needs.
TEST_F(RegistrySettingsTest, AStoredRotatorThatIsNoneReadsAsNone) {
    const char* rotatorKey = "Software\\Ferrowen\\Tolvane\\1.00\\Rotator";
    const struct {
        int32_t link;
        int32_t port;
        const char* host;
    } cases[] = {{1, 70000, "shack-pi"}, {1, 4533, ""}, {1, 4533, "shack pi"}, {3, 4533, "x"},
                 {-1, 4533, "x"},        {2, 4533, "x"}};  // 2: no model, no device
    for (const auto& c : cases) {
        // All three values are written for every case, so nothing of the previous case decides the
        // result.
        Store(rotatorKey, "Link", Dword(c.link));
        Store(rotatorKey, "Port", Dword(c.port));
        Store(rotatorKey, "Host", {REG_SZ, std::string(c.host) + '\0'});
        const RotatorAddress address = m_settings.LoadRotator();
        EXPECT_EQ(address.kind, RotatorKind::kNone) << c.link << " " << c.host;
        // Only the kind falls back to none; the host is handed over as stored, even one that was
        // refused.
        EXPECT_EQ(address.host, c.host);
    }
    // The counterpart: with a good port, host and link the same key reads as a network rotator, so
    // the refusals above come from the values and not from the key.
    Store(rotatorKey, "Port", Dword(4533));
    Store(rotatorKey, "Host", {REG_SZ, "shack-pi\0"s});
    Store(rotatorKey, "Link", Dword(1));
    EXPECT_EQ(m_settings.LoadRotator().kind, RotatorKind::kNetwork);
}

// `stored` is planted raw and `expected` is what LoadMruList makes of it; an empty list stands for
// a value that is refused as well as for an empty text.
struct MruCase {
    const char* what;
    RawValue stored;
    std::list<std::string> expected;
};

// The longest text read is 1023 characters and its NUL, 1024 bytes in all. One character more
// gives an empty list, not a shortened one, since a cut could leave half a grid at the end. A
// wrong type or a missing NUL also gives an empty list, and text behind the first NUL is ignored.
TEST_F(RegistrySettingsTest, LoadMruListSplitsAStoredTextThatFitsAndIsAString) {
    const std::string longest(1023, 'A');
    const MruCase cases[] = {
        {"one grid", {REG_SZ, "FN31pr\0"s}, {"FN31pr"}},
        {"three grids", {REG_SZ, "FN31pr,jn58TD,IO91wm\0"s}, {"FN31pr", "jn58TD", "IO91wm"}},
        {"empty", {REG_SZ, "\0"s}, {}},
        {"size 0", {REG_SZ, ""s}, {}},
        {"expandable, not expanded", {REG_EXPAND_SZ, "%X%,FN31\0"s}, {"%X%", "FN31"}},
        {"1023 characters", {REG_SZ, longest + '\0'}, {longest}},
        {"1024 characters", {REG_SZ, longest + "A\0"s}, {}},
        {"binary", {REG_BINARY, "FN31pr\0"s}, {}},
        {"dword", Dword(0x3133), {}},
        {"no terminating NUL", {REG_SZ, "FN31pr"s}, {}},
        {"text ends at its first NUL", {REG_SZ, "FN31pr\0JN58td\0"s}, {"FN31pr"}},
    };
    for (const MruCase& c : cases) {
        Store(kVersionKey, "MruList", c.stored);
        EXPECT_EQ(m_settings.LoadMruList(), c.expected) << c.what;
    }
}

// An empty list is stored as a single NUL rather than by removing the value, and it reads back as
// empty.
TEST_F(RegistrySettingsTest, SaveMruListJoinsWithCommasAndWritesTheNul) {
    const std::pair<std::list<std::string>, std::string> cases[] = {
        {{}, "\0"s},
        {{"FN31pr"}, "FN31pr\0"s},
        {{"JN58td", "FN31pr", "IO91wm"}, "JN58td,FN31pr,IO91wm\0"s},
    };
    for (const auto& [list, stored] : cases) {
        m_settings.SaveMruList(list);
        const auto value = Stored(kVersionKey, "MruList");
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, REG_SZ);
        EXPECT_EQ(value->data, stored);

        // Loading what was just saved has to return the same grids in the same order.
        EXPECT_EQ(m_settings.LoadMruList(), list);
    }
}

// 200 entries of 7 characters with 199 commas would take 1599 characters, far more than
// LoadMruList accepts, and a text too long would read back as no list at all. Saving therefore
// leaves out whole entries from the old end.
TEST_F(RegistrySettingsTest, SaveMruListNeverStoresAListThatWouldNotReadBack) {
    std::list<std::string> list;
    for (int i = 0; i < 200; ++i) {
        list.push_back("GRID" + std::to_string(100 + i));  // newest first
    }
    m_settings.SaveMruList(list);
    const auto value = Stored(kVersionKey, "MruList");
    ASSERT_TRUE(value);
    // The stored size includes the NUL, so 1023 characters make 1024 bytes; a 129th entry would
    // need 8 more.
    EXPECT_LE(value->data.size(), kMruListBufferSize);
    const std::list<std::string> loaded = m_settings.LoadMruList();
    // The comparison below would pass for an empty list, so that is ruled out first.
    ASSERT_FALSE(loaded.empty());
    // The newest entries, in order; the oldest were left out.
    EXPECT_TRUE(std::equal(loaded.begin(), loaded.end(), list.begin()));
    EXPECT_EQ(loaded.size(), 128u);  // 128 entries of 7 characters and 127 commas: 1023
}

// What follows is the hive file's: a disk that fills up (a POSIX resource
// limit), files that are no regular file, another copy's lock, damaged and
// linked files. Windows' registry has none of them.
#if !defined(_WIN32)
TEST_F(RegistrySettingsTest, ARectangleIsStoredWholeOrNotAtAll) {
    // Creates the key ahead of the save, so that the edges are all that is left to add to the
    // file.
    ASSERT_TRUE(RegistryKey::OpenForWriting(kMainDlgKey));
    const std::string before = ReadFile(m_home.HivePath());
    {
        // Room for one edge, not for four: a disk that fills up meanwhile.
        const FileSizeLimit full(before.size() + 25);
        // The line for "top" takes 22 bytes with its line end, so it fits into the 25 allowed, but
        // the next one does not. The save has to fail as a whole, and the limit is lifted at the
        // end of this block.
        EXPECT_FALSE(m_settings.SavePlacement(kMainWindowSection, {10, 20, 610, 520}).write.stored);
    }
    // The file has to be the same byte for byte: an edge left behind would mix a new value with
    // old ones at the next read.
    EXPECT_EQ(ReadFile(m_home.HivePath()), before);
    EXPECT_FALSE(Stored(kMainDlgKey, "top"));
    EXPECT_TRUE(m_settings.SavePlacement(kMainWindowSection, {10, 20, 610, 520}).write.stored);
    EXPECT_EQ(m_settings.ReadPlacement(kMainWindowSection), (WindowRect{10, 20, 610, 520}));
}

// Opening a pipe that has no writer would block, and /dev/zero never ends, so reading either like
// a plain file would hang the program at start-up. The third case is one byte over the largest
// size allowed.
TEST_F(RegistrySettingsTest, AHiveThatIsNoRegularFileGivesTheDefaultsAtOnceAndIsLeftAlone) {
    std::filesystem::create_directories(m_home.HivePath().parent_path());
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"link to /dev/zero",
         [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"too large",
         [](const auto& p) {
             WriteFile(p, "REGEDIT4\r\n");
             std::filesystem::resize_file(p, kMaxHiveFileBytes + 1);  // sparse: cheap
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the case before; for a link this removes the link and not what it points to.
        std::filesystem::remove(m_home.HivePath());
        c.make(m_home.HivePath());
        // Looks at the entry itself without following a link, so a link replaced by a regular file
        // would show as a change below.
        const auto kind = std::filesystem::symlink_status(m_home.HivePath()).type();
        EXPECT_FALSE(m_settings.ReadPlacement(kMainWindowSection));
        EXPECT_FALSE(m_settings.LoadPinned());
        EXPECT_TRUE(m_settings.LoadMruList().empty());
        const SettingsWrite write = m_settings.SavePinned(true);
        // The save is refused as well: going on from defaults would replace something that is not
        // the program's own hive.
        EXPECT_FALSE(write.write.stored);
        EXPECT_EQ(std::filesystem::symlink_status(m_home.HivePath()).type(), kind);
    }
    std::filesystem::remove(m_home.HivePath());
}

TEST_F(RegistrySettingsTest, AHeldLockStopsNoReaderAndOnlyDelaysAWriterForAWhile) {
    // Also creates the lock file, which the open below expects to find, as it does not ask for one
    // to be made.
    ASSERT_TRUE(m_settings.SavePinned(true).write.stored);
    // Another copy of the program, suspended while it held the lock.
    const int held = ::open((m_home.HivePath().string() + ".lock").c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    // An flock belongs to the open file and not to the process, so the settings' own attempt meets
    // it just as if another program held it.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Reading takes no notice of the lock, so a suspended copy cannot keep the program from
    // starting.
    EXPECT_TRUE(m_settings.LoadPinned());
    const SettingsWrite given = m_settings.SavePinned(false);
    EXPECT_FALSE(given.write.stored);
    // The problem names the lock file, so the user can tell what the save was waiting for.
    EXPECT_NE(given.write.problem.find("user.reg.lock"), std::string::npos);
    ::close(held);
    // The value from before the lock is still there: the save that gave up changed nothing. With
    // the lock released the next save goes through.
    EXPECT_TRUE(m_settings.LoadPinned());
    EXPECT_TRUE(m_settings.SavePinned(false).write.stored);
    EXPECT_FALSE(m_settings.LoadPinned());
}

TEST_F(RegistrySettingsTest, DamagedHivesAreSetAsideToldEachTimeAndTheNewestFewKept) {
    std::vector<std::string> told;
    constexpr int kRounds = 12;  // more than the ten the old names allowed
    for (int round = 0; round < kRounds; ++round) {
        WriteFile(m_home.HivePath(), "damaged " + std::to_string(round));
        // Alternates the value from round to round, so that each load below can only succeed with
        // what this round wrote.
        const SettingsWrite write = m_settings.SavePinned(round % 2 == 0);
        if (!write.notice.empty()) {
            told.push_back(write.notice);
        }
        ASSERT_TRUE(write.write.stored) << round;
        EXPECT_EQ(m_settings.LoadPinned(), round % 2 == 0);
        // The notice has to name the very file the damaged hive was moved to, or the user could
        // not find it.
        EXPECT_NE(write.notice.find(write.write.setAside), std::string::npos) << write.notice;
        // The copy holds the damaged bytes unchanged. Reading it after the save also shows that
        // clearing out old copies spares the newest.
        EXPECT_EQ(ReadFile(write.write.setAside), "damaged " + std::to_string(round));
    }
    EXPECT_EQ(told.size(), std::size_t(kRounds));
    // Counts by the start of the name. All 12 rounds were told, but only kDamagedHiveCopiesKept
    // copies may remain, so the directory does not grow without end.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_home.HivePath().parent_path())) {
        kept += entry.path().filename().string().starts_with("user.reg.bad-") ? 1 : 0;
    }
    EXPECT_EQ(kept, kDamagedHiveCopiesKept);
}

TEST_F(RegistrySettingsTest, WindowsRegistryEditorsExportIsReadAndRewrittenAsRegedit4) {
    // "Windows Registry Editor Version 5.00" in UTF-16LE with its byte-order
    // mark, as the registry editor exports a key by default.
    const std::string text =
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Ferrowen\\Tolvane\\1.00]\r\n"
        "\"Pinned\"=dword:00000001\r\n"
        "\"MruList\"=\"FN31PR,JN58TD\"\r\n";
    // The bytes FF FE are the little-endian byte-order mark, by which the file is known as UTF-16.
    std::string utf16 = "\xFF\xFE";
    for (const char c : text) {
        // A zero byte behind each character is enough for UTF-16LE only because the text is plain
        // ASCII.
        utf16 += {c, '\0'};
    }
    WriteFile(m_home.HivePath(), utf16);
    EXPECT_EQ(m_settings.StartupNotice(), "");
    EXPECT_TRUE(m_settings.LoadPinned());
    EXPECT_EQ(m_settings.LoadMruList(), (std::list<std::string>{"FN31PR", "JN58TD"}));

    // Changes one value, but the file is rewritten whole in the other format; the grids, which
    // this save does not touch, have to come through as well.
    const SettingsWrite write = m_settings.SavePinned(false);
    ASSERT_TRUE(write.write.stored);
    EXPECT_EQ(write.notice, "");  // nothing was set aside: the file was read
    EXPECT_TRUE(ReadFile(m_home.HivePath()).starts_with("REGEDIT4\r\n"));
    EXPECT_FALSE(m_settings.LoadPinned());
    EXPECT_EQ(m_settings.LoadMruList(), (std::list<std::string>{"FN31PR", "JN58TD"}));
}

// A missing file is normal on the first start and gives no notice; one that is there but
// unreadable does. The notice names the path, the reason and that default settings are in use. FE
// FF is the big-endian mark, which is refused by name, and "Pinned=1" fails for want of quotes,
// with its line number told.
TEST_F(RegistrySettingsTest, AFileThatCannotBeReadIsToldAtStartUpWithTheReason) {
    EXPECT_EQ(m_settings.StartupNotice(), "");  // no file yet: nothing to tell
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"\xFE\xFF\0R\0E\0G"s, "big-endian"},
        {"REGEDIT4\r\n[HKEY_CURRENT_USER\\Software]\r\nPinned=1\r\n",
         "line 3 is not a key, a value or a comment: \"Pinned=1\""},
    };
    for (const auto& c : cases) {
        WriteFile(m_home.HivePath(), c.bytes);
        const std::string notice = m_settings.StartupNotice();
        EXPECT_NE(notice.find(m_home.HivePath().string() + ": "), std::string::npos) << notice;
        EXPECT_NE(notice.find(c.reason), std::string::npos) << notice;
        EXPECT_NE(notice.find("default settings"), std::string::npos) << notice;
        // Telling must not change anything: the file is set aside only by a save, so the user can
        // still mend it before then.
        EXPECT_EQ(ReadFile(m_home.HivePath()), c.bytes);  // left as it is
    }
    // Mode 0 takes away the owner's right to read, which gives a third reason, one that comes from
    // the system and not from the content.
    if (::geteuid() != 0) {  // root reads whatever the mode says
        ::chmod(m_home.HivePath().c_str(), 0);
        EXPECT_NE(m_settings.StartupNotice().find("permission denied"), std::string::npos);
    }
}

// Writing a new file and renaming it over the hive's path would replace the link by a regular
// file. The save has to follow the link instead and create the file where it points.
TEST_F(RegistrySettingsTest, AHiveLinkToAFileNotYetMadeStaysALink) {
    std::filesystem::create_directories(m_home.HivePath().parent_path());
    const std::filesystem::path target = m_home.Directory() / "dotfiles" / "tolvane.reg";
    // Only the target's directory is made; the target itself is missing, so the link dangles until
    // the save.
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::create_symlink(target, m_home.HivePath());
    ASSERT_TRUE(m_settings.SavePinned(true).write.stored);
    EXPECT_TRUE(std::filesystem::is_symlink(m_home.HivePath()));
    EXPECT_TRUE(std::filesystem::is_regular_file(target));
    // Loads through the link, so the value has to have reached the file it points to.
    EXPECT_TRUE(m_settings.LoadPinned());
}
#endif

}  // namespace
