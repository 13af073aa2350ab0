// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/replace_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "files/file_limits.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include "platform/windows_api.h"
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tolvane {

namespace fs = std::filesystem;

namespace {

// A link to a link to a link ... gives up where the system would (ELOOP).
constexpr int kMostLinksFollowed = 40;

#if !defined(_WIN32)
// The permissions a new file beside `destination` gets: those of the file it
// replaces, or what a new file gets by default (the umask applies).
mode_t PermissionsFor(const fs::path& destination, bool& exact) {
    struct stat info {};
    exact = ::stat(destination.c_str(), &info) == 0;
    return exact ? mode_t(info.st_mode & 07777) : mode_t(0666);
}
#endif

// Creates `path`, failing when it exists. Our temporary files and kept copies
// are created with the target's permissions from the start, so that a
// private file is never readable by others, not even for a moment.
std::FILE* CreateExclusively(const fs::path& path, const fs::path& permissionsOf,
                             std::error_code& error) {
    errno = 0;
#if defined(_WIN32)
    // The C runtime's fopen knows no "x" (it would open an existing file and
    // empty it): the exclusive creation is asked of the system directly.
    (void)permissionsOf;
    const int fd =
        _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        error = LastSystemError();
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
        error = LastSystemError();
        _close(fd);
        _wunlink(path.c_str());
    }
    return file;
#else
    bool exact = false;
    const mode_t mode = PermissionsFor(permissionsOf, exact);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        error = LastSystemError();
        return nullptr;
    }
    // The umask may have taken bits the target has; the target's own
    // permissions carry over exactly.
    if (exact) {
        (void)::fchmod(fd, mode);
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        error = LastSystemError();
        ::close(fd);
        ::unlink(path.c_str());
    }
    return file;
#endif
}

// Our temporary files are named "<target>.tmp-<pid>-<8 hex digits>": two
// running copies may save at the same moment, so each name is a name of its
// own, and the process id in it tells whether its writer still runs.
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr int kTemporaryHexDigits = 8;

long CurrentProcessId() {
#if defined(_WIN32)
    return long(_getpid());
#else
    return long(::getpid());
#endif
}

// The process id in the part of a name after the prefix, when that part has
// exactly the form we write: a process id as %ld writes it (no sign, no
// leading zero), a dash, and eight lower-case hexadecimal digits. Nothing for
// any other name, however much it looks like ours.
std::optional<long> WriterOfTemporary(std::string_view suffix) {
    const std::size_t dash = suffix.find('-');
    if (dash == std::string_view::npos || suffix.size() - dash - 1 != kTemporaryHexDigits) {
        return std::nullopt;
    }
    const std::string_view hex = suffix.substr(dash + 1);
    const bool hexDigits = std::all_of(hex.begin(), hex.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
    long process = 0;
    const char* const last = suffix.data() + dash;
    const auto [end, error] = std::from_chars(suffix.data(), last, process);
    if (!hexDigits || error != std::errc{} || end != last || suffix.front() < '1' ||
        suffix.front() > '9') {
        return std::nullopt;
    }
    return process;
}

std::FILE* CreateTemporaryBeside(const fs::path& target, fs::path& temporary,
                                 std::error_code& error) {
    constexpr int kAttempts = 16;
    std::random_device random;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, "%ld-%0*lx", CurrentProcessId(), kTemporaryHexDigits,
                      static_cast<unsigned long>(random() & 0xffffffffu));
        temporary = fs::path(TemporaryPrefix(target) + suffix);
        std::FILE* file = CreateExclusively(temporary, target, error);
        if (file != nullptr || error != std::errc::file_exists) {
            return file;
        }
    }
    return nullptr;
}

// The file a link points to, following links to links; a link to nothing
// gives the path it names. A path that is no link is returned as it is.
fs::path FollowLinks(const fs::path& path) {
    fs::path current = path;
    for (int links = 0; links < kMostLinksFollowed; ++links) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) {
            return current;
        }
        const fs::path target = fs::read_symlink(current, error);
        if (error) {
            return current;
        }
        current = target.is_absolute() ? target : (current.parent_path() / target);
        current = current.lexically_normal();
    }
    return path;
}

// Makes the rename itself durable. Not every file system can sync a
// directory, and the new content is already safe, so failures are ignored.
void SyncDirectory(const fs::path& directory) {
#if !defined(_WIN32)
    const int fd =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        (void)::close(fd);
    }
#else
    (void)directory;
#endif
}

// A temporary file of ours, written by `process`, whose writer no longer
// runs or that is older than any save takes: left by a copy of the program
// killed while saving.
bool IsStale(const fs::directory_entry& entry, long process) {
    std::error_code error;
    const auto age = fs::file_time_type::clock::now() - entry.last_write_time(error);
    if (!error && age > kStaleTemporaryAge) {
        return true;
    }
#if defined(_WIN32)
    // A process id that names no process cannot be opened at all; one we
    // may not look at is still running.
    const HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, DWORD(process));
    if (handle != nullptr) {
        const bool ended = WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
        CloseHandle(handle);
        return ended;
    }
    return GetLastError() == ERROR_INVALID_PARAMETER;
