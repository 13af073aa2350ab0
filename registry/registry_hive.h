// SPDX-License-Identifier: GPL-3.0-or-later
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
//
// It also reads the form Windows' registry editor exports by default: the
// header "Windows Registry Editor Version 5.00", the text in UTF-16LE with a
// byte-order mark (or in UTF-8). Its quoted strings are read as UTF-8, the
// program's 8-bit text, and so are the UTF-16LE bytes that this form holds
// for the string types written in hex (hex(1), hex(2), hex(7)): the values
// are the same as in a REGEDIT4 export of the same key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

struct HiveValue {
    std::string name;  // "" is the key's default value
    uint32_t type = 0;
    std::string data;  // the value's bytes, as stored
};

struct HiveKey {
    std::string path;  // from the root key: "HKEY_CURRENT_USER\Software\..."
    std::vector<HiveValue> values;
};

namespace detail {

// Positions by a 64-bit hash, in one flat table: a lookup in a hive of a
// hundred thousand keys touches one or two cache lines. Equal hashes are
// told apart by the caller.
class HashIndex {
public:
    void Clear();
    void Reserve(std::size_t count);
    void Insert(uint64_t hash, std::size_t position);
    // The first position stored under `hash` for which `matches` is true.
    template <class Matches>
    std::optional<std::size_t> Find(uint64_t hash, Matches&& matches) const {
        if (m_slots.empty()) {
            return std::nullopt;
        }
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = std::size_t(hash) & mask; m_slots[slot].second != kEmpty;
             slot = (slot + 1) & mask) {
            if (m_slots[slot].first == hash && matches(m_slots[slot].second)) {
                return m_slots[slot].second;
            }
        }
        return std::nullopt;
    }

private:
    static constexpr std::size_t kEmpty = ~std::size_t(0);
    void Grow(std::size_t slots);
    std::vector<std::pair<uint64_t, std::size_t>> m_slots;  // a power of two, at most half full
    std::size_t m_count = 0;
};

}  // namespace detail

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
    HiveKey& KeyAt(std::size_t position) { return m_keys[position]; }
    // Room for this many keys without growing the index.
    void Reserve(std::size_t keys);

private:
    void Index(std::size_t position);
    bool Below(uint64_t ancestorHash, std::string_view ancestor) const;

    std::vector<HiveKey> m_keys;  // in file order
    // By the hash of the case-folded path (no string is made to look one
    // up): the stored keys, and for each key above a stored key one stored
    // key beneath it. Equal hashes are told apart by comparing the paths.
    detail::HashIndex m_found;
    detail::HashIndex m_below;
};

// Names the file format can carry: no NUL and no line break. A key path has,
// besides, no empty component.
bool IsStorableValueName(std::string_view name);
bool IsStorableKeyPath(std::string_view path);

// Nothing (not even the "REGEDIT4" line) or only blank lines is the empty hive;
// anything that is not the format above is refused as a whole, and then
// `problem`, when not null, receives the reason in a few words for the user:
// "line 7 is not a key, a value or a comment: ...".
std::optional<Hive> ParseHive(std::string_view text, std::string* problem = nullptr);
std::string FormatHive(const Hive& hive);

}  // namespace tolvane
