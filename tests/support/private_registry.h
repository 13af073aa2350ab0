// SPDX-License-Identifier: GPL-3.0-or-later
// The current user's registry made private to a test and empty at its start,
// so that no test sees or touches the user's real settings. On Windows,
// HKEY_CURRENT_USER is mapped, for this process, onto a fresh key of its own
// (removed with everything in it afterwards); elsewhere XDG_CONFIG_HOME is a
// fresh temporary directory, where the hive file is made. Programs a test
// starts meanwhile call PrivateRegistry::Join() to use the same one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"

namespace tolvane {

#if defined(_WIN32)

class PrivateRegistry {
public:
    // `base` is where the hive file would be made elsewhere: the registry
    // has no such place.
    explicit PrivateRegistry(const std::filesystem::path& base = {});
    ~PrivateRegistry();
    PrivateRegistry(const PrivateRegistry&) = delete;
    PrivateRegistry& operator=(const PrivateRegistry&) = delete;

    // Nothing has been stored: no key, no value.
    bool IsEmpty() const;

    // Maps HKEY_CURRENT_USER onto the private key named in the environment.
    static bool Join();

private:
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
