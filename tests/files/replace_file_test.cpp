// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/replace_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>

#if defined(_WIN32)
#include <process.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "tests/support/temp_dir.h"

using namespace tolvane;

namespace fs = std::filesystem;

namespace {

// Fails one step the way a full disk or a failing device would.
class FailingSteps : public FileReplaceSteps {
public:
    enum class Step { kWrite, kSync, kRename };
    explicit FailingSteps(Step step) : m_step(step) {}

    std::error_code Write(std::FILE* file, std::string_view bytes) override {
        if (m_step != Step::kWrite) {
            return FileReplaceSteps::Write(file, bytes);
        }
        // Half of the content reaches the disk before it fills up.
        FileReplaceSteps::Write(file, bytes.substr(0, bytes.size() / 2));
        std::fflush(file);
        return std::make_error_code(std::errc::no_space_on_device);
    }
    std::error_code Sync(std::FILE* file) override {
        if (m_step != Step::kSync) {
            return FileReplaceSteps::Sync(file);
        }
        return std::make_error_code(std::errc::io_error);
    }
    std::error_code Rename(const fs::path& from, const fs::path& to) override {
        if (m_step != Step::kRename) {
            return FileReplaceSteps::Rename(from, to);
        }
        return std::make_error_code(std::errc::cross_device_link);
    }

private:
    Step m_step;
};

TEST(ReplaceFile, LeavesTheOldFileIntactWhenAnyStepFails) {
    const std::string old = "CurSel: 0\r\nOld,FN31pr,1.000,2.000,0\r\n";
    const std::string replacement(100000, 'n');
    const struct {
        FailingSteps::Step step;
        std::errc error;
    } cases[] = {
        {FailingSteps::Step::kWrite, std::errc::no_space_on_device},
        {FailingSteps::Step::kSync, std::errc::io_error},
        {FailingSteps::Step::kRename, std::errc::cross_device_link},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        WriteBytes(dir / "Tolv.dat", old);
        FailingSteps steps(c.step);
        const FileError error = ReplaceFile(dir / "Tolv.dat", replacement, steps);
        EXPECT_EQ(error.code, std::make_error_code(c.error));
        EXPECT_EQ(error.path, dir / "Tolv.dat");
        EXPECT_EQ(ReadBytes(dir / "Tolv.dat"), old);
        EXPECT_EQ(CountEntries(dir.Path()), 1) << "the temporary file must go";
    }
}

TEST(ReplaceFile, CreatesOrReplacesTheFileAndLeavesNothingElse) {
    ScratchDir dir;
    EXPECT_FALSE(ReplaceFile(dir / "Tolv.dat", "first"));
    EXPECT_EQ(ReadBytes(dir / "Tolv.dat"), "first");
    EXPECT_FALSE(ReplaceFile(dir / "Tolv.dat", std::string("sec\0nd\r\n", 8)));
    EXPECT_EQ(ReadBytes(dir / "Tolv.dat"), std::string("sec\0nd\r\n", 8));
    EXPECT_EQ(CountEntries(dir.Path()), 1);
}

long ProcessId() {
#if defined(_WIN32)
    return long(_getpid());
#else
    return long(::getpid());
#endif
}

TEST(ReplaceFile, RemovesTemporaryFilesLeftByAKilledCopyButNotALiveOnes) {
    ScratchDir dir;
    const std::string prefix = TemporaryPrefix(dir / "Tolv.dat");
    // No process has the largest id; this test's own process is alive.
    const fs::path stale = prefix + "2147483647-0badf00d";
    const fs::path live = prefix + std::to_string(ProcessId()) + "-0badf00d";
    WriteBytes(stale, "half");
    WriteBytes(live, "being written");
    WriteBytes(dir / "Other.dat.tmp-2147483647-0badf00d", "not ours");
    ASSERT_FALSE(ReplaceFile(dir / "Tolv.dat", "new"));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(dir / "Other.dat.tmp-2147483647-0badf00d"));
}

