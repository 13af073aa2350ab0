// The registry calls on the file-backed hive (registry_hive_file.h).
#include <cstring>

#include "registry/registry.h"
#include "registry/registry_hive_file.h"

namespace {

constexpr const char* kCurrentUserRoot = "HKEY_CURRENT_USER";

std::optional<std::string> FullKeyPath(const std::string& path) {
    if (path.empty()) {
        return kCurrentUserRoot;
    }
    std::string full = std::string(kCurrentUserRoot) + "\\" + path;
    if (!IsStorableKeyPath(full)) {
        return std::nullopt;
    }
    return full;
}

}  // namespace

std::optional<RegistryKey> RegistryKey::OpenForReading(const std::string& path) {
    const auto hivePath = CurrentUserHivePath();
    const auto keyPath = FullKeyPath(path);
    if (!hivePath || !keyPath || !HiveFile(*hivePath).Read().KeyExists(*keyPath)) {
        return std::nullopt;
    }
    return RegistryKey(*hivePath, *keyPath, false);
}

std::optional<RegistryKey> RegistryKey::OpenForWriting(const std::string& path) {
    const auto hivePath = CurrentUserHivePath();
    const auto keyPath = FullKeyPath(path);
    if (!hivePath || !keyPath) {
        return std::nullopt;
    }
    const bool opened = HiveFile(*hivePath).Update([&](Hive& hive) {
        if (hive.KeyExists(*keyPath)) {
            return false;
        }
        hive.CreateKey(*keyPath);
        return true;
    });
    if (!opened) {
        return std::nullopt;
    }
    return RegistryKey(*hivePath, *keyPath, true);
}

RegistryKey::RegistryKey(RegistryKey&& other) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept = default;
// Nothing is held open between calls, so closing has nothing to release.
RegistryKey::~RegistryKey() = default;

RegStatus RegistryKey::QueryValue(const std::string& name, uint32_t* type, void* data,
                                  uint32_t* size) const {
    if (data != nullptr && size == nullptr) {
        return RegStatus::kFailed;
    }
    const Hive hive = HiveFile(m_hivePath).Read();
    const HiveKey* key = hive.FindKey(m_keyPath);
    const HiveValue* value = key != nullptr ? Hive::FindValue(*key, name) : nullptr;
    if (value == nullptr) {
        return RegStatus::kNotFound;
    }
    if (type != nullptr) {
        *type = value->type;
    }
    if (size == nullptr) {
        return RegStatus::kOk;
    }
    const auto needed = uint32_t(value->data.size());
    if (data != nullptr && *size < needed) {
        *size = needed;
        return RegStatus::kMoreData;
    }
    if (data != nullptr && needed > 0) {
        std::memcpy(data, value->data.data(), needed);
    }
    *size = needed;
    return RegStatus::kOk;
}

bool RegistryKey::SetValue(const std::string& name, uint32_t type, const void* data,
                           uint32_t size) {
    if (!m_writable || !IsStorableValueName(name) || (data == nullptr && size > 0)) {
        return false;
    }
    const std::string bytes = size > 0 ? std::string(static_cast<const char*>(data), size) : "";
    return HiveFile(m_hivePath).Update([&](Hive& hive) {
        // A key that another copy removed meanwhile comes back, as the write
        // asks for it.
        return Hive::SetValue(hive.CreateKey(m_keyPath), name, type, bytes);
    });
}
