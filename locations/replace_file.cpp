#include "locations/replace_file.h"

#include <cerrno>
#include <cstdint>
#include <random>
#include <string>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The error of the C call that has just failed. Some failures leave errno at
// 0; they are still failures.
std::error_code LastError() {
    const int error = errno;
    return std::error_code(error != 0 ? error : EIO, std::generic_category());
}

// Two running copies may save at the same moment, so each temporary file has
// a name of its own and is created only if no such file exists yet.
std::FILE* CreateTemporaryBeside(const fs::path& target, fs::path& temporary,
                                 std::error_code& error) {
    static std::mt19937_64 generator{std::random_device{}()};
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".tmp-%08llx",
                      static_cast<unsigned long long>(generator() & 0xffffffffu));
        temporary = target;
        temporary += suffix;
        errno = 0;
#if defined(_WIN32)
        std::FILE* file = _wfopen(temporary.c_str(), L"wbx");
#else
        std::FILE* file = std::fopen(temporary.c_str(), "wbx");
#endif
        if (file != nullptr) {
            return file;
        }
        error = LastError();
        if (error != std::errc::file_exists) {
            return nullptr;
        }
    }
    return nullptr;
}

// Makes the rename itself durable. Not every file system can sync a
// directory, and the new content is already safe, so failures are ignored.
void SyncDirectory(const fs::path& directory) {
#if !defined(_WIN32)
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        (void)::fsync(fd);
        (void)::close(fd);
    }
#else
    (void)directory;
#endif
}

// The file a save must replace: the target of a symbolic link rather than
// the link, so that a user who keeps the file elsewhere keeps the link.
fs::path ResolveTarget(const fs::path& target) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(target, error))) {
        fs::path resolved = fs::canonical(target, error);
        if (!error) {
            return resolved;
        }
    }
    return target;
}

}  // namespace

std::error_code FileReplaceSteps::Write(std::FILE* file, std::string_view bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        return LastError();
    }
    return {};
}

std::error_code FileReplaceSteps::Sync(std::FILE* file) {
    errno = 0;
    if (std::fflush(file) != 0) {
        return LastError();
    }
#if defined(_WIN32)
    if (_commit(_fileno(file)) != 0) {
        return LastError();
    }
#else
    if (::fsync(fileno(file)) != 0) {
        return LastError();
    }
#endif
    return {};
}

std::error_code FileReplaceSteps::Rename(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return error;
}

std::error_code ReplaceFile(const fs::path& target, std::string_view contents,
                            FileReplaceSteps& steps) {
    const fs::path destination = ResolveTarget(target);
    fs::path temporary;
    std::error_code error;
    std::FILE* file = CreateTemporaryBeside(destination, temporary, error);
    if (file == nullptr) {
        return error;
    }
    error = steps.Write(file, contents);
    if (!error) {
        error = steps.Sync(file);
    }
    errno = 0;
    if (std::fclose(file) != 0 && !error) {
        error = LastError();
    }
    if (!error) {
        std::error_code ignored;
        const fs::file_status old = fs::status(destination, ignored);
        if (fs::is_regular_file(old)) {
            fs::permissions(temporary, old.permissions(), ignored);
        }
        error = steps.Rename(temporary, destination);
    }
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return error;
    }
    SyncDirectory(destination.parent_path());
    return {};
}

std::error_code ReplaceFile(const fs::path& target, std::string_view contents) {
    FileReplaceSteps steps;
    return ReplaceFile(target, contents, steps);
}
