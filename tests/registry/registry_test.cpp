// SPDX-License-Identifier: GPL-3.0-or-later
#include "registry/registry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

class RegistryTest : public ::testing::Test {
protected:
    TempConfigHome m_home;
};

TEST_F(RegistryTest, ReadingAMissingKeyFailsAndCreatesNothing) {
    EXPECT_FALSE(RegistryKey::OpenForReading(kVersionKey));
    EXPECT_FALSE(std::filesystem::exists(m_home.Directory() / "tolvane"));
}

TEST_F(RegistryTest, OpeningForWritingCreatesEveryKeyOnThePath) {
    ASSERT_TRUE(RegistryKey::OpenForWriting(kVersionKey));
    EXPECT_TRUE(RegistryKey::OpenForReading(kVersionKey));
    EXPECT_TRUE(RegistryKey::OpenForReading("SOFTWARE\\ferrowen"));
    EXPECT_FALSE(RegistryKey::OpenForReading("Software\\Ferrowen\\Tolvane\\1.00\\MainDlg"));
    EXPECT_EQ(ReadFile(m_home.HivePath()),
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Ferrowen\\Tolvane\\1.00]\r\n\r\n");
}

TEST_F(RegistryTest, QueryReportsTypeSizeAndTooSmallBuffers) {
    auto key = RegistryKey::OpenForWriting(kVersionKey);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetValue("MruList", REG_SZ, "FN31pr", 7));

    uint32_t type = 0;
    uint32_t size = 0;
    EXPECT_EQ(key->QueryValue("mrulist", &type, nullptr, &size), RegStatus::kOk);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 7u);

    char small[4] = {'x', 'x', 'x', 'x'};
    size = sizeof small;
    EXPECT_EQ(key->QueryValue("MruList", &type, small, &size), RegStatus::kMoreData);
    EXPECT_EQ(size, 7u);

    char room[16] = {};
    size = sizeof room;
    EXPECT_EQ(key->QueryValue("MruList", nullptr, room, &size), RegStatus::kOk);
    EXPECT_EQ(std::string(room, size), "FN31pr\0"s);

    EXPECT_EQ(key->QueryValue("Missing", &type, room, &size), RegStatus::kNotFound);
}

TEST_F(RegistryTest, AKeyOpenedForReadingCannotWrite) {
    ASSERT_TRUE(RegistryKey::OpenForWriting(kVersionKey));
    auto key = RegistryKey::OpenForReading(kVersionKey);
    ASSERT_TRUE(key);
    const uint32_t one = 1;
    EXPECT_FALSE(key->SetValue("Pinned", REG_DWORD, &one, sizeof one));
    EXPECT_EQ(key->QueryValue("Pinned", nullptr, nullptr, nullptr), RegStatus::kNotFound);
}

