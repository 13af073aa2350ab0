// SPDX-License-Identifier: GPL-3.0-or-later
// The current user's hive as a file, where there is no Windows registry.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "registry/registry_hive.h"

namespace tolvane {

// $XDG_CONFIG_HOME/tolvane/user.reg, or ~/.config/tolvane/user.reg when
// XDG_CONFIG_HOME is unset, empty or not absolute. Nothing when no absolute
// home directory is known either.
std::optional<std::string> CurrentUserHivePath();

// What a write did, as facts for the user.
struct HiveWrite {
    bool stored = false;
    // Why the change was not stored: the file and the reason
    // ("/home/me/.config/tolvane/user.reg: No space left on device").
    std::string problem;
    // A damaged hive found by this write was kept as this file.
    std::string setAside;
};

class HiveFile {
public:
    explicit HiveFile(std::string path) : m_path(std::move(path)) {}

    // The hive as stored; empty when the file is missing, is not a regular
    // file, is larger than kMaxHiveFileBytes, cannot be read or cannot be
    // parsed. Takes no lock: the file is only ever replaced whole.
    Hive Read() const;

    // Under an exclusive lock (flock on the file's name + ".lock", waited for
    // at most kSettingsLockWait), re-reads the hive, lets `change` apply one
    // change (it returns false when it changed nothing) and replaces the file
    // by a complete new one (files/replace_file.h). Creates the directory
    // (0700) when missing. A file that cannot be parsed is first kept aside
    // as "user.reg.bad-<time>", the newest kDamagedHiveCopiesKept of them
    // kept; a file that exists but cannot be read (or is no regular file) is
    // never replaced.
    HiveWrite Update(const std::function<bool(Hive&)>& change) const;

private:
    std::string m_path;
};

}  // namespace tolvane
