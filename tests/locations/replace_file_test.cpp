/*
 * Checks that replacing a file either puts the new bytes in place or leaves the old file as it
 * was. One test hands ReplaceFile a set of steps in which a chosen step returns an error while the
 * others call the base class, so a real file in a scratch directory goes through each failure. The
 * other test runs the default steps and reads the result back.
 */
#include "locations/replace_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/locations/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Fails one step the way a full disk or a failing device would.
class FailingSteps : public FileReplaceSteps {
public:
    enum class Step { Write, Sync, Rename };
    explicit FailingSteps(Step step) : m_step(step) {}

    std::error_code Write(std::FILE* file, std::string_view bytes) override {
        if (m_step != Step::Write) {
            return FileReplaceSteps::Write(file, bytes);
        }
        // Half of the content reaches the disk before it fills up.
        FileReplaceSteps::Write(file, bytes.substr(0, bytes.size() / 2));
        // Without the flush the half could still sit in the stdio buffer, and the file would not
        // be partly written when the error comes back.
        std::fflush(file);
        return std::make_error_code(std::errc::no_space_on_device);
    }
    std::error_code Sync(std::FILE* file) override {
        if (m_step != Step::Sync) {
            return FileReplaceSteps::Sync(file);
        }
        return std::make_error_code(std::errc::io_error);
    }
    std::error_code Rename(const fs::path& from, const fs::path& to) override {
        if (m_step != Step::Rename) {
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
        {FailingSteps::Step::Write, std::errc::no_space_on_device},
        {FailingSteps::Step::Sync, std::errc::io_error},
        {FailingSteps::Step::Rename, std::errc::cross_device_link},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        WriteBytes(dir / "Tolv.dat", old);
        FailingSteps steps(c.step);
        // Two error_codes are equal only if value and category both match, so the step's own error
        // must come back unchanged.
        const std::error_code error = ReplaceFile(dir / "Tolv.dat", replacement, steps);
        EXPECT_EQ(error, std::make_error_code(c.error));
        EXPECT_EQ(ReadBytes(dir / "Tolv.dat"), old);
        EXPECT_EQ(CountEntries(dir.Path()), 1) << "the temporary file must go";
    }
}

TEST(ReplaceFile, CreatesOrReplacesTheFileAndLeavesNothingElse) {
    ScratchDir dir;
    EXPECT_FALSE(ReplaceFile(dir / "Tolv.dat", "first"));
    EXPECT_EQ(ReadBytes(dir / "Tolv.dat"), "first");
    // The length 8 is given because a string built from the bare literal would end at the NUL,
    // after "sec".
    EXPECT_FALSE(ReplaceFile(dir / "Tolv.dat", std::string("sec\0nd\r\n", 8)));
    EXPECT_EQ(ReadBytes(dir / "Tolv.dat"), std::string("sec\0nd\r\n", 8));
    EXPECT_EQ(CountEntries(dir.Path()), 1);
}

}  // namespace
