// A registry hive held in memory, and its text form: the registry's own export
// format (REGEDIT4), so that a person can read and edit the file and the same
// file imports into a Windows registry:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\Ferrowen\Tolvane\1.00]
//   "Pinned"=dword:00000001
//   "MruList"="FN31pr,JN58td"
//
// Written forms, by value type:
//   REG_SZ         "text"         backslash and double quote escaped with a backslash;
//                                 other bytes, those above 127 included, as they are
//   REG_DWORD      dword:%08x     when it holds exactly 4 bytes
//   REG_BINARY     hex:01,02,...
//   any other      hex(N):...     N the type in hexadecimal: REG_EXPAND_SZ is hex(2);
//                                 also a string that the quoted form cannot carry (no
//                                 terminating NUL, a NUL or a line break inside), as
//                                 hex(1), and a REG_DWORD of other than 4 bytes, as hex(4)
// Long hex lists are continued on the next line after a backslash, as regedit
// writes them. Lines end with CR LF, as regedit writes them.
//
// Reading accepts what regedit accepts: LF or CR LF line ends, comments (';'),
// blanks around '=', "dword:" with fewer digits, '@' for the default value, a
// key listed twice (merged), and the deletions "[-key]" and "name"=-. Comments
// are not kept when the file is written again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct HiveValue {
    std::string name;  // "" is the key's default value
    uint32_t type = 0;
    std::string data;  // the value's bytes, as stored
};

struct HiveKey {
    std::string path;  // from the root key: "HKEY_CURRENT_USER\Software\..."
    std::vector<HiveValue> values;
};

// Key paths and value names are compared without regard to letter case (ASCII),
// as the registry compares them; a name keeps the case it was first given.
// Keys are indexed by their case-folded path, so that finding, creating and
// telling whether a key exists take the same time in a hive of any size.
class Hive {
public:
    // A key exists when it is stored or a key beneath it is: storing a key
    // brings every key above it into being. A root key always exists.
    bool KeyExists(std::string_view path) const;
    const HiveKey* FindKey(std::string_view path) const;
    // The stored key, which is appended when missing.
    HiveKey& CreateKey(std::string_view path);
    // Removes the key and every key beneath it.
    void RemoveKey(std::string_view path);

    static const HiveValue* FindValue(const HiveKey& key, std::string_view name);
    // False when the value already held exactly this type and data.
    static bool SetValue(HiveKey& key, std::string_view name, uint32_t type, std::string data);
    static void RemoveValue(HiveKey& key, std::string_view name);

    const std::vector<HiveKey>& Keys() const { return m_keys; }

private:
    void Index(std::size_t position);

    std::vector<HiveKey> m_keys;                           // in file order
    std::unordered_map<std::string, std::size_t> m_found;  // folded path -> position
    std::unordered_set<std::string> m_exists;  // folded paths of stored keys and their ancestors
};

// Names the file format can carry: no NUL and no line break. A key path has,
// besides, no empty component.
bool IsStorableValueName(std::string_view name);
bool IsStorableKeyPath(std::string_view path);

// Nothing (not even the "REGEDIT4" line) or only blank lines is the empty hive;
// anything that is not the format above is refused as a whole.
std::optional<Hive> ParseHive(std::string_view text);
std::string FormatHive(const Hive& hive);
