// SPDX-License-Identifier: GPL-3.0-or-later
// The hive file behind the registry calls where Windows' registry is missing:
// what it holds, and what becomes of hand-edited, damaged, linked and
// unreachable files.
#include "registry/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "registry/registry_hive.h"
#include "tests/support/temp_dir.h"

using namespace tolvane;

namespace {

using namespace std::string_literals;

constexpr const char* kVersionKey = "Software\\Ferrowen\\Tolvane\\1.00";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The damaged hives kept aside, oldest first.
std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& hive) {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(hive.parent_path())) {
        if (entry.path().filename().string().starts_with(hive.filename().string() + ".bad-")) {
            copies.push_back(entry.path());
        }
    }
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
        const std::string x = a.string(), y = b.string();
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    return copies;
}

uint32_t ReadDword(const RegistryKey& key, const std::string& name) {
    uint32_t value = 0xDEADBEEF;
    uint32_t size = sizeof value;
    EXPECT_EQ(key.QueryValue(name, nullptr, &value, &size), RegStatus::kOk) << name;
    return value;
}

class RegistryFileTest : public ::testing::Test {
protected:
    TempConfigHome m_home;
};

TEST_F(RegistryFileTest, AHandEditedValueIsReadAndOtherValuesAreKeptOnWrite) {
    WriteFile(m_home.HivePath(),
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Ferrowen\\Tolvane\\1.00]\n"
              "\"Pinned\"=dword:00000005\n\"Note\"=\"G\xF6teborg\"\n");
    auto key = RegistryKey::OpenForWriting(kVersionKey);
    ASSERT_TRUE(key);
    EXPECT_EQ(ReadDword(*key, "Pinned"), 5u);
    const uint32_t one = 1;
    ASSERT_TRUE(key->SetValue("Pinned", REG_DWORD, &one, sizeof one));
    EXPECT_EQ(ReadFile(m_home.HivePath()),
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Ferrowen\\Tolvane\\1.00]\r\n"
              "\"Pinned\"=dword:00000001\r\n\"Note\"=\"G\xF6teborg\"\r\n\r\n");
}

TEST_F(RegistryFileTest, ADamagedHiveReadsAsEmptyAndIsKeptAsideBeforeTheNextWrite) {
    const std::filesystem::path hive = m_home.HivePath();
    const std::string damaged[] = {"REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\r\n",
                                   "\x00\x01 not a hive"s};
    for (int round = 0; round < 2; ++round) {
        WriteFile(hive, damaged[round]);
        EXPECT_FALSE(RegistryKey::OpenForReading(kVersionKey));

        RegWrite created;
        auto key = RegistryKey::OpenForWriting(kVersionKey, &created);
        ASSERT_TRUE(key);
        const uint32_t value = uint32_t(round);
        ASSERT_TRUE(key->SetValue("Round", REG_DWORD, &value, sizeof value));

        // Kept under a dated name ("user.reg.bad-20250102-134501", "-2" after
        // it within the same second), and the write says where.
        const auto copies = DamagedCopies(hive);
        ASSERT_EQ(copies.size(), std::size_t(round + 1));
        EXPECT_EQ(created.setAside, copies.back().string());
        EXPECT_EQ(ReadFile(copies.back()), damaged[round]);
        EXPECT_EQ(ReadDword(*key, "Round"), value);
        EXPECT_TRUE(ParseHive(ReadFile(hive)));
    }
    EXPECT_EQ(ReadFile(DamagedCopies(hive).front()), damaged[0]);  // not overwritten
}

TEST_F(RegistryFileTest, AConfigDirectoryThatCannotBeCreatedLeavesTheDefaultsSilently) {
    WriteFile(m_home.Directory() / "file", "not a directory");
    m_home.PointAt(m_home.Directory() / "file");
    EXPECT_FALSE(RegistryKey::OpenForWriting(kVersionKey));
    EXPECT_FALSE(RegistryKey::OpenForReading(kVersionKey));
}

TEST_F(RegistryFileTest, AMissingConfigDirectoryIsCreatedByTheFirstWrite) {
    m_home.PointAt(m_home.Directory() / "not" / "yet");
    EXPECT_FALSE(RegistryKey::OpenForReading(kVersionKey));
    EXPECT_FALSE(std::filesystem::exists(m_home.Directory() / "not"));
    ASSERT_TRUE(RegistryKey::OpenForWriting(kVersionKey));
    EXPECT_TRUE(
        std::filesystem::exists(m_home.Directory() / "not" / "yet" / "tolvane" / "user.reg"));
}

TEST_F(RegistryFileTest, AHiveThatIsASymbolicLinkStaysOne) {
    const std::filesystem::path target = m_home.Directory() / "dotfiles" / "tolvane.reg";
    WriteFile(target, "REGEDIT4\r\n");
    std::filesystem::create_directories(m_home.HivePath().parent_path());
    std::filesystem::create_symlink(target, m_home.HivePath());

    auto key = RegistryKey::OpenForWriting(kVersionKey);
    ASSERT_TRUE(key);
    EXPECT_TRUE(std::filesystem::is_symlink(m_home.HivePath()));
    EXPECT_NE(ReadFile(target).find("[HKEY_CURRENT_USER\\Software\\Ferrowen"), std::string::npos);
}

}  // namespace
