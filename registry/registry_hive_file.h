// The current user's hive as a file, where there is no Windows registry.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "registry/registry_hive.h"

// $XDG_CONFIG_HOME/tolvane/user.reg, or ~/.config/tolvane/user.reg when
// XDG_CONFIG_HOME is unset, empty or not absolute. Nothing when no absolute
// home directory is known either.
std::optional<std::string> CurrentUserHivePath();

class HiveFile {
public:
    explicit HiveFile(std::string path) : m_path(std::move(path)) {}

    // The hive as stored; empty when the file is missing, cannot be read or
    // cannot be parsed. Takes no lock: the file is only ever replaced whole.
    Hive Read() const;

    // Under an exclusive lock (flock on the file's name + ".lock"), re-reads
    // the hive, lets `change` apply one change (it returns false when it
    // changed nothing) and replaces the file by a complete new one: temporary
    // file, fsync, rename. Creates the directory (0700) when missing.
    // A file that cannot be parsed is first kept aside as ".bad" (".bad.1" to
    // ".bad.9" when older ones are there); a file that exists but cannot be
    // read is never replaced. False when the change was not stored.
    bool Update(const std::function<bool(Hive&)>& change) const;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
