// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file whole, and knowing later whether it is still the same file.
//
// Only a regular file is read. A pipe could block the program for good and a
// device deliver bytes forever, so both are refused before a byte is read;
// so is a file larger than the caller's limit. A symbolic link is followed;
// a link to nothing is a missing file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace tolvane {

// What a file held when we read or wrote it: compared before we replace it,
// to see whether someone else (a text editor, a second copy of the program)
// has changed it meanwhile.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::int64_t modifiedNs = 0;  // modification time, nanoseconds since the epoch
    std::uint64_t hash = 0;       // of the whole content

    // The same content: size and hash alike. The time alone does not count:
    // a file touched but not changed loses nothing when it is replaced.
    bool SameContent(const FileStamp& other) const {
        return exists == other.exists && size == other.size && hash == other.hash;
    }
};

std::uint64_t ContentHash(std::string_view bytes);

enum class ReadStatus {
    kRead,
    kMissing,     // no such file (or a link to nothing)
    kDenied,      // permission denied
    kNotRegular,  // a directory, pipe, device or socket
    kTooLarge,    // beyond the caller's limit
    kFailed,      // any other error: see `error`
};

struct FileContent {
    ReadStatus status = ReadStatus::kFailed;
    std::string bytes;  // kRead only
    FileStamp stamp;    // kRead: what was read; kMissing: exists false
    std::error_code error;
};

FileContent ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// A few words for the user: "permission denied", "not a regular file", ...
std::string DescribeReadStatus(ReadStatus status);
// The same words as a sentence about the file: "Permission denied.", "It is
// not a regular file.", "It could not be read."
std::string ReadStatusSentence(ReadStatus status);

}  // namespace tolvane
