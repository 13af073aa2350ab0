// SPDX-License-Identifier: GPL-3.0-or-later
// The registry calls as the settings use them, on whichever store the
// platform has: the real registry on Windows, the hive file elsewhere
// (whose own behaviour is in registry_posix_test.cpp).
#include "registry/registry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/registry/registry_writer.h"
#include "tests/support/child_process.h"
#include "tests/support/private_registry.h"
#include "tests/support/temp_dir.h"

#if !defined(_WIN32)
#include "registry/registry_hive.h"
#endif

using namespace tolvane;

namespace {

using namespace std::string_literals;

constexpr const char* kVersionKey = "Software\\Ferrowen\\Tolvane\\1.00";

std::optional<uint32_t> ReadDword(const char* keyPath, const std::string& name) {
    const auto key = RegistryKey::OpenForReading(keyPath);
    uint32_t value = 0;
    uint32_t size = sizeof value;
    if (!key || key->QueryValue(name, nullptr, &value, &size) != RegStatus::kOk ||
        size != sizeof value) {
        return std::nullopt;
    }
    return value;
}

class RegistryTest : public ::testing::Test {
protected:
    PrivateRegistry m_home;
};

TEST_F(RegistryTest, ReadingAMissingKeyFailsAndCreatesNothing) {
    EXPECT_FALSE(RegistryKey::OpenForReading(kVersionKey));
    EXPECT_FALSE(RegistryKey::OpenForReading("Software\\Ferrowen"));
    EXPECT_TRUE(m_home.IsEmpty());
}

TEST_F(RegistryTest, OpeningForWritingCreatesEveryKeyOnThePath) {
    ASSERT_TRUE(RegistryKey::OpenForWriting(kVersionKey));
    EXPECT_TRUE(RegistryKey::OpenForReading(kVersionKey));
    EXPECT_TRUE(RegistryKey::OpenForReading("SOFTWARE\\ferrowen"));
    EXPECT_FALSE(RegistryKey::OpenForReading("Software\\Ferrowen\\Tolvane\\1.00\\MainDlg"));
#if !defined(_WIN32)
    EXPECT_EQ(ReadBytes(m_home.HivePath()),
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Ferrowen\\Tolvane\\1.00]\r\n\r\n");
#endif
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
    EXPECT_FALSE(key->SetValues({{"Pinned", REG_DWORD, "\1\0\0\0"s}}).stored);
    EXPECT_EQ(key->QueryValue("Pinned", nullptr, nullptr, nullptr), RegStatus::kNotFound);
}

TEST_F(RegistryTest, ValuesOfEveryTypeReadBackAsStoredWhateverTheLetterCase) {
    const RegValue values[] = {
        {"Pinned", REG_DWORD, "\x05\0\0\0"s},
        {"MruList", REG_SZ, "FN31pr,JN58td\0"s},
        {"Path", REG_EXPAND_SZ, "%HOME%\\x\0"s},
        {"Blob", REG_BINARY, "\0\x01\xff\x80"s},
        {"Empty", REG_SZ, ""s},
    };
    {
        auto key = RegistryKey::OpenForWriting("SOFTWARE\\FERROWEN\\Tolvane\\1.00");
        ASSERT_TRUE(key);
        ASSERT_TRUE(
            key->SetValues(std::vector<RegValue>(std::begin(values), std::end(values))).stored);
    }
    const auto key = RegistryKey::OpenForReading("software\\ferrowen\\TOLVANE\\1.00");
    ASSERT_TRUE(key);
    for (const RegValue& value : values) {
        SCOPED_TRACE(value.name);
        char data[64];
        uint32_t size = sizeof data;
        uint32_t type = 0;
        const std::string upper = [&] {
            std::string text = value.name;
            for (char& c : text) {
                c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            }
            return text;
        }();
        ASSERT_EQ(key->QueryValue(upper, &type, data, &size), RegStatus::kOk);
        EXPECT_EQ(type, value.type);
        EXPECT_EQ(std::string(data, size), value.data);
    }
}

// Copies of the program writing at once: registry_writer, started beside
// this test program, writes what registry_writer.h says.
std::vector<ChildProcess> StartWriters(const char* mode, int copies, const TempDir& meeting) {
    std::vector<ChildProcess> writers;
    for (int copy = 0; copy < copies; ++copy) {
        auto writer = ChildProcess::Start(ChildProcess::Beside(registry_writer::kProgram),
                                          {mode, std::to_string(copy), (meeting / "go").string()});
        EXPECT_TRUE(writer) << "could not start " << registry_writer::kProgram;
        if (writer) {
            writers.push_back(std::move(*writer));
        }
    }
    WriteBytes(meeting / "go", "");  // all of them start now
    return writers;
}

constexpr std::chrono::minutes kLongestWrite{2};

// Two running copies write at the same time: every value of both copies is
// there, and each holds the last value written to it.
TEST(RegistryConcurrency, TwoCopiesWritingAtOnceLoseNothing) {
    using namespace registry_writer;
    const PrivateRegistry home(TempDir::FastBase());
    const TempDir meeting;
    for (ChildProcess& writer : StartWriters("own", 2, meeting)) {
        EXPECT_EQ(writer.Wait(kLongestWrite), 0);
    }

    for (int copy = 0; copy < 2; ++copy) {
        for (int n = 0; n < kOwnNames; ++n) {
            EXPECT_EQ(ReadDword(kVersionKey, OwnName(copy, n)),
                      uint32_t(kOwnWrites - kOwnNames + n))
                << OwnName(copy, n);
        }
    }
#if !defined(_WIN32)
    const auto hive = ParseHive(ReadBytes(home.HivePath()));
    ASSERT_TRUE(hive);
    const HiveKey* key = hive->FindKey("HKEY_CURRENT_USER\\"s + kVersionKey);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->values.size(), 2u * kOwnNames);
    for (const auto& entry : std::filesystem::directory_iterator(home.HivePath().parent_path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "left behind: " << entry.path();
    }
#endif
}

// Four copies write the same and different values at once, the window's
// four edges among them: every write is found afterwards (one of theirs for
// a shared value, never a mix of edges). The hive file, read meanwhile as a
// reader would, parses at every moment.
TEST(RegistryConcurrency, FourCopiesWritingSharedAndOwnValuesLoseNothing) {
    using namespace registry_writer;
    constexpr int kCopies = 4;
    const PrivateRegistry home(TempDir::FastBase());
    const TempDir meeting;
    std::vector<ChildProcess> writers = StartWriters("shared", kCopies, meeting);
    const auto end = std::chrono::steady_clock::now() + kLongestWrite;
    int reads = 0;
    for (ChildProcess& writer : writers) {
        while (!writer.Poll() && std::chrono::steady_clock::now() < end) {
#if !defined(_WIN32)
            const std::string text = ReadBytes(home.HivePath());
            if (!text.empty()) {
                ASSERT_TRUE(ParseHive(text)) << text;
            }
#else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
#endif
            ++reads;
        }
        EXPECT_EQ(writer.Wait(std::chrono::milliseconds(0)), 0);
    }
    EXPECT_GT(reads, 0);

    const uint32_t last = kSharedRounds - 1;
    for (int copy = 0; copy < kCopies; ++copy) {
        EXPECT_EQ(ReadDword(kVersionKey, SharedName(copy)), last);
    }
    const auto shared = ReadDword(kVersionKey, "Shared");
    ASSERT_TRUE(shared);
    EXPECT_EQ(*shared & 0xFFFF, last);
    EXPECT_LT(*shared >> 16, uint32_t(kCopies));
    const auto top = ReadDword(kEdgesKey, kEdges[0]);
    ASSERT_TRUE(top);
    EXPECT_EQ(*top & 0xFFFF, last);
    for (const char* edge : kEdges) {
        EXPECT_EQ(ReadDword(kEdgesKey, edge), top) << "edges of one copy";
    }
}

}  // namespace
