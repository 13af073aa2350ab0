// Points XDG_CONFIG_HOME at a fresh temporary directory for the life of the
// object, so that tests never see or touch the user's real settings.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class TempConfigHome {
public:
    explicit TempConfigHome(
        const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::string pattern = (base / "tolvane-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();  // never fall back to the user's own configuration
        }
        m_directory = pattern;
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            m_previous = old;
        }
        ::setenv("XDG_CONFIG_HOME", m_directory.c_str(), 1);
    }
    TempConfigHome(const TempConfigHome&) = delete;
    TempConfigHome& operator=(const TempConfigHome&) = delete;
    ~TempConfigHome() {
        if (m_previous) {
            ::setenv("XDG_CONFIG_HOME", m_previous->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_directory, ignored);
    }

    // XDG_CONFIG_HOME itself.
    const std::filesystem::path& Directory() const { return m_directory; }
    std::filesystem::path HivePath() const { return m_directory / "tolvane" / "user.reg"; }

    // Points XDG_CONFIG_HOME somewhere else beneath (or beside) the directory.
    void PointAt(const std::filesystem::path& path) const {
        ::setenv("XDG_CONFIG_HOME", path.c_str(), 1);
    }

    // Memory-backed when the machine has it: for tests whose subject is not
    // the disk but that sync the file thousands of times.
    static std::filesystem::path FastBase() {
        std::error_code error;
        const std::filesystem::path shm = "/dev/shm";
        return std::filesystem::is_directory(shm, error) && ::access(shm.c_str(), W_OK) == 0
                   ? shm
                   : std::filesystem::temp_directory_path();
    }

private:
    std::filesystem::path m_directory;
    std::optional<std::string> m_previous;
};
