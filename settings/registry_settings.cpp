#include "settings/registry_settings.h"

#include <cstring>
#include <string_view>

#include "registry/registry.h"

const std::string g_strRegVersion = "1.00";

namespace {

constexpr const char* kKeyRoot = "Software\\Ferrowen\\Tolvane\\";

constexpr const char* kPinnedValue = "Pinned";
constexpr const char* kMruListValue = "MruList";
// Written and read in this order.
constexpr const char* kEdgeValues[] = {"top", "right", "left", "bottom"};

// The main window's template size in pixels: where a stored rectangle is too
// small, the window comes back at the origin in this size.
constexpr WindowRect kDefaultRect{0, 0, int32_t(kSmallestPlacementWidth),
                                  int32_t(kSmallestPlacementHeight)};

// Room for 1023 characters and the NUL; a longer list is not read at all.
constexpr uint32_t kMruListBufferSize = 1024;

std::string VersionKeyPath() {
    return kKeyRoot + g_strRegVersion;
}

std::string SectionKeyPath(std::string_view section) {
    return VersionKeyPath() + "\\" + std::string(section);
}

// The value's first 4 bytes as they stand, whatever its type: a value that is
// missing, or larger than 4 bytes, reads as 0.
int32_t ReadRawInt32(const RegistryKey& key, const char* name) {
    unsigned char bytes[4] = {0, 0, 0, 0};
    uint32_t size = sizeof bytes;
    if (key.QueryValue(name, nullptr, bytes, &size) != RegStatus::kOk) {
        return 0;
    }
    int32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void WriteDword(RegistryKey& key, const char* name, int32_t value) {
    key.SetValue(name, REG_DWORD, &value, sizeof value);
}

int32_t& Edge(WindowRect& rect, int index) {
    int32_t* edges[] = {&rect.top, &rect.right, &rect.left, &rect.bottom};
    return *edges[index];
}

}  // namespace

std::optional<WindowRect> ReadPlacement(std::string_view section) {
    const auto key = RegistryKey::OpenForReading(SectionKeyPath(section));
    if (!key) {
        return std::nullopt;
    }
    WindowRect rect;
    for (int i = 0; i < 4; ++i) {
        Edge(rect, i) = ReadRawInt32(*key, kEdgeValues[i]);
    }
    // Unsigned, so a rectangle stored with left beyond right counts as wide.
    const uint32_t width = uint32_t(rect.right) - uint32_t(rect.left);
    const uint32_t height = uint32_t(rect.bottom) - uint32_t(rect.top);
    if (width < kSmallestPlacementWidth || height < kSmallestPlacementHeight) {
        rect = kDefaultRect;
    }
    return rect;
}

void SavePlacement(std::string_view section, const WindowRect& stored) {
    auto key = RegistryKey::OpenForWriting(SectionKeyPath(section));
    if (!key) {
        return;
    }
    WindowRect rect = stored;
    for (int i = 0; i < 4; ++i) {
        WriteDword(*key, kEdgeValues[i], Edge(rect, i));
    }
}

bool LoadPinned() {
    int32_t pinned = 0;
    if (const auto key = RegistryKey::OpenForReading(VersionKeyPath())) {
        pinned = ReadRawInt32(*key, kPinnedValue);
    }
    return pinned != 0;
}

void SavePinned(bool pinned) {
    auto key = RegistryKey::OpenForWriting(VersionKeyPath());
    if (!key) {
        return;
    }
    WriteDword(*key, kPinnedValue, pinned ? 1 : 0);
}

std::list<std::string> LoadMruList() {
    std::list<std::string> list;
    std::string text;
    {
        const auto key = RegistryKey::OpenForReading(VersionKeyPath());
        if (!key) {
            return list;
        }
        char buffer[kMruListBufferSize] = {};
        uint32_t size = sizeof buffer;
        uint32_t type = REG_NONE;
        const bool read = key->QueryValue(kMruListValue, &type, buffer, &size) == RegStatus::kOk &&
                          (type == REG_SZ || type == REG_EXPAND_SZ) &&
                          (size == 0 || buffer[size - 1] == '\0');
        if (read && size > 0) {
            text = buffer;
        }
    }
    if (text.empty()) {
        return list;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        list.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return list;
}

void SaveMruList(const std::list<std::string>& list) {
    auto key = RegistryKey::OpenForWriting(VersionKeyPath());
    if (!key) {
        return;
    }
    std::string text;
    bool first = true;
    for (const std::string& grid : list) {
        if (!first) {
            text += ',';
        }
        text += grid;
        first = false;
    }
    // The text up to its first NUL, and that NUL: an empty list is one byte.
    const auto size = uint32_t(std::strlen(text.c_str()) + 1);
    key->SetValue(kMruListValue, REG_SZ, text.c_str(), size);
}
