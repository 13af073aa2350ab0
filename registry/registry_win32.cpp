// SPDX-License-Identifier: GPL-3.0-or-later
// The registry calls themselves, on Windows.
#include "platform/windows_api.h"

#include <string>
#include <system_error>
#include <utility>

#include "files/file_limits.h"
#include "registry/registry.h"

namespace tolvane {

namespace {

constexpr const char* kCurrentUserRoot = "HKEY_CURRENT_USER";

// KEY_READ and KEY_READ | KEY_WRITE, as the settings have always asked.
constexpr REGSAM kReadAccess = KEY_READ;
constexpr REGSAM kWriteAccess = KEY_READ | KEY_WRITE;

// Every copy of the program run by this user in this session takes this
// mutex to store several values, so that two copies never mix theirs.
constexpr const char* kWritersMutexName = "Local\\Tolvane.Settings.Writers";

HKEY Handle(void* handle) {
    return static_cast<HKEY>(handle);
}

std::string FullKeyPath(const std::string& path) {
    return path.empty() ? kCurrentUserRoot : std::string(kCurrentUserRoot) + "\\" + path;
}

// "HKEY_CURRENT_USER\Software\...: Access is denied", in the system's words.
std::string Problem(const std::string& where, LONG error) {
    std::string reason = std::system_category().message(int(error));
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == ' ' || reason.back() == '.')) {
        reason.pop_back();
    }
    return where + ": " + reason;
}

// The writers' mutex, held for the life of the object when `Held()`.
class WritersTurn {
public:
    WritersTurn() {
        m_mutex = CreateMutexA(nullptr, FALSE, kWritersMutexName);
        if (m_mutex == nullptr) {
            m_error = LONG(GetLastError());
            return;
        }
        // An abandoned mutex was left by a copy that ended while writing:
        // its values are whole ones (each value is stored in one step), so
        // the turn is ours.
        const DWORD waited = WaitForSingleObject(m_mutex, DWORD(kSettingsLockWait.count()));
        m_held = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        if (!m_held) {
            m_error = waited == WAIT_TIMEOUT ? LONG(ERROR_TIMEOUT) : LONG(GetLastError());
        }
    }
    ~WritersTurn() {
        if (m_held) {
            ReleaseMutex(m_mutex);
        }
        if (m_mutex != nullptr) {
            CloseHandle(m_mutex);
        }
    }
    WritersTurn(const WritersTurn&) = delete;
    WritersTurn& operator=(const WritersTurn&) = delete;

    bool Held() const { return m_held; }
    LONG Error() const { return m_error; }

private:
    HANDLE m_mutex = nullptr;
    bool m_held = false;
    LONG m_error = ERROR_SUCCESS;
};

}  // namespace

std::string RegistryReadProblem() {
    return {};
}

std::optional<RegistryKey> RegistryKey::OpenForReading(const std::string& path) {
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, kReadAccess, &handle) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return RegistryKey(handle, FullKeyPath(path));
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
            report->problem = Problem(FullKeyPath(path), result);
        }
    }
    if (result != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return RegistryKey(handle, FullKeyPath(path));
}

RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_path(std::move(other.m_path)) {}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
    if (this != &other) {
        if (m_handle != nullptr) {
            RegCloseKey(Handle(m_handle));
        }
        m_handle = std::exchange(other.m_handle, nullptr);
        m_path = std::move(other.m_path);
    }
    return *this;
}

RegistryKey::~RegistryKey() {
    if (m_handle != nullptr) {
        RegCloseKey(Handle(m_handle));
    }
}

RegStatus RegistryKey::QueryValue(const std::string& name, uint32_t* type, void* data,
                                  uint32_t* size) const {
    DWORD valueType = 0;
    DWORD valueSize = size != nullptr ? *size : 0;
    const LONG result =
        RegQueryValueExA(Handle(m_handle), name.c_str(), nullptr, &valueType,
                         static_cast<BYTE*>(data), size != nullptr ? &valueSize : nullptr);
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

// The registry stores each value in one step, but has no update of several
// values short of a transaction: the writers take turns instead. The first
// failure stops the rest.
RegWrite RegistryKey::SetValues(const std::vector<RegValue>& values) {
    RegWrite result;
    const WritersTurn turn;
    if (!turn.Held()) {
        result.problem = Problem(m_path, turn.Error());
        return result;
    }
    for (const RegValue& value : values) {
        const LONG error = RegSetValueExA(Handle(m_handle), value.name.c_str(), 0, value.type,
                                          reinterpret_cast<const BYTE*>(value.data.data()),
                                          DWORD(value.data.size()));
        if (error != ERROR_SUCCESS) {
            result.problem = Problem(m_path, error);
            return result;
        }
    }
    result.stored = true;
    return result;
}

bool RegistryKey::SetValue(const std::string& name, uint32_t type, const void* data,
                           uint32_t size) {
    return RegSetValueExA(Handle(m_handle), name.c_str(), 0, type, static_cast<const BYTE*>(data),
                          size) == ERROR_SUCCESS;
}

}  // namespace tolvane
