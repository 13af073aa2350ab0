// The current user's registry (HKEY_CURRENT_USER), reduced to what the
// settings need: open a key for reading, open or create it for writing, read
// and write a value, close the key when the handle goes out of scope.
//
// On Windows these are the registry calls themselves (RegOpenKeyExA,
// RegCreateKeyExA, RegQueryValueExA, RegSetValueExA, RegCloseKey). Elsewhere
// the hive is the text file $XDG_CONFIG_HOME/tolvane/user.reg (default
// ~/.config/tolvane/user.reg) in the registry's export format (see
// registry_hive.h). Every write re-reads that file under a lock, applies the
// one change and replaces the file atomically, so several running copies
// never damage it and the last writer wins per value. A file that cannot be
// parsed reads as empty and is kept as user.reg.bad when the next write
// replaces it.
//
// Key paths are relative to HKEY_CURRENT_USER, components separated by
// backslashes ("Software\Ferrowen\Tolvane\1.00"); paths and value names are
// compared without regard to letter case, as the registry compares them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
// Value types, with the registry's numbers.
inline constexpr uint32_t REG_NONE = 0;
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_EXPAND_SZ = 2;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;
#endif

enum class RegStatus {
    kOk,
    kNotFound,  // no value of that name
    kMoreData,  // the value is larger than the room offered
    kFailed,
};

class RegistryKey {
public:
    // Never creates anything: nothing when the key does not exist or cannot
    // be read.
    static std::optional<RegistryKey> OpenForReading(const std::string& path);
    // Opens the key for reading and writing, creating it and every missing
    // key above it; nothing when that is not possible.
    static std::optional<RegistryKey> OpenForWriting(const std::string& path);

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

private:
#if defined(_WIN32)
    explicit RegistryKey(HKEY handle) : m_handle(handle) {}
    HKEY m_handle = nullptr;
#else
    RegistryKey(std::string hivePath, std::string keyPath, bool writable)
        : m_hivePath(std::move(hivePath)), m_keyPath(std::move(keyPath)), m_writable(writable) {}
    std::string m_hivePath;  // the file this key was opened in
    std::string m_keyPath;   // from the root: "HKEY_CURRENT_USER\..."
    bool m_writable = false;
#endif
};
