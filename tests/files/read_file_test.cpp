// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/read_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace tolvane;

namespace fs = std::filesystem;

namespace {

TEST(ReadRegularFile, ReadsARegularFileWholeAndStampsIt) {
    TempDir dir;
    const std::string bytes("a\0b\r\n", 5);
    WriteBytes(dir / "f", bytes);
    const FileContent content = ReadRegularFile(dir / "f", 5);
    ASSERT_EQ(content.status, ReadStatus::kRead);
    EXPECT_EQ(content.bytes, bytes);
    EXPECT_TRUE(content.stamp.exists);
    EXPECT_EQ(content.stamp.size, 5u);
    EXPECT_EQ(content.stamp.hash, ContentHash(bytes));

    WriteBytes(dir / "f", "a\0c\r\n");
    EXPECT_FALSE(ReadRegularFile(dir / "f", 5).stamp.SameContent(content.stamp));
}

TEST(ReadRegularFile, RefusesAtOnceWhatIsNotAReadableRegularFileWithinTheLimit) {
    TempDir dir;
    fs::create_directory(dir / "directory");
    WriteBytes(dir / "large", "123456");
    const struct {
        const char* name;
        ReadStatus status;
    } cases[] = {
        {"missing", ReadStatus::kMissing},
        {"directory", ReadStatus::kNotRegular},
        {"large", ReadStatus::kTooLarge},
#if !defined(_WIN32)
        {"pipe", ReadStatus::kNotRegular},   // no writer: must not block
        {"zero", ReadStatus::kNotRegular},   // a link to a device that never ends
        {"dangling", ReadStatus::kMissing},  // a link to nothing
#endif
    };
#if !defined(_WIN32)
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_symlink(dir / "nothing", dir / "dangling");
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileContent content = ReadRegularFile(dir / c.name, 5);
        EXPECT_EQ(content.status, c.status);
        EXPECT_TRUE(content.bytes.empty());
        EXPECT_FALSE(content.stamp.exists);
    }
}

}  // namespace
