// SPDX-License-Identifier: GPL-3.0-or-later
// A full disk and a read-only folder, for both stores: the old file stays
// whole, and the user hears of it once, not at every later attempt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locations/saved_locations.h"
#include "registry/registry_hive.h"
#include "settings/registry_settings.h"
#include "tests/support/disk_limits.h"
#include "tests/support/temp_dir.h"

using namespace tolvane;

namespace fs = std::filesystem;

namespace {

const std::string kOldList = "CurSel: 0\r\nHome,FN31pr,1.000,2.000,0\r\n";
const CLocation kLong{.m_strGrid = "FN42aa", .m_strName = std::string(4096, 'n')};

TEST(DiskFailure, AFullDiskKeepsTheOldLocationFileAndIsToldOnce) {
    TempDir dir;
    WriteBytes(dir / "Tolv.dat", kOldList);
    SavedLocations saved(dir.Path());
    ASSERT_TRUE(saved.Load().usable);
    SaveOutcome first;
    SaveOutcome second;
    {
        const FileSizeLimit full(1024);
        first = saved.Add(kLong);
        second = saved.Add(kLong);
    }
    EXPECT_FALSE(first.result.saved);
    EXPECT_TRUE(first.tell);
    EXPECT_NE(first.result.message.find("File too large"), std::string::npos)
        << first.result.message;
    EXPECT_FALSE(second.tell);
    EXPECT_EQ(ReadBytes(dir / "Tolv.dat"), kOldList);
    EXPECT_EQ(CountEntries(dir.Path()), 1);
    EXPECT_TRUE(saved.Add(kLong).result.saved);
}

TEST(DiskFailure, AReadOnlyFolderKeepsTheOldLocationFileAndIsToldOnce) {
    TempDir base;
    const ReadOnlyFolder folder(base / "ro");
    if (!folder.Usable()) {
        GTEST_SKIP() << "no read-only folder can be made here";
    }
    WriteBytes(folder.Path() / "Tolv.dat", kOldList);
    SavedLocations saved(folder.Path());
    ASSERT_TRUE(saved.Load().usable);
    folder.MakeReadOnly();
    const SaveOutcome first = saved.Add(kLong);
    const SaveOutcome second = saved.Add(kLong);
    EXPECT_FALSE(first.result.saved);
    EXPECT_TRUE(first.tell);
    EXPECT_FALSE(second.tell);
    EXPECT_EQ(ReadBytes(folder.Path() / "Tolv.dat"), kOldList);
}

// The settings: a hive with the pin stored, then two writes that fail.
class SettingsDiskFailure : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_settings.SavePinned(true).write.stored);
        m_before = ReadBytes(m_home.HivePath());
    }

    // A write, as the window makes it: what it has to tell is told.
    SettingsWrite Told(SettingsWrite write) {
        if (!write.notice.empty()) {
            m_told.push_back(write.notice);
        }
        return write;
    }

    void ExpectToldOnceAndHiveWhole(const SettingsWrite& first, const SettingsWrite& second) {
        EXPECT_FALSE(first.write.stored);
        EXPECT_FALSE(second.write.stored);
        ASSERT_EQ(m_told.size(), 1u);
        EXPECT_NE(m_told[0].find("user.reg"), std::string::npos) << m_told[0];
        EXPECT_EQ(ReadBytes(m_home.HivePath()), m_before);
        EXPECT_TRUE(m_settings.LoadPinned());
    }

    TempDir m_base;
    TempConfigHome m_home{m_base.Path()};
    RegistrySettings m_settings;
    std::string m_before;
    std::vector<std::string> m_told;
};

TEST_F(SettingsDiskFailure, AFullDiskKeepsTheOldHiveAndIsToldOnce) {
    SettingsWrite first;
    SettingsWrite second;
    {
        const FileSizeLimit full(16);
        first = Told(m_settings.SaveMruList({std::string(500, 'A')}));
        second = Told(m_settings.SavePinned(false));
    }
    ExpectToldOnceAndHiveWhole(first, second);
    EXPECT_TRUE(m_settings.SavePinned(false).write.stored);
}

TEST_F(SettingsDiskFailure, AReadOnlyFolderKeepsTheOldHiveAndIsToldOnce) {
    // The configuration folder itself becomes read-only, with the hive in it.
    const fs::path config = m_base / "ro";
    const ReadOnlyFolder folder(config);
    if (!folder.Usable()) {
        GTEST_SKIP() << "no read-only folder can be made here";
    }
    m_home.PointAt(config);
    ASSERT_TRUE(m_settings.SavePinned(true).write.stored);
    m_before = ReadBytes(config / "tolvane" / "user.reg");
    folder.MakeReadOnly();
    // The hive's own folder is read-only too: it is on the read-only mount.
    const SettingsWrite first = Told(m_settings.SavePinned(false));
    const SettingsWrite second = Told(m_settings.SaveMruList({"FN31pr"}));
    EXPECT_FALSE(first.write.stored);
    EXPECT_FALSE(second.write.stored);
    ASSERT_EQ(m_told.size(), 1u);
    EXPECT_EQ(ReadBytes(config / "tolvane" / "user.reg"), m_before);
    EXPECT_TRUE(m_settings.LoadPinned());
}

}  // namespace