TEST_F(RegistryTest, AHandEditedValueIsReadAndOtherValuesAreKeptOnWrite) {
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

TEST_F(RegistryTest, ADamagedHiveReadsAsEmptyAndIsKeptAsideBeforeTheNextWrite) {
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

TEST_F(RegistryTest, AConfigDirectoryThatCannotBeCreatedLeavesTheDefaultsSilently) {
    WriteFile(m_home.Directory() / "file", "not a directory");
    m_home.PointAt(m_home.Directory() / "file");
    EXPECT_FALSE(RegistryKey::OpenForWriting(kVersionKey));
    EXPECT_FALSE(RegistryKey::OpenForReading(kVersionKey));
}

TEST_F(RegistryTest, AMissingConfigDirectoryIsCreatedByTheFirstWrite) {
    m_home.PointAt(m_home.Directory() / "not" / "yet");
    EXPECT_FALSE(RegistryKey::OpenForReading(kVersionKey));
    EXPECT_FALSE(std::filesystem::exists(m_home.Directory() / "not"));
    ASSERT_TRUE(RegistryKey::OpenForWriting(kVersionKey));
    EXPECT_TRUE(
        std::filesystem::exists(m_home.Directory() / "not" / "yet" / "tolvane" / "user.reg"));
}

TEST_F(RegistryTest, AHiveThatIsASymbolicLinkStaysOne) {
    const std::filesystem::path target = m_home.Directory() / "dotfiles" / "tolvane.reg";
    WriteFile(target, "REGEDIT4\r\n");
    std::filesystem::create_directories(m_home.HivePath().parent_path());
    std::filesystem::create_symlink(target, m_home.HivePath());

    auto key = RegistryKey::OpenForWriting(kVersionKey);
    ASSERT_TRUE(key);
    EXPECT_TRUE(std::filesystem::is_symlink(m_home.HivePath()));
    EXPECT_NE(ReadFile(target).find("[HKEY_CURRENT_USER\\Software\\Ferrowen"), std::string::npos);
}

// Two running copies write at the same time: the hive stays whole, every
// value of both copies is there, and each holds the last value written to it.
TEST(RegistryConcurrency, TwoCopiesWritingAtOnceLoseNothing) {
    const TempConfigHome home(TempConfigHome::FastBase());
    constexpr int kWrites = 1000;
    constexpr int kNames = 250;  // each name is written kWrites / kNames times
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t children[2] = {-1, -1};
    for (int copy = 0; copy < 2; ++copy) {
        children[copy] = ::fork();
        if (children[copy] == 0) {
            ::close(start[1]);
            char go;
            const bool started = ::read(start[0], &go, 1) == 0;  // released when the pipe closes
            auto key = RegistryKey::OpenForWriting(kVersionKey);
            bool ok = started && key.has_value();
            for (int i = 0; ok && i < kWrites; ++i) {
                const std::string name =
                    "Copy" + std::to_string(copy) + "." + std::to_string(i % kNames);
                const uint32_t value = uint32_t(i);
                ok = key->SetValue(name, REG_DWORD, &value, sizeof value);
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t child : children) {
        ASSERT_GT(child, 0) << "fork failed";
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const auto hive = ParseHive(ReadFile(home.HivePath()));
    ASSERT_TRUE(hive);
    const HiveKey* key = hive->FindKey("HKEY_CURRENT_USER\\"s + kVersionKey);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->values.size(), 2u * kNames);
    for (int copy = 0; copy < 2; ++copy) {
        for (int n = 0; n < kNames; ++n) {
            const std::string name = "Copy" + std::to_string(copy) + "." + std::to_string(n);
            const HiveValue* value = Hive::FindValue(*key, name);
            ASSERT_NE(value, nullptr) << name;
            const uint32_t last = uint32_t(kWrites - kNames + n);
            EXPECT_EQ(value->data, std::string(reinterpret_cast<const char*>(&last), 4)) << name;
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(home.HivePath().parent_path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "left behind: " << entry.path();
    }
}

// Four copies write the same and different values at once, the window's
// four edges among them: every write is found afterwards (one of theirs for
// a shared value, never a mix of edges), and the hive parses at every moment.
TEST(RegistryConcurrency, FourCopiesWritingSharedAndOwnValuesLoseNothing) {
    const TempConfigHome home(TempConfigHome::FastBase());
    constexpr int kCopies = 4;
    constexpr int kWrites = 150;
    constexpr const char* kEdgesKey = "Software\\Ferrowen\\Tolvane\\1.00\\MainDlg";
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t children[kCopies];
    for (int copy = 0; copy < kCopies; ++copy) {
        children[copy] = ::fork();
        if (children[copy] == 0) {
            ::close(start[1]);
            char go;
            bool ok = ::read(start[0], &go, 1) == 0;
            for (int i = 0; ok && i < kWrites; ++i) {
                const uint32_t mine = uint32_t(i);
                const uint32_t shared = uint32_t(copy << 16 | i);
                auto version = RegistryKey::OpenForWriting(kVersionKey);
                auto edges = RegistryKey::OpenForWriting(kEdgesKey);
                const std::string edge(reinterpret_cast<const char*>(&shared), 4);
                ok = version && edges &&
                     version->SetValue("Copy" + std::to_string(copy), REG_DWORD, &mine, 4) &&
                     version->SetValue("Shared", REG_DWORD, &shared, 4) &&
                     edges
                         ->SetValues({{"top", REG_DWORD, edge},
                                      {"right", REG_DWORD, edge},
                                      {"left", REG_DWORD, edge},
                                      {"bottom", REG_DWORD, edge}})
                         .stored;
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    ::close(start[0]);
    ::close(start[1]);
    // Meanwhile the hive is read as a reader would: it always parses.
    int reads = 0;
    for (int finished = 0; finished < kCopies;) {
        const std::string text = ReadFile(home.HivePath());
        if (!text.empty()) {
            ASSERT_TRUE(ParseHive(text)) << text;
            ++reads;
        }
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, WNOHANG);
        if (done > 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            ++finished;
        }
    }
    EXPECT_GT(reads, 0);

    const auto hive = ParseHive(ReadFile(home.HivePath()));
    ASSERT_TRUE(hive);
    const HiveKey* version = hive->FindKey("HKEY_CURRENT_USER\\"s + kVersionKey);
    const HiveKey* edges = hive->FindKey("HKEY_CURRENT_USER\\"s + kEdgesKey);
    ASSERT_TRUE(version && edges);
    const uint32_t last = kWrites - 1;
    const std::string lastWrite(reinterpret_cast<const char*>(&last), 4);
    for (int copy = 0; copy < kCopies; ++copy) {
        const HiveValue* mine = Hive::FindValue(*version, "Copy" + std::to_string(copy));
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->data, lastWrite);
    }
    const HiveValue* shared = Hive::FindValue(*version, "Shared");
    ASSERT_NE(shared, nullptr);
    uint32_t sharedValue = 0;
    std::memcpy(&sharedValue, shared->data.data(), 4);
    EXPECT_EQ(sharedValue & 0xFFFF, last);
    EXPECT_LT(sharedValue >> 16, uint32_t(kCopies));
    for (const char* edge : {"top", "right", "left", "bottom"}) {
        const HiveValue* value = Hive::FindValue(*edges, edge);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->data, Hive::FindValue(*edges, "top")->data) << "edges of one copy";
    }
}

}  // namespace
