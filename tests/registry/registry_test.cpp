#include "registry/registry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "registry/registry_hive.h"
#include "tests/registry/temp_config_home.h"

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
    const std::filesystem::path aside[] = {hive.string() + ".bad", hive.string() + ".bad.1"};
    for (int round = 0; round < 2; ++round) {
        WriteFile(hive, damaged[round]);
        EXPECT_FALSE(RegistryKey::OpenForReading(kVersionKey));

        auto key = RegistryKey::OpenForWriting(kVersionKey);
        ASSERT_TRUE(key);
        const uint32_t value = uint32_t(round);
        ASSERT_TRUE(key->SetValue("Round", REG_DWORD, &value, sizeof value));

        EXPECT_EQ(ReadFile(aside[round]), damaged[round]);
        EXPECT_EQ(ReadDword(*key, "Round"), value);
        EXPECT_TRUE(ParseHive(ReadFile(hive)));
    }
    EXPECT_EQ(ReadFile(aside[0]), damaged[0]);  // the older copy was not overwritten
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

}  // namespace
