// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary places for tests: a directory of their own, removed with
// everything in it; an environment variable set for the life of an object;
// and XDG_CONFIG_HOME pointed at a temporary directory, so that no test ever
// sees or touches the user's real settings.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace tolvane {

// A fresh directory, 0700, under `base` (the system's temporary directory by
// default).
class TempDir {
public:
    explicit TempDir(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::random_device random;
        for (;;) {
            m_path = base / ("tolvane-test-" + std::to_string(random()) + std::to_string(random()));
            if (std::filesystem::create_directory(m_path)) {
                break;
            }
        }
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    // Memory-backed when the machine has it: for tests whose subject is not
    // the disk but that sync files thousands of times.
    static std::filesystem::path FastBase() {
        std::error_code error;
        const std::filesystem::path shm = "/dev/shm";
#if !defined(_WIN32)
        if (std::filesystem::is_directory(shm, error) && ::access(shm.c_str(), W_OK) == 0) {
            return shm;
        }
#endif
        return std::filesystem::temp_directory_path();
    }

private:
    std::filesystem::path m_path;
};

// The old name the location tests know it by.
using ScratchDir = TempDir;

#if !defined(_WIN32)
// Sets an environment variable, and puts back what was there when it goes.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_previous = old;
        }
        Set(value);
    }
    ~ScopedEnv() {
        if (m_previous) {
            ::setenv(m_name.c_str(), m_previous->c_str(), 1);
        } else {
            ::unsetenv(m_name.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    void Set(const std::string& value) const { ::setenv(m_name.c_str(), value.c_str(), 1); }

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

// XDG_CONFIG_HOME in a fresh temporary directory for the life of the object.
class TempConfigHome {
public:
    explicit TempConfigHome(
        const std::filesystem::path& base = std::filesystem::temp_directory_path())
        : m_directory(base), m_env("XDG_CONFIG_HOME", m_directory.Path().string()) {}

    // XDG_CONFIG_HOME itself.
    const std::filesystem::path& Directory() const { return m_directory.Path(); }
    std::filesystem::path HivePath() const { return Directory() / "tolvane" / "user.reg"; }
    // Points XDG_CONFIG_HOME somewhere else beneath (or beside) the directory.
    void PointAt(const std::filesystem::path& path) const { m_env.Set(path.string()); }

    static std::filesystem::path FastBase() { return TempDir::FastBase(); }

private:
    TempDir m_directory;
    ScopedEnv m_env;
};
#endif

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How many entries `dir` holds: a failed save must leave none of its own.
inline int CountEntries(const std::filesystem::path& dir) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++count;
    }
    return count;
}

}  // namespace tolvane
