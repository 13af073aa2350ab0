#include "settings/registry_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <optional>
#include <string>

#include "registry/registry.h"
#include "tests/registry/temp_config_home.h"

void PrintTo(const WindowRect& r, std::ostream* out) {
    *out << "{left " << r.left << ", top " << r.top << ", right " << r.right << ", bottom "
         << r.bottom << "}";
}

namespace {

using namespace std::string_literals;

constexpr const char* kVersionKey = "Software\\Ferrowen\\Tolvane\\1.00";
constexpr const char* kMainDlgKey = "Software\\Ferrowen\\Tolvane\\1.00\\MainDlg";

struct RawValue {
    uint32_t type;
    std::string data;
};

RawValue Dword(int32_t number) {
    return {REG_DWORD, std::string(reinterpret_cast<char*>(&number), 4)};
}

void Store(const char* keyPath, const char* name, const RawValue& value) {
    auto key = RegistryKey::OpenForWriting(keyPath);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetValue(name, value.type, value.data.data(), uint32_t(value.data.size())));
}

std::optional<RawValue> Stored(const char* keyPath, const char* name) {
    const auto key = RegistryKey::OpenForReading(keyPath);
    char buffer[4096];
    uint32_t size = sizeof buffer;
    uint32_t type = 0;
    if (!key || key->QueryValue(name, &type, buffer, &size) != RegStatus::kOk) {
        return std::nullopt;
    }
    return RawValue{type, std::string(buffer, size)};
}

class RegistrySettingsTest : public ::testing::Test {
protected:
    TempConfigHome m_home;
};

TEST_F(RegistrySettingsTest, NothingStoredGivesTheDefaultsAndWritesNothing) {
    EXPECT_FALSE(ReadPlacement(kMainWindowSection));
    EXPECT_FALSE(LoadPinned());
    EXPECT_TRUE(LoadMruList().empty());

    EXPECT_FALSE(std::filesystem::exists(m_home.Directory() / "tolvane"));
}

struct PlacementCase {
    const char* what;
    std::optional<RawValue> top, right, left, bottom;
    WindowRect expected;
};

TEST_F(RegistrySettingsTest, ReadPlacementKeepsOnlyRectanglesOfTheMinimumSize) {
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
        TempConfigHome home;
        ASSERT_TRUE(RegistryKey::OpenForWriting(kMainDlgKey));
        const std::optional<RawValue>* edges[] = {&c.top, &c.right, &c.left, &c.bottom};
        for (int i = 0; i < 4; ++i) {
            if (*edges[i]) {
                Store(kMainDlgKey, names[i], **edges[i]);
            }
        }
        EXPECT_EQ(ReadPlacement(kMainWindowSection), c.expected) << c.what;
    }
}

TEST_F(RegistrySettingsTest, SavePlacementWritesTheFourEdgesAsDwordsInOrder) {
    SavePlacement(kMainWindowSection, {-1400, 20, -400, 700});
    EXPECT_EQ(Stored(kMainDlgKey, "left")->data, Dword(-1400).data);
    EXPECT_EQ(Stored(kMainDlgKey, "top")->type, REG_DWORD);

    std::ifstream in(m_home.HivePath(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Ferrowen\\Tolvane\\1.00\\MainDlg]\r\n"
                        "\"top\"=dword:00000014\r\n"
                        "\"right\"=dword:fffffe70\r\n"
                        "\"left\"=dword:fffffa88\r\n"
                        "\"bottom\"=dword:000002bc\r\n"),
              std::string::npos)
        << text;

    EXPECT_EQ(ReadPlacement(kMainWindowSection), (WindowRect{-1400, 20, -400, 700}));
}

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
        EXPECT_EQ(LoadPinned(), pinned) << stored.data;

        SavePinned(pinned);
        EXPECT_EQ(Stored(kVersionKey, "Pinned")->type, REG_DWORD);
        EXPECT_EQ(Stored(kVersionKey, "Pinned")->data, Dword(pinned ? 1 : 0).data);
    }
}

TEST_F(RegistrySettingsTest, SavePinnedCreatesTheVersionKey) {
    SavePinned(true);
    EXPECT_TRUE(LoadPinned());
}

struct MruCase {
    const char* what;
    RawValue stored;
    std::list<std::string> expected;
};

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
        EXPECT_EQ(LoadMruList(), c.expected) << c.what;
    }
}

TEST_F(RegistrySettingsTest, SaveMruListJoinsWithCommasAndWritesTheNul) {
    const std::pair<std::list<std::string>, std::string> cases[] = {
        {{}, "\0"s},
        {{"FN31pr"}, "FN31pr\0"s},
        {{"JN58td", "FN31pr", "IO91wm"}, "JN58td,FN31pr,IO91wm\0"s},
    };
    for (const auto& [list, stored] : cases) {
        SaveMruList(list);
        const auto value = Stored(kVersionKey, "MruList");
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, REG_SZ);
        EXPECT_EQ(value->data, stored);

        EXPECT_EQ(LoadMruList(), list);
    }
}

}  // namespace
