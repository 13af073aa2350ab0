// The settings Tolvane keeps between runs in the current user's registry:
//   HKEY_CURRENT_USER\Software\Ferrowen\Tolvane\1.00          "Pinned", "MruList"
//   HKEY_CURRENT_USER\Software\Ferrowen\Tolvane\1.00\MainDlg  "top", "right", "left", "bottom"
// Every failure is silent and leaves the defaults.
#pragma once

#include <cstdint>
#include <list>
#include <string>

// A stored window rectangle narrower or lower than this is not trusted: the
// default rectangle (0, 0, 486, 349) is used instead.
inline constexpr uint32_t kSmallestPlacementWidth = 486;
inline constexpr uint32_t kSmallestPlacementHeight = 349;

struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The window's placement, platform-neutral: the normal (restored) rectangle
// of the outer window in screen coordinates, and the flags the read sets.
struct WindowPlacement {
    uint32_t flags = 0;
    WindowRect normalPosition;
};

struct WindowState {
    WindowPlacement placement;
    bool pinned = false;
};

extern WindowState g_windowState;
extern const std::string g_strRegVersion;  // "1.00": the version segment of the key paths

bool ReadPlacement(const std::string& section);
void SavePlacement(const std::string& section);
bool LoadPinned();
void SavePinned(const WindowState& state);
void LoadMruList(std::list<std::string>& list);
void SaveMruList(const std::list<std::string>& list);