// The user's own files that only look like our temporary files stay, however
// old; only names of exactly our form, stale, go. Beside the location file
// and beside the settings hive alike.
TEST(ReplaceFile, RemovesOnlyNamesOfTheFormItWritesAndOnlyStaleOnes) {
    using namespace std::chrono_literals;
    const std::string self = std::to_string(ProcessId());
    const struct {
        std::string suffix;  // after "<target>.tmp-"
        bool old;            // last written two hours ago
        bool removed;
    } cases[] = {
        {"2147483647-0badf00d", false, true},  // its writer is gone
        {self + "-1badf00d", true, true},      // older than any save takes
        {self + "-2badf00d", false, false},    // being written now
        {"backup", true, false},
        {"2147483647-notes", true, false},
        {"2147483647-0badf00d.bak", true, false},
        {"2147483646-0BADF00D", true, false},  // another id: Windows folds case
        {"2147483647-0badf00", true, false},
        {"02147483647-0badf00d", true, false},
        {"-2147483647-0badf00d", true, false},
        {"-0badf00d", true, false},
    };
    for (const char* target : {"Tolv.dat", "user.reg"}) {
        ScratchDir dir;
        const std::string prefix = TemporaryPrefix(dir / target);
        for (const auto& c : cases) {
            WriteBytes(prefix + c.suffix, "someone's");
            if (c.old) {
                fs::last_write_time(prefix + c.suffix, fs::file_time_type::clock::now() - 2h);
            }
        }
        ASSERT_FALSE(ReplaceFile(dir / target, "new"));
        for (const auto& c : cases) {
            EXPECT_EQ(fs::exists(prefix + c.suffix), !c.removed) << target << ".tmp-" << c.suffix;
        }
    }
}

TEST(WriteNewFileBeside, NeverOverwritesAndNumbersTheNextName) {
    ScratchDir dir;
    WriteBytes(dir / "Tolv.dat", "x");
    fs::path first;
    fs::path second;
    ASSERT_FALSE(WriteNewFileBeside(dir / "Tolv.dat", ".old", "one", first));
    ASSERT_FALSE(WriteNewFileBeside(dir / "Tolv.dat", ".old", "two", second));
    EXPECT_EQ(first, dir / "Tolv.dat.old");
    EXPECT_EQ(second, dir / "Tolv.dat.old-2");
    EXPECT_EQ(ReadBytes(first), "one");
    EXPECT_EQ(ReadBytes(second), "two");
}

}  // namespace

#if !defined(_WIN32)
namespace {

// Looks at the temporary file while it is being written.
class PermissionProbe : public FileReplaceSteps {
public:
    std::error_code Write(std::FILE* file, std::string_view bytes) override {
        struct stat info {};
        ::fstat(fileno(file), &info);
        m_mode = info.st_mode & 07777;
        return FileReplaceSteps::Write(file, bytes);
    }
    mode_t m_mode = 0;
};

TEST(ReplaceFile, TheTemporaryFileHasTheTargetsPermissionsFromTheStart) {
    ScratchDir dir;
    WriteBytes(dir / "Tolv.dat", "private");
    fs::permissions(dir / "Tolv.dat", fs::perms::owner_read | fs::perms::owner_write);
    PermissionProbe probe;
    ASSERT_FALSE(ReplaceFile(dir / "Tolv.dat", "still private", probe));
    EXPECT_EQ(probe.m_mode, 0600u);
    EXPECT_EQ(fs::status(dir / "Tolv.dat").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ReplaceFile, KeepsALinkToNothingAndCreatesItsTarget) {
    ScratchDir dir;
    fs::create_directory(dir / "a");
    fs::create_symlink("a/link2", dir / "link1");
    fs::create_symlink("target", dir / "a" / "link2");
    ASSERT_FALSE(ReplaceFile(dir / "link1", "made"));
    EXPECT_TRUE(fs::is_symlink(dir / "link1"));
    EXPECT_TRUE(fs::is_symlink(dir / "a" / "link2"));
    EXPECT_EQ(ReadBytes(dir / "a" / "target"), "made");
}

}  // namespace
#endif
