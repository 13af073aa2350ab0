// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/private_registry.h"

#if defined(_WIN32)
#include "platform/windows_api.h"

#include <random>

namespace tolvane {

namespace {

constexpr const char* kTestsKey = "Software\\Tolvane tests";
constexpr const char* kVariable = "TOLVANE_TEST_REGISTRY";

std::optional<std::string> Variable() {
    char value[512];
    const DWORD length = GetEnvironmentVariableA(kVariable, value, sizeof value);
    if (length == 0 || length >= sizeof value) {
        return std::nullopt;
    }
    return std::string(value, length);
}

}  // namespace

PrivateRegistry::PrivateRegistry(const std::filesystem::path& base) : m_outer(Variable()) {
    (void)base;
    std::random_device random;
    m_path = std::string(kTestsKey) + "\\" + std::to_string(GetCurrentProcessId()) + "-" +
             std::to_string(random());
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    SetEnvironmentVariableA(kVariable, m_path.c_str());
    Join();
}

PrivateRegistry::~PrivateRegistry() {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
    SetEnvironmentVariableA(kVariable, m_outer ? m_outer->c_str() : nullptr);
    if (m_outer) {
        Join();
    }
}

bool PrivateRegistry::IsEmpty() const {
    DWORD keys = 1, values = 1;
    return RegQueryInfoKeyA(HKEY_CURRENT_USER, nullptr, nullptr, nullptr, &keys, nullptr, nullptr,
                            &values, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
           keys == 0 && values == 0;
}

bool PrivateRegistry::Join() {
    const std::optional<std::string> path = Variable();
    HKEY root = nullptr;
    if (!path ||
        RegCreateKeyExA(HKEY_CURRENT_USER, path->c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &root, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const bool mapped = RegOverridePredefKey(HKEY_CURRENT_USER, root) == ERROR_SUCCESS;
    RegCloseKey(root);
    return mapped;
}

}  // namespace tolvane

#endif