#else
    return ::kill(pid_t(process), 0) != 0 && errno == ESRCH;
#endif
}

// Removes our stale temporary files beside `destination`; a name that only
// looks like ours (Tolv.dat.tmp-backup, Tolv.dat.tmp-<pid>-notes) is the
// user's, and stays.
void RemoveStaleTemporaries(const fs::path& destination) {
    const std::string prefix = destination.filename().string() + std::string(kTemporaryInfix);
    const fs::path directory = destination.has_parent_path() ? destination.parent_path() : ".";
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        const std::optional<long> process =
            WriterOfTemporary(std::string_view(name).substr(prefix.size()));
        if (process && IsStale(*it, *process)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

FileError WriteAndClose(std::FILE* file, const fs::path& path, std::string_view contents,
                        FileReplaceSteps& steps) {
    FileError error{path, steps.Write(file, contents)};
    if (!error) {
        error.code = steps.Sync(file);
    }
    errno = 0;
    if (std::fclose(file) != 0 && !error) {
        error.code = LastSystemError();
    }
    return error;
}

}  // namespace

std::string TimeSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "-%Y%m%d-%H%M%S", &local);
    return text;
}

std::string TemporaryPrefix(const fs::path& target) {
    return target.string() + std::string(kTemporaryInfix);
}

std::error_code FileReplaceSteps::Write(std::FILE* file, std::string_view bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        return LastSystemError();
    }
    return {};
}

std::error_code FileReplaceSteps::Sync(std::FILE* file) {
    errno = 0;
    if (std::fflush(file) != 0) {
        return LastSystemError();
    }
#if defined(_WIN32)
    if (_commit(_fileno(file)) != 0) {
        return LastSystemError();
    }
#else
    if (::fsync(fileno(file)) != 0) {
        return LastSystemError();
    }
#endif
    return {};
}

std::error_code FileReplaceSteps::Rename(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return error;
}

FileReplacement::FileReplacement(const fs::path& target, FileReplaceSteps& steps)
    : m_steps(steps), m_target(target), m_destination(FollowLinks(target)) {
    RemoveStaleTemporaries(m_destination);
    std::error_code created;
    m_file = CreateTemporaryBeside(m_destination, m_temporary, created);
    if (m_file == nullptr) {
        m_error = {target, created};
    }
}

FileReplacement::FileReplacement(const fs::path& target) : FileReplacement(target, m_ownSteps) {}

FileReplacement::~FileReplacement() {
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
    if (!m_committed && !m_temporary.empty()) {
        std::error_code ignored;
        fs::remove(m_temporary, ignored);
    }
}

bool FileReplacement::Write(std::string_view bytes) {
    if (!m_error) {
        m_error = {m_target, m_steps.Write(m_file, bytes)};
    }
    return !m_error;
}

FileError FileReplacement::Commit() {
    if (m_error) {
        return m_error;
    }
    m_error = {m_target, m_steps.Sync(m_file)};
    errno = 0;
    const int closed = std::fclose(m_file);
    m_file = nullptr;
    if (closed != 0 && !m_error) {
        m_error.code = LastSystemError();
    }
    if (!m_error) {
        m_error.code = m_steps.Rename(m_temporary, m_destination);
    }
    if (m_error) {
        return m_error;
    }
    m_committed = true;
    SyncDirectory(m_destination.parent_path());
    return {};
}

FileError ReplaceFile(const fs::path& target, std::string_view contents, FileReplaceSteps& steps) {
    FileReplacement replacement(target, steps);
    replacement.Write(contents);
    return replacement.Commit();
}

FileError ReplaceFile(const fs::path& target, std::string_view contents) {
    FileReplaceSteps steps;
    return ReplaceFile(target, contents, steps);
}

FileError WriteNewFileBeside(const fs::path& target, std::string_view suffix,
                             std::string_view contents, fs::path& written) {
    constexpr int kMostNames = 1000;
    std::error_code error;
    for (int number = 1; number <= kMostNames; ++number) {
        written = fs::path(target.string() + std::string(suffix) +
                           (number == 1 ? std::string() : "-" + std::to_string(number)));
        std::FILE* file = CreateExclusively(written, FollowLinks(target), error);
        if (file != nullptr) {
            FileReplaceSteps steps;
            FileError failed = WriteAndClose(file, written, contents, steps);
            if (failed) {
                std::error_code ignored;
                fs::remove(written, ignored);
                return failed;
            }
            SyncDirectory(written.parent_path());
            return {};
        }
        if (error != std::errc::file_exists) {
            break;
        }
    }
    return {written, error};
}

}  // namespace tolvane
