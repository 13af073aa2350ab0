// SPDX-License-Identifier: GPL-3.0-or-later
// The current user's registry (HKEY_CURRENT_USER), reduced to what the
// settings need: open a key for reading, open or create it for writing, read
// and write a value, close the key when the handle goes out of scope.
//
// On Windows these are the registry calls themselves (RegOpenKeyExA,
// RegCreateKeyExA, RegQueryValueExA, RegSetValueExA, RegCloseKey); writes
// of several values take turns with other copies of the program through a
// named mutex (waited for a bounded time), so their values are never mixed.
// Elsewhere the hive is the text file $XDG_CONFIG_HOME/tolvane/user.reg
// (default ~/.config/tolvane/user.reg) in the registry's export format (see
// registry_hive.h). A key opened for reading reads the file once and answers
// every query from that reading. Every write re-reads the file under a lock
// (waited for a bounded time), applies the one change and replaces the file
// atomically, so several running copies never damage it and the last writer
// wins per value. A file that cannot be parsed reads as empty and is kept as
// user.reg.bad-<time> when the next write replaces it.
//
// Key paths are relative to HKEY_CURRENT_USER, components separated by
// backslashes ("Software\Ferrowen\Tolvane\1.00"); paths and value names are
// compared without regard to letter case, as the registry compares them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Value types, with the registry's numbers. On Windows, <windows.h> names
// them too; it is kept out of this header, since its macros rename
// functions of ours (ReplaceFile, among others).
#if !defined(REG_SZ)
inline constexpr uint32_t REG_NONE = 0;
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_EXPAND_SZ = 2;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;
#endif

namespace tolvane {

enum class RegStatus {
    kOk,
    kNotFound,  // no value of that name
    kMoreData,  // the value is larger than the room offered
    kFailed,
};

class Hive;

// One value to store: its name, type and bytes.
struct RegValue {
    std::string name;
    uint32_t type = 0;
    std::string data;
};

// What a write did, as facts the user may need to hear.
struct RegWrite {
    bool stored = false;
    std::string problem;   // why not: the file (or registry key) and the reason
    std::string setAside;  // a damaged store was kept as this file before the write
};

// Why the current user's registry cannot be read as it stands: its file and
// the reason ("/home/me/.config/tolvane/user.reg: line 3 is not a value:
// ..."), for the user to hear at start-up, before any setting is read or
// written. Empty when it can be read, or does not exist yet; always empty on
// Windows, where the registry is the system's.
std::string RegistryReadProblem();

class RegistryKey {
public:
    // Never creates anything: nothing when the key does not exist or cannot
    // be read.
    static std::optional<RegistryKey> OpenForReading(const std::string& path);
    // Opens the key for reading and writing, creating it and every missing
    // key above it; nothing when that is not possible. `report`, when not
    // null, receives what the creation did.
    static std::optional<RegistryKey> OpenForWriting(const std::string& path,
                                                     RegWrite* report = nullptr);

    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    // RegQueryValueExA: `type`, when not null, receives the value's type.
    // With `data` null, `*size` (when `size` is not null) receives the
    // value's size in bytes. Otherwise `*size` is the room in `data` and
    // receives the number of bytes copied; a value larger than the room gives
    // kMoreData, `*size` then holds the size needed and `data` holds nothing
    // usable.
    RegStatus QueryValue(const std::string& name, uint32_t* type, void* data, uint32_t* size) const;
    // RegSetValueExA: stores `size` bytes of `data` as the value `name` of
    // `type`, replacing any value of that name. False when the key was opened
    // for reading only or the value could not be stored.
    bool SetValue(const std::string& name, uint32_t type, const void* data, uint32_t size);
    // Stores several values of the key in one update, so that a reader (or
    // another copy of the program) sees all of them or none: the values of
    // one record, such as a window's four edges, are never mixed. On Windows
    // the copies' updates take turns, so none is mixed with another; a
    // reader that looks in the middle of one may see part of it.
    RegWrite SetValues(const std::vector<RegValue>& values);

private:
#if defined(_WIN32)
    RegistryKey(void* handle, std::string path) : m_handle(handle), m_path(std::move(path)) {}
    void* m_handle = nullptr;  // the HKEY
    std::string m_path;        // from the root: "HKEY_CURRENT_USER\..."
#else
    RegistryKey(std::string hivePath, std::string keyPath, std::shared_ptr<const Hive> snapshot)
        : m_hivePath(std::move(hivePath)),
          m_keyPath(std::move(keyPath)),
          m_snapshot(std::move(snapshot)) {}
    std::string m_hivePath;  // the file this key was opened in
    std::string m_keyPath;   // from the root: "HKEY_CURRENT_USER\..."
    // Opened for reading: the hive as read when the key was opened. Null when
    // opened for writing: queries then read the file as it is now.
    std::shared_ptr<const Hive> m_snapshot;
#endif
};

}  // namespace tolvane
