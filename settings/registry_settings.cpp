// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/registry_settings.h"

#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "registry/registry.h"

namespace tolvane {

const std::string g_strRegVersion = "1.00";

namespace {

constexpr const char* kKeyRoot = "Software\\Ferrowen\\Tolvane\\";

constexpr const char* kPinnedValue = "Pinned";
constexpr const char* kMruListValue = "MruList";
// Written and read in this order.
constexpr const char* kEdgeValues[] = {"top", "right", "left", "bottom"};
constexpr const char* kOpenValue = "open";
constexpr const char* kRotatorLinkValue = "Link";
constexpr const char* kRotatorHostValue = "Host";
constexpr const char* kRotatorPortValue = "Port";
constexpr const char* kRotatorModelValue = "Model";
constexpr const char* kRotatorDeviceValue = "Device";
constexpr const char* kRotatorSpeedValue = "Speed";
// The rotator's kind as stored, in the order of RotatorKind.
constexpr RotatorKind kRotatorKinds[] = {RotatorKind::kNone, RotatorKind::kNetwork,
                                         RotatorKind::kDirect};
// A host name or a device path is shorter than this.
constexpr std::size_t kRotatorTextBufferSize = 1024;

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

// A string value as stored, up to its NUL; empty when it is missing, not a
// string or too long.
std::string ReadText(const RegistryKey& key, const char* name) {
    char buffer[kRotatorTextBufferSize] = {};
    uint32_t size = sizeof buffer;
    uint32_t type = REG_NONE;
    if (key.QueryValue(name, &type, buffer, &size) != RegStatus::kOk ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return {};
    }
    std::string text(buffer, size);
    text.resize(std::strlen(text.c_str()));
    return text;
}

RegValue Text(const char* name, const std::string& text) {
    return {name, REG_SZ, text.substr(0, std::strlen(text.c_str())) + '\0'};
}

RegValue Dword(const char* name, int32_t value) {
    std::string bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return {name, REG_DWORD, std::move(bytes)};
}

// The sentences for the user about one write: a damaged store set aside is
// told each time; a failure only when `tell` says so.
std::string Notice(const RegWrite& write, bool tell) {
    std::string notice;
    if (!write.setAside.empty()) {
        notice = "The settings file could not be read; it has been set aside as " + write.setAside +
                 " and new settings are kept from now on.";
    }
    if (tell) {
        notice += (notice.empty() ? "" : "\n") + std::string("Could not save the settings: ") +
                  write.problem + ". They apply to this run only.";
    }
    return notice;
}

int32_t& Edge(WindowRect& rect, int index) {
    int32_t* edges[] = {&rect.top, &rect.right, &rect.left, &rect.bottom};
    return *edges[index];
}

// The four edges as the values that store them.
std::vector<RegValue> EdgeValues(WindowRect rect) {
    std::vector<RegValue> edges;
    for (int i = 0; i < 4; ++i) {
        edges.push_back(Dword(kEdgeValues[i], Edge(rect, i)));
    }
    return edges;
}

}  // namespace

// Opens the key and stores the values in one update.
SettingsWrite RegistrySettings::Store(const std::string& path,
                                      const std::vector<RegValue>& values) {
    SettingsWrite result;
    auto key = RegistryKey::OpenForWriting(path, &result.write);
    const std::string setAside = result.write.setAside;
    if (key) {
        result.write = key->SetValues(values);
        if (result.write.setAside.empty()) {
            result.write.setAside = setAside;
        }
    }
    // A write that failed without a reason (no home directory to keep the
    // settings in) has nothing to tell, and changes nothing that was told.
    const bool tell = (result.write.stored || !result.write.problem.empty()) &&
                      m_writeFailure.Tell(result.write.stored);
    result.notice = Notice(result.write, tell);
    return result;
}

std::string RegistrySettings::StartupNotice() const {
    const std::string problem = RegistryReadProblem();
    if (problem.empty()) {
        return {};
    }
    return "The settings cannot be read from " + problem +
           ".\nTolvane starts with its default settings, and leaves the file as it is until "
           "you change a setting.";
}

std::optional<WindowRect> RegistrySettings::ReadPlacement(std::string_view section,
                                                          WindowSize smallest) const {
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
    if (width < smallest.width || height < smallest.height) {
        rect = {0, 0, int32_t(smallest.width), int32_t(smallest.height)};
    }
    return rect;
}

SettingsWrite RegistrySettings::SavePlacement(std::string_view section, const WindowRect& rect) {
    return Store(SectionKeyPath(section), EdgeValues(rect));
}

bool RegistrySettings::LoadWindowOpen(std::string_view section) const {
    const auto key = RegistryKey::OpenForReading(SectionKeyPath(section));
    return key && ReadRawInt32(*key, kOpenValue) != 0;
}

SettingsWrite RegistrySettings::SaveWindowState(std::string_view section, const WindowRect& rect,
                                                bool open) {
    std::vector<RegValue> values = EdgeValues(rect);
    values.push_back(Dword(kOpenValue, open ? 1 : 0));
    return Store(SectionKeyPath(section), values);
}

bool RegistrySettings::LoadPinned() const {
    int32_t pinned = 0;
    if (const auto key = RegistryKey::OpenForReading(VersionKeyPath())) {
        pinned = ReadRawInt32(*key, kPinnedValue);
    }
    return pinned != 0;
}

SettingsWrite RegistrySettings::SavePinned(bool pinned) {
    return Store(VersionKeyPath(), {Dword(kPinnedValue, pinned ? 1 : 0)});
}

RotatorAddress RegistrySettings::LoadRotator() const {
    RotatorAddress address;
    const auto key = RegistryKey::OpenForReading(SectionKeyPath(kRotatorSection));
    if (!key) {
        return address;
    }
    const int32_t kind = ReadRawInt32(*key, kRotatorLinkValue);
    address.host = ReadText(*key, kRotatorHostValue);
    if (const int32_t port = ReadRawInt32(*key, kRotatorPortValue); port != 0) {
        address.port = port;
    }
    address.model = ReadRawInt32(*key, kRotatorModelValue);
    address.device = ReadText(*key, kRotatorDeviceValue);
    address.speed = ReadRawInt32(*key, kRotatorSpeedValue);
    if (kind < 0 || kind >= int32_t(std::size(kRotatorKinds))) {
        return address;
    }
    address.kind = kRotatorKinds[kind];
    // Only what the command line would take is used.
    const ParsedRotatorAddress parsed = ParseRotatorAddress(RotatorAddressText(address));
    if (!parsed.address || (address.kind == RotatorKind::kDirect && address.speed < 0)) {
        address.kind = RotatorKind::kNone;
    }
    return address;
}

SettingsWrite RegistrySettings::SaveRotator(const RotatorAddress& address) {
    int32_t kind = 0;
    while (kRotatorKinds[kind] != address.kind) {
        ++kind;
    }
    return Store(
        SectionKeyPath(kRotatorSection),
        {Dword(kRotatorLinkValue, kind), Text(kRotatorHostValue, address.host),
         Dword(kRotatorPortValue, address.port), Dword(kRotatorModelValue, address.model),
         Text(kRotatorDeviceValue, address.device), Dword(kRotatorSpeedValue, address.speed)});
}

std::list<std::string> RegistrySettings::LoadMruList() const {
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

SettingsWrite RegistrySettings::SaveMruList(const std::list<std::string>& list) {
    std::vector<const std::string*> entries;
    for (const std::string& grid : list) {
        entries.push_back(&grid);
    }
    std::string text;
    for (;;) {
        text.clear();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            text += i == 0 ? "" : ",";
            text += *entries[i];
        }
        // The text up to its first NUL is what reads back.
        text.resize(std::strlen(text.c_str()));
        if (text.size() < kMruListBufferSize || entries.empty()) {
            break;
        }
        entries.pop_back();  // the oldest
    }
    // With its terminating NUL: an empty list is one byte.
    text.push_back('\0');
    return Store(VersionKeyPath(), {{kMruListValue, REG_SZ, text}});
}

}  // namespace tolvane
