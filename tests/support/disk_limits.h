// SPDX-License-Identifier: GPL-3.0-or-later
// A full disk and a read-only folder, made on purpose for a test.
#pragma once

#if !defined(_WIN32)
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace tolvane {

// While it lives, no file of this process can grow beyond `bytes`: a write
// past the limit fails with EFBIG, as one on a full disk fails with ENOSPC.
// The signal the kernel would send instead is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        ::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    sighandler_t m_previousHandler = SIG_DFL;
};

// A folder that becomes read-only on request. Root writes through any
// permission bits, so for root the folder is a small file system of its own,
// remounted read-only; where that cannot be mounted, Usable() is false.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path path) : m_path(std::move(path)) {
        std::filesystem::create_directories(m_path);
        if (::geteuid() == 0) {
            m_mounted = ::mount("tolvane-test", m_path.c_str(), "tmpfs", 0, "size=1m") == 0;
        }
    }
    ~ReadOnlyFolder() {
        if (m_mounted) {
            ::umount2(m_path.c_str(), MNT_DETACH);
        } else {
            std::error_code ignored;
            std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Usable() const { return ::geteuid() != 0 || m_mounted; }
    void MakeReadOnly() const {
        if (m_mounted) {
            ::mount("tolvane-test", m_path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m");
        } else {
            std::filesystem::permissions(
                m_path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        }
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
    bool m_mounted = false;
};
}  // namespace tolvane

#endif
