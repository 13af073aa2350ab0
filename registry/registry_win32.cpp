// SPDX-License-Identifier: GPL-3.0-or-later
// The registry calls themselves, on Windows.
#include "registry/registry.h"

#include <string>

namespace tolvane {

namespace {

// KEY_READ and KEY_READ | KEY_WRITE, as the settings have always asked.
constexpr REGSAM kReadAccess = KEY_READ;
constexpr REGSAM kWriteAccess = KEY_READ | KEY_WRITE;

}  // namespace

std::string RegistryReadProblem() {
    return {};
}

std::optional<RegistryKey> RegistryKey::OpenForReading(const std::string& path) {
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, kReadAccess, &handle) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return RegistryKey(handle);
}

std::optional<RegistryKey> RegistryKey::OpenForWriting(const std::string& path, RegWrite* report) {
    HKEY handle = nullptr;
    const LONG result =
        RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        kWriteAccess, nullptr, &handle, nullptr);
    if (report != nullptr) {
        *report = {};
        report->stored = result == ERROR_SUCCESS;
        if (result != ERROR_SUCCESS) {
            report->problem = "HKEY_CURRENT_USER\\" + path + ": error " + std::to_string(result);
        }
    }
    if (result != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return RegistryKey(handle);
}

RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)) {}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
    if (this != &other) {
        if (m_handle != nullptr) {
            RegCloseKey(m_handle);
        }
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

RegistryKey::~RegistryKey() {
    if (m_handle != nullptr) {
        RegCloseKey(m_handle);
    }
}

RegStatus RegistryKey::QueryValue(const std::string& name, uint32_t* type, void* data,
                                  uint32_t* size) const {
    DWORD valueType = 0;
    DWORD valueSize = size != nullptr ? *size : 0;
    const LONG result =
        RegQueryValueExA(m_handle, name.c_str(), nullptr, &valueType, static_cast<BYTE*>(data),
                         size != nullptr ? &valueSize : nullptr);
    if (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
        if (type != nullptr) {
            *type = valueType;
        }
        if (size != nullptr) {
            *size = valueSize;
        }
    }
    switch (result) {
        case ERROR_SUCCESS:
            return RegStatus::kOk;
        case ERROR_MORE_DATA:
            return RegStatus::kMoreData;
        case ERROR_FILE_NOT_FOUND:
            return RegStatus::kNotFound;
        default:
            return RegStatus::kFailed;
    }
}

// The registry itself has no update of several values in one step short of
// a transaction; each value is stored in one step, and the first failure
// stops the rest.
RegWrite RegistryKey::SetValues(const std::vector<RegValue>& values) {
    RegWrite result;
    for (const RegValue& value : values) {
        const LONG error = RegSetValueExA(m_handle, value.name.c_str(), 0, value.type,
                                          reinterpret_cast<const BYTE*>(value.data.data()),
                                          DWORD(value.data.size()));
        if (error != ERROR_SUCCESS) {
            result.problem = value.name + ": error " + std::to_string(error);
            return result;
        }
    }
    result.stored = true;
    return result;
}

bool RegistryKey::SetValue(const std::string& name, uint32_t type, const void* data,
                           uint32_t size) {
    return RegSetValueExA(m_handle, name.c_str(), 0, type, static_cast<const BYTE*>(data), size) ==
           ERROR_SUCCESS;
}

}  // namespace tolvane
