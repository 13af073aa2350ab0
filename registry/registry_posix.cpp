// SPDX-License-Identifier: GPL-3.0-or-later
// The registry calls on the file-backed hive (registry_hive_file.h).
#include <cstring>

#include "registry/registry.h"
#include "registry/registry_hive_file.h"

namespace tolvane {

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

RegWrite FromHiveWrite(HiveWrite write) {
    return {write.stored, std::move(write.problem), std::move(write.setAside)};
}

}  // namespace

std::string RegistryReadProblem() {
    std::string problem;
    if (const auto hivePath = CurrentUserHivePath()) {
        HiveFile(*hivePath).Read(&problem);
    }
    return problem;
}

std::optional<RegistryKey> RegistryKey::OpenForReading(const std::string& path) {
    const auto hivePath = CurrentUserHivePath();
    const auto keyPath = FullKeyPath(path);
    if (!hivePath || !keyPath) {
        return std::nullopt;
    }
    auto hive = std::make_shared<const Hive>(HiveFile(*hivePath).Read());
    if (!hive->KeyExists(*keyPath)) {
        return std::nullopt;
    }
    return RegistryKey(*hivePath, *keyPath, std::move(hive));
}

std::optional<RegistryKey> RegistryKey::OpenForWriting(const std::string& path, RegWrite* report) {
    const auto hivePath = CurrentUserHivePath();
    const auto keyPath = FullKeyPath(path);
    if (!hivePath || !keyPath) {
        return std::nullopt;
    }
    const HiveWrite created = HiveFile(*hivePath).Update([&](Hive& hive) {
        if (hive.KeyExists(*keyPath)) {
            return false;
        }
        hive.CreateKey(*keyPath);
        return true;
    });
    const bool opened = created.stored;
    if (report != nullptr) {
        *report = FromHiveWrite(created);
    }
    if (!opened) {
        return std::nullopt;
    }
    return RegistryKey(*hivePath, *keyPath, nullptr);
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
    std::shared_ptr<const Hive> hive = m_snapshot;
    if (hive == nullptr) {
        hive = std::make_shared<const Hive>(HiveFile(m_hivePath).Read());
    }
    const HiveKey* key = hive->FindKey(m_keyPath);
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
    if (data == nullptr && size > 0) {
        return false;
    }
    const std::string bytes = size > 0 ? std::string(static_cast<const char*>(data), size) : "";
    return SetValues({{name, type, bytes}}).stored;
}

RegWrite RegistryKey::SetValues(const std::vector<RegValue>& values) {
    RegWrite refused;
    if (m_snapshot != nullptr) {
        refused.problem = m_keyPath + ": opened for reading only";
        return refused;
    }
    for (const RegValue& value : values) {
        if (!IsStorableValueName(value.name)) {
            refused.problem = m_keyPath + ": a value name with a line break or NUL";
            return refused;
        }
    }
    return FromHiveWrite(HiveFile(m_hivePath).Update([&](Hive& hive) {
        // A key that another copy removed meanwhile comes back, as the write
        // asks for it.
        HiveKey& key = hive.CreateKey(m_keyPath);
        bool changed = false;
        for (const RegValue& value : values) {
            changed = Hive::SetValue(key, value.name, value.type, value.data) || changed;
        }
        return changed;
    }));
}

}  // namespace tolvane
