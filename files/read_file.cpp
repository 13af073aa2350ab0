// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/read_file.h"

#include <cerrno>
#include <fstream>

#include "files/file_error.h"
#include "text/fnv_hash.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tolvane {

namespace fs = std::filesystem;

std::uint64_t ContentHash(std::string_view bytes) {
    // An accidental match is out of the question for the few versions of one
    // file we compare.
    return FnvHash(bytes);
}

std::string DescribeReadStatus(ReadStatus status) {
    switch (status) {
        case ReadStatus::kRead:
            return "read";
        case ReadStatus::kMissing:
            return "no such file";
        case ReadStatus::kDenied:
            return "permission denied";
        case ReadStatus::kNotRegular:
            return "not a regular file";
        case ReadStatus::kTooLarge:
            return "too large";
        case ReadStatus::kFailed:
            break;
    }
    return "could not be read";
}

std::string ReadStatusSentence(ReadStatus status) {
    std::string words = DescribeReadStatus(status);
    switch (status) {
        case ReadStatus::kDenied:
            words[0] = char(words[0] - 'a' + 'A');
            return words + ".";
        case ReadStatus::kFailed:
            return "It " + words + ".";
        default:
            return "It is " + words + ".";
    }
}

#if !defined(_WIN32)

namespace {

ReadStatus StatusOfOpenError(int error) {
    switch (error) {
        case ENOENT:
            return ReadStatus::kMissing;
        case EACCES:
        case EPERM:
            return ReadStatus::kDenied;
        case ENXIO:  // a socket
        case EISDIR:
            return ReadStatus::kNotRegular;
        default:
            return ReadStatus::kFailed;
    }
}

}  // namespace

FileContent ReadRegularFile(const fs::path& path, std::uintmax_t maxBytes) {
    FileContent content;
    // Non-blocking, so that opening a pipe without a writer returns at once;
    // the flag means nothing for a regular file.
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        content.error = LastSystemError();
        content.status = StatusOfOpenError(errno);
        return content;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        content.error = LastSystemError();
        ::close(fd);
        return content;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        content.status = ReadStatus::kNotRegular;
        return content;
    }
    if (std::uintmax_t(info.st_size) > maxBytes) {
        ::close(fd);
        content.status = ReadStatus::kTooLarge;
        return content;
    }
    // One read of the whole file in the common case; a file that grows
    // meanwhile is read to its end, as long as it stays within the limit.
    std::string& bytes = content.bytes;
    bytes.resize(std::size_t(info.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() > maxBytes) {
                ::close(fd);
                content.status = ReadStatus::kTooLarge;
                content.bytes.clear();
                return content;
            }
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t count = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            content.error = LastSystemError();
            ::close(fd);
            content.bytes.clear();
            return content;
        }
        done += std::size_t(count);
    }
    ::close(fd);
    bytes.resize(done);
    if (done > maxBytes) {
        content.status = ReadStatus::kTooLarge;
        content.bytes.clear();
        return content;
    }
    content.status = ReadStatus::kRead;
    content.stamp.exists = true;
    content.stamp.size = done;
    content.stamp.modifiedNs =
        std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + std::int64_t(info.st_mtim.tv_nsec);
    content.stamp.hash = ContentHash(bytes);
    return content;
}

#else

// Windows has neither pipes nor devices among the names we read, and no
// non-blocking open: the checks are made by name.
FileContent ReadRegularFile(const fs::path& path, std::uintmax_t maxBytes) {
    FileContent content;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        content.status = ReadStatus::kMissing;
        return content;
    }
    if (!fs::is_regular_file(status)) {
        content.status = ReadStatus::kNotRegular;
        return content;
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > maxBytes) {
        content.status = error ? ReadStatus::kFailed : ReadStatus::kTooLarge;
        content.error = error;
        return content;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        content.status = ReadStatus::kDenied;
        return content;
    }
    content.bytes.resize(std::size_t(size));
    in.read(content.bytes.data(), std::streamsize(size));
    content.bytes.resize(std::size_t(in.gcount()));
    content.status = ReadStatus::kRead;
    content.stamp.exists = true;
    content.stamp.size = content.bytes.size();
    content.stamp.modifiedNs = fs::last_write_time(path, error).time_since_epoch().count();
    content.stamp.hash = ContentHash(content.bytes);
    return content;
}

#endif

}  // namespace tolvane
