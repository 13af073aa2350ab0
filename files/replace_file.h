// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file's whole content so that the old content stays in place
// until the new one is complete on disk: the new content goes to a temporary
// file beside the target, created with the target's permissions, is flushed
// and synced, and is then renamed over the target in one step, and the
// directory is synced. A crash, a full disk or a refused write at any point
// leaves the old file as it was.
//
// A symbolic link stays a link: the file it points to is replaced, or
// created when it does not exist yet.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "files/file_error.h"

namespace tolvane {

// The steps that touch the disk, each returning an empty error_code on
// success. The defaults are the real operations; tests substitute failing
// ones to show what a failure leaves behind.
class FileReplaceSteps {
public:
    virtual ~FileReplaceSteps() = default;
    virtual std::error_code Write(std::FILE* file, std::string_view bytes);
    // Flushes the stream and asks the system to put the file on disk.
    virtual std::error_code Sync(std::FILE* file);
    virtual std::error_code Rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to);
};

// Writes `contents` as the new content of `target`. Temporary files of ours
// left beside the target by a copy of the program that was killed are
// removed first. On failure the target is untouched, our temporary file is
// removed, and the error names the file and the reason.
FileError ReplaceFile(const std::filesystem::path& target, std::string_view contents,
                      FileReplaceSteps& steps);
FileError ReplaceFile(const std::filesystem::path& target, std::string_view contents);

// The same replacement for a content written in pieces, too large to hold:
// the pieces go to the temporary file, which replaces the target only when
// Commit() succeeds. Until then, and whenever anything fails, the target
// stays as it was; the temporary file is removed when the object ends
// without a successful Commit().
class FileReplacement {
public:
    // `steps` must outlive the object.
    FileReplacement(const std::filesystem::path& target, FileReplaceSteps& steps);
    explicit FileReplacement(const std::filesystem::path& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False once anything has failed (see Error()).
    bool Write(std::string_view bytes);
    // Flushes, syncs and renames; the first failure, if any.
    FileError Commit();
    const FileError& Error() const { return m_error; }

private:
    FileReplaceSteps m_ownSteps;
    FileReplaceSteps& m_steps;
    std::filesystem::path m_target;
    std::filesystem::path m_destination;  // the target, its links followed
    std::filesystem::path m_temporary;
    std::FILE* m_file = nullptr;
    bool m_committed = false;
    FileError m_error;
};

// Writes `contents` to a new file beside `target`, never over an existing
// one: `target` + `suffix`, or with "-2", "-3", ... after it when that name
// is taken. The copy has the target's permissions (a private file stays
// private). `written` receives the name used.
FileError WriteNewFileBeside(const std::filesystem::path& target, std::string_view suffix,
                             std::string_view contents, std::filesystem::path& written);

// "-20250102-134501", the local time now: kept copies are named for the
// moment they were made, so that the user recognises them.
std::string TimeSuffix();

// The start of our temporary files' names beside `target` ("Tolv.dat.tmp-").
std::string TemporaryPrefix(const std::filesystem::path& target);

}  // namespace tolvane
