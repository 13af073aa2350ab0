// Replacing a file's whole content so that the old content stays in place
// until the new one is complete on disk: the new content goes to a temporary
// file beside the target, is flushed and synced, and is then renamed over the
// target in one step. A crash, a full disk or a refused write at any point
// leaves the old file as it was.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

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

// Writes `contents` as the new content of `target`. When `target` is a
// symbolic link, the file it points to is replaced and the link kept; the
// old file's permissions carry over to the new one. On failure the target is
// untouched, the temporary file is removed, and the error says why.
std::error_code ReplaceFile(const std::filesystem::path& target, std::string_view contents,
                            FileReplaceSteps& steps);
std::error_code ReplaceFile(const std::filesystem::path& target, std::string_view contents);
