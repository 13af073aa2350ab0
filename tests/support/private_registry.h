// SPDX-License-Identifier: GPL-3.0-or-later
// The current user's registry made private to a test and empty at its start,
// so that no test sees or touches the user's real settings. On Windows,
// HKEY_CURRENT_USER is mapped, for this process, onto a fresh key of its own
// (removed with everything in it afterwards); elsewhere XDG_CONFIG_HOME is a
// fresh temporary directory, where the hive file is made. Programs a test
// starts meanwhile call PrivateRegistry::Join() to use the same one.
#pragma once

#include <filesystem>

#include "tests/support/temp_dir.h"

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <optional>
#include <random>
#include <string>
#endif

namespace tolvane {

#if defined(_WIN32)

class PrivateRegistry {
public:
    // `base` is where the hive file would be made elsewhere: the registry
    // has no such place.
    explicit PrivateRegistry(const std::filesystem::path& base = {}) : m_outer(Variable()) {
        (void)base;
        std::random_device random;
        m_path = std::string(kTestsKey) + "\\" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(random());
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        SetEnvironmentVariableA(kVariable, m_path.c_str());
        Join();
    }
    ~PrivateRegistry() {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
        SetEnvironmentVariableA(kVariable, m_outer ? m_outer->c_str() : nullptr);
        if (m_outer) {
            Join();
        }
    }
    PrivateRegistry(const PrivateRegistry&) = delete;
    PrivateRegistry& operator=(const PrivateRegistry&) = delete;

    // Nothing has been stored: no key, no value.
    bool IsEmpty() const {
        DWORD keys = 1, values = 1;
        return RegQueryInfoKeyA(HKEY_CURRENT_USER, nullptr, nullptr, nullptr, &keys, nullptr,
                                nullptr, &values, nullptr, nullptr, nullptr,
                                nullptr) == ERROR_SUCCESS &&
               keys == 0 && values == 0;
    }

    // Maps HKEY_CURRENT_USER onto the private key named in the environment.
    static bool Join() {
        const std::optional<std::string> path = Variable();
        HKEY root = nullptr;
        if (!path ||
            RegCreateKeyExA(HKEY_CURRENT_USER, path->c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &root, nullptr) != ERROR_SUCCESS) {
            return false;
        }
        const bool mapped = RegOverridePredefKey(HKEY_CURRENT_USER, root) == ERROR_SUCCESS;
        RegCloseKey(root);
        return mapped;
    }

private:
    static constexpr const char* kTestsKey = "Software\\Tolvane tests";
    static constexpr const char* kVariable = "TOLVANE_TEST_REGISTRY";

    static std::optional<std::string> Variable() {
        char value[512];
        const DWORD length = GetEnvironmentVariableA(kVariable, value, sizeof value);
        if (length == 0 || length >= sizeof value) {
            return std::nullopt;
        }
        return std::string(value, length);
    }

    std::optional<std::string> m_outer;  // the private key this one was made within
    std::string m_path;                  // beneath the real HKEY_CURRENT_USER
};

#else

class PrivateRegistry : public TempConfigHome {
public:
    using TempConfigHome::TempConfigHome;

    // Nothing has been stored: not even the settings' directory was made.
    bool IsEmpty() const { return !std::filesystem::exists(Directory() / "tolvane"); }

    // XDG_CONFIG_HOME is inherited: nothing to do.
    static bool Join() { return true; }
};

#endif

}  // namespace tolvane
