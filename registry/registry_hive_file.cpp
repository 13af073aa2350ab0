#include "registry/registry_hive_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kBadCopies = 10;  // user.reg.bad, then .bad.1 to .bad.9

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
    // Closes now, reporting the error that a deferred write may only show here.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

enum class ReadOutcome { kRead, kMissing, kFailed };

ReadOutcome ReadWholeFile(const std::string& path, std::string& text) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        return errno == ENOENT ? ReadOutcome::kMissing : ReadOutcome::kFailed;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        return ReadOutcome::kFailed;
    }
    // One read of the whole file in the common case; a file that grows
    // meanwhile is still read to its end.
    text.assign(std::size_t(info.st_size) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == text.size()) {
            text.resize(text.size() * 2);
        }
        const ssize_t count = ::read(fd.Get(), text.data() + done, text.size() - done);
        if (count == 0) {
            text.resize(done);
            return ReadOutcome::kRead;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ReadOutcome::kFailed;
        }
        done += std::size_t(count);
    }
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += std::size_t(count);
    }
    return true;
}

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

// Keeps a damaged hive for its owner to look at; an older damaged copy is
// never overwritten. Called under the lock, so no other copy of the program
// races for the names.
bool MoveAside(const std::string& path) {
    for (int copy = 0; copy < kBadCopies; ++copy) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, copy == 0 ? ".bad" : ".bad.%d", copy);
        const std::string aside = path + suffix;
        struct stat info {};
        if (::lstat(aside.c_str(), &info) == 0 || errno != ENOENT) {
            continue;
        }
        return ::rename(path.c_str(), aside.c_str()) == 0;
    }
    return false;
}

bool ReplaceFile(const std::string& path, const std::string& text) {
    std::string temporary = path + ".tmp-XXXXXX";
    UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        return false;
    }
    // mkostemp gives 0600; a hive whose owner chose other permissions keeps them.
    struct stat old {};
    bool written =
        WriteAll(fd.Get(), text) &&
        (::stat(path.c_str(), &old) != 0 || ::fchmod(fd.Get(), old.st_mode & 07777) == 0) &&
        ::fsync(fd.Get()) == 0;
    written = fd.Close() && written && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Makes the rename itself durable; the new hive is in place either way.
    UniqueFd directory(::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() >= 0) {
        ::fsync(directory.Get());
    }
    return true;
}

// A hive that is a symbolic link (into a repository of dotfiles, say) stays
// one: the file it points to is the one replaced.
std::string FileToReplace(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    std::string target = resolved;
    std::free(resolved);
    return target;
}

bool LockExclusively(int fd) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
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

Hive HiveFile::Read() const {
    std::string text;
    if (ReadWholeFile(m_path, text) != ReadOutcome::kRead) {
        return {};
    }
    return ParseHive(text).value_or(Hive{});
}

bool HiveFile::Update(const std::function<bool(Hive&)>& change) const {
    if (!MakeDirectories(DirectoryOf(m_path))) {
        return false;
    }
    UniqueFd lock(::open((m_path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock.Get() < 0 || !LockExclusively(lock.Get())) {
        return false;
    }
    std::string text;
    const ReadOutcome outcome = ReadWholeFile(m_path, text);
    if (outcome == ReadOutcome::kFailed) {
        return false;  // it may be perfectly good: never replace what we could not read
    }
    std::optional<Hive> parsed = outcome == ReadOutcome::kMissing ? Hive{} : ParseHive(text);
    const bool damaged = !parsed;
    Hive hive = std::move(parsed).value_or(Hive{});
    if (!change(hive)) {
        return true;
    }
    const std::string file = FileToReplace(m_path);
    if (damaged && !MoveAside(file)) {
        return false;
    }
    return ReplaceFile(file, FormatHive(hive));
}
