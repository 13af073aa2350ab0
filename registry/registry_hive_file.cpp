// SPDX-License-Identifier: GPL-3.0-or-later
#include "registry/registry_hive_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "files/file_error.h"
#include "files/file_limits.h"
#include "files/read_file.h"
#include "files/replace_file.h"

namespace tolvane {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDamagedSuffix = ".bad";
// Polling a held lock: short enough to be unnoticed, long enough to cost nothing.
constexpr std::chrono::milliseconds kLockPoll{10};

class UniqueFd {
public:
    explicit UniqueFd(int fd) : m_fd(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int Get() const { return m_fd; }

private:
    int m_fd;
};

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p, with the mode the XDG base directory rules ask for.
bool MakeDirectories(const std::string& directory) {
    struct stat info {};
    if (::stat(directory.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode);
    }
    const std::string parent = DirectoryOf(directory);
    if (parent != directory && !MakeDirectories(parent)) {
        return false;
    }
    if (::mkdir(directory.c_str(), 0700) == 0) {
        return true;
    }
    return errno == EEXIST && ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A copy of the program stopped while holding the lock (suspended, or stuck
// on a slow disk) must not stop this one: after a bounded wait the write is
// given up, and the program goes on.
// Writers take turns. A writer holds the queue lock while it waits for the
// hive's lock, and one that finds the queue taken waits behind it: polling
// alone, a copy saving again and again would retake the lock each time before
// a waiting copy looked, and that copy would give up. Without a queue file
// (queueFd < 0) writers simply poll.
bool LockExclusively(int fd, int queueFd) {
    const auto deadline = std::chrono::steady_clock::now() + kSettingsLockWait;
    bool queued = queueFd < 0;
    for (;;) {
        if (!queued) {
            queued = ::flock(queueFd, LOCK_EX | LOCK_NB) == 0;
            if (!queued && errno != EWOULDBLOCK && errno != EINTR) {
                queued = true;  // a queue we cannot use is no reason not to write
                queueFd = -1;
            }
        }
        if (queued) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                if (queueFd >= 0) {
                    ::flock(queueFd, LOCK_UN);
                }
                return true;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                return false;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;  // closing the queue file lets the next writer in
        }
        std::this_thread::sleep_for(kLockPoll);
    }
}

// Keeps a damaged hive for its owner to look at, under a dated name, and
// removes all but the newest few of those copies: damaged hives must never
// fill the folder, nor stop the settings from being saved. Called under the
// lock, so no other copy of the program races for the names.
HiveWrite SetAside(const std::string& path, const std::string& bytes) {
    HiveWrite result;
    fs::path written;
    const std::string suffix = std::string(kDamagedSuffix) + TimeSuffix();
    if (const FileError error = WriteNewFileBeside(path, suffix, bytes, written)) {
        result.problem = error.Describe();
        return result;
    }
    result.setAside = written.string();

    const std::string prefix =
        fs::path(path).filename().string() + std::string(kDamagedSuffix) + "-";
    std::vector<fs::path> copies;
    std::error_code error;
    for (fs::directory_iterator it(DirectoryOf(path), error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix)) {
            copies.push_back(it->path());
        }
    }
    // Oldest first: by the time each was made (a name freed by an earlier
    // removal may be used again), then by name.
    std::vector<std::pair<fs::file_time_type, fs::path>> byAge;
    for (const fs::path& copy : copies) {
        std::error_code ignored;
        byAge.emplace_back(fs::last_write_time(copy, ignored), copy);
    }
    std::sort(byAge.begin(), byAge.end());
    for (std::size_t i = 0; i + kDamagedHiveCopiesKept < byAge.size(); ++i) {
        std::error_code ignored;
        fs::remove(byAge[i].second, ignored);
    }
    return result;
}

std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return home;
    }
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

std::string Problem(const std::string& path, std::error_code code) {
    return FileError{path, code}.Describe();
}

}  // namespace

std::optional<std::string> CurrentUserHivePath() {
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
        config = xdg;
    } else {
        const std::string home = HomeDirectory();
        if (home.empty()) {
            return std::nullopt;
        }
        config = home + (home.back() == '/' ? "" : "/") + ".config";
    }
    while (config.size() > 1 && config.back() == '/') {
        config.pop_back();
    }
    return config + (config == "/" ? "" : "/") + "tolvane/user.reg";
}

Hive HiveFile::Read(std::string* problem) const {
    const FileContent content = ReadRegularFile(m_path, kMaxHiveFileBytes);
    std::string reason;
    if (content.status == ReadStatus::kRead) {
        if (auto hive = ParseHive(content.bytes, &reason)) {
            return std::move(*hive);
        }
    } else if (content.status != ReadStatus::kMissing) {
        reason = DescribeReadStatus(content.status);
    }
    if (problem != nullptr && !reason.empty()) {
        *problem = m_path + ": " + reason;
    }
    return {};
}

HiveWrite HiveFile::Update(const std::function<bool(Hive&)>& change) const {
    HiveWrite result;
    const std::string directory = DirectoryOf(m_path);
    if (!MakeDirectories(directory)) {
        result.problem = Problem(directory, std::make_error_code(std::errc::not_a_directory));
        return result;
    }
    const std::string lockPath = m_path + ".lock";
    UniqueFd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock.Get() < 0) {
        result.problem = Problem(lockPath, LastSystemError());
        return result;
    }
    const UniqueFd queue(::open((m_path + ".queue").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!LockExclusively(lock.Get(), queue.Get())) {
        result.problem = lockPath + ": another copy of Tolvane has held it too long";
        return result;
    }
    FileContent content = ReadRegularFile(m_path, kMaxHiveFileBytes);
    if (content.status != ReadStatus::kRead && content.status != ReadStatus::kMissing) {
        // It may be perfectly good: never replace what we could not read.
        result.problem = m_path + ": " + DescribeReadStatus(content.status);
        return result;
    }
    std::optional<Hive> parsed =
        content.status == ReadStatus::kMissing ? Hive{} : ParseHive(content.bytes);
    const bool damaged = !parsed;
    Hive hive = std::move(parsed).value_or(Hive{});
    if (!change(hive)) {
        result.stored = true;
        return result;
    }
    if (damaged) {
        result = SetAside(m_path, content.bytes);
        if (!result.problem.empty()) {
            return result;
        }
    }
    if (const FileError error = ReplaceFile(m_path, FormatHive(hive))) {
        result.problem = error.Describe();
        return result;
    }
    result.stored = true;
    return result;
}

}  // namespace tolvane
