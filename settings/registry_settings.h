// SPDX-License-Identifier: GPL-3.0-or-later
// The settings Tolvane keeps between runs in the current user's registry:
//   HKEY_CURRENT_USER\Software\Ferrowen\Tolvane\1.00          "Pinned", "MruList"
//   HKEY_CURRENT_USER\Software\Ferrowen\Tolvane\1.00\MainDlg  "top", "right", "left", "bottom"
// Every operation reads or writes the store when called and keeps nothing in
// between. A failed read leaves the defaults. A write reports what it did,
// and what the user must hear of it goes to settings/settings_notices.h.
#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "registry/registry.h"

namespace tolvane {

// A stored window rectangle narrower or lower than this is not trusted: the
// default rectangle (0, 0, 486, 349) is used instead.
inline constexpr uint32_t kSmallestPlacementWidth = 486;
inline constexpr uint32_t kSmallestPlacementHeight = 349;

// The subkey that holds the main window's rectangle.
inline constexpr std::string_view kMainWindowSection = "MainDlg";

// A window's outer rectangle in screen coordinates, right and bottom exclusive.
struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// Room for 1023 characters and the NUL: a stored "MruList" longer than that
// is not read at all, so none is ever stored.
inline constexpr std::size_t kMruListBufferSize = 1024;

// One write's facts, and the sentence the user was told (empty: nothing).
struct SettingsWrite {
    RegWrite write;
    std::string notice;
};

extern const std::string g_strRegVersion;  // "1.00": the version segment of the key paths

// The section's stored rectangle; nothing when the section's key does not
// exist. A rectangle below the smallest size (or with edges missing) reads
// as the default one.
std::optional<WindowRect> ReadPlacement(std::string_view section);
// The four edges are stored in one update: two copies of the program
// closing at once never mix their edges.
SettingsWrite SavePlacement(std::string_view section, const WindowRect& rect);

// Any stored non-zero value is pinned; stored as 1 or 0.
bool LoadPinned();
SettingsWrite SavePinned(bool pinned);

// The recently used grids, newest first; empty when none are stored or the
// stored text cannot be read back whole.
std::list<std::string> LoadMruList();
// Stores the list joined with commas; when the text would not read back
// (kMruListBufferSize), the oldest entries are left out until it fits.
SettingsWrite SaveMruList(const std::list<std::string>& list);

}  // namespace tolvane
