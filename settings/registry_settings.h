// SPDX-License-Identifier: GPL-3.0-or-later
// The settings Tolvane keeps between runs in the current user's registry:
//   HKEY_CURRENT_USER\Software\Ferrowen\Tolvane\1.00          "Pinned", "MruList"
//   HKEY_CURRENT_USER\Software\Ferrowen\Tolvane\1.00\<section> "top", "right", "left", "bottom"
// The application owns one RegistrySettings and hands it to its windows.
// Every operation reads or writes the store when called; the object keeps
// only what the user has been told. A failed read leaves the defaults. A
// write returns what it did and, as a sentence, what the user must hear of
// it: a damaged settings file set aside (told each time one is), and a write
// that could not be stored (told once, files/tell_once.h). Whoever made the
// write shows the sentence.
#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/tell_once.h"
#include "registry/registry.h"
#include "rotator/rotator_address.h"

namespace tolvane {

// The subkey that holds the main window's rectangle.
inline constexpr std::string_view kMainWindowSection = "MainDlg";
// The subkey that holds the map window's rectangle (its client area: it is
// placed before its frame is known) and whether it was open when the program
// last ended ("open").
inline constexpr std::string_view kMapWindowSection = "MapDlg";

// The subkey that holds the rotator the program drives: "Link" (0 none, 1 a
// rotctld, 2 a rotator on this machine), "Host", "Port", "Model", "Device"
// and "Speed", every one kept whichever is chosen.
inline constexpr std::string_view kRotatorSection = "Rotator";

// A window's outer rectangle in screen coordinates, right and bottom exclusive.
struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The smallest rectangle a window trusts when it reads its placement; the
// window knows its own.
struct WindowSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// The main window's: a stored rectangle narrower or lower than this, in
// pixels, is not trusted, and the window comes back at the origin in this
// size. The window is never smaller than that: otherwise a window without a
// frame (no window manager) would be sent back to the screen's corner at
// every start.
inline constexpr WindowSize kMainWindowSmallest{486, 349};

// Room for 1023 characters and the NUL: a stored "MruList" longer than that
// is not read at all, so none is ever stored.
inline constexpr std::size_t kMruListBufferSize = 1024;

// One write's facts, and the sentence the user is to be told (empty: nothing).
struct SettingsWrite {
    RegWrite write;
    std::string notice;
};

extern const std::string g_strRegVersion;  // "1.00": the version segment of the key paths

class RegistrySettings {
public:
    // The section's stored rectangle; nothing when the section's key does not
    // exist. Missing edges read as 0. A rectangle narrower or lower than
    // `smallest` reads as one of that size at the origin (0, 0); with no
    // smallest size, the rectangle comes as stored.
    std::optional<WindowRect> ReadPlacement(std::string_view section,
                                            WindowSize smallest = {}) const;
    // The four edges are stored in one update: two copies of the program
    // closing at once never mix their edges.
    SettingsWrite SavePlacement(std::string_view section, const WindowRect& rect);
    // Whether the section's window was open when the program last ended;
    // false when that is not stored.
    bool LoadWindowOpen(std::string_view section) const;
    // The rectangle and whether the window is open, in one update.
    SettingsWrite SaveWindowState(std::string_view section, const WindowRect& rect, bool open);

    // Any stored non-zero value is pinned; stored as 1 or 0.
    bool LoadPinned() const;
    SettingsWrite SavePinned(bool pinned);

    // The recently used grids, newest first; empty when none are stored or
    // the stored text cannot be read back whole.
    std::list<std::string> LoadMruList() const;
    // Stores the list joined with commas; when the text would not read back
    // (kMruListBufferSize), the oldest entries are left out until it fits.
    SettingsWrite SaveMruList(const std::list<std::string>& list);

    // The rotator chosen; none when nothing is stored. A stored choice that
    // is not a rotator (a port of 0, an empty device) reads as none, with the
    // rest of what was stored.
    RotatorAddress LoadRotator() const;
    SettingsWrite SaveRotator(const RotatorAddress& address);

    // What the user must hear at start-up about a settings store that cannot
    // be read (a file in a form Tolvane does not read, or one it may not
    // open), with the real reason; empty when there is nothing to tell. The
    // program then starts with the default settings.
    std::string StartupNotice() const;

private:
    SettingsWrite Store(const std::string& path, const std::vector<RegValue>& values);

    TellOnce m_writeFailure;
};

}  // namespace tolvane
