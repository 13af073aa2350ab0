// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/child_process.h"

#include <thread>
#include <utility>

#if defined(_WIN32)
#include "platform/windows_api.h"
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tolvane {

std::filesystem::path ChildProcess::Beside(const std::string& name) {
#if defined(_WIN32)
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
    return std::filesystem::path(std::string(self, length)).parent_path() / (name + ".exe");
#else
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
#endif
}

std::optional<ChildProcess> ChildProcess::Start(const std::filesystem::path& program,
                                                const std::vector<std::string>& arguments) {
    ChildProcess child;
#if defined(_WIN32)
    std::string line = "\"" + program.string() + "\"";
    for (const std::string& argument : arguments) {
        line += " \"" + argument + "\"";
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(program.string().c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info)) {
        return std::nullopt;
    }
    CloseHandle(info.hThread);
    child.m_handle = info.hProcess;
    child.m_id = long(info.dwProcessId);
#else
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t id = ::fork();
    if (id == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (id < 0) {
        return std::nullopt;
    }
    child.m_id = long(id);
#endif
    return child;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)),
      m_id(std::exchange(other.m_id, -1)),
      m_status(other.m_status) {}

ChildProcess::~ChildProcess() {
    if (!Poll()) {
        Kill();
    }
#if defined(_WIN32)
    if (m_handle != nullptr) {
        CloseHandle(m_handle);
    }
#endif
}

std::optional<int> ChildProcess::Poll() {
    if (m_id < 0) {
        return kKilled;  // moved from
    }
    if (!m_status) {
#if defined(_WIN32)
        DWORD code = 0;
        if (WaitForSingleObject(m_handle, 0) == WAIT_OBJECT_0 &&
            GetExitCodeProcess(m_handle, &code)) {
            m_status = int(code);
        }
#else
        int status = 0;
        if (::waitpid(pid_t(m_id), &status, WNOHANG) == pid_t(m_id)) {
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
#endif
    }
    return m_status;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!Poll() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (m_status) {
        return m_status;
    }
    Kill();
    return std::nullopt;
}

void ChildProcess::Kill() {
#if defined(_WIN32)
    TerminateProcess(m_handle, 1);
    WaitForSingleObject(m_handle, INFINITE);
#else
    ::kill(pid_t(m_id), SIGKILL);
    int ignored = 0;
    ::waitpid(pid_t(m_id), &ignored, 0);
#endif
    m_status = kKilled;
}

}  // namespace tolvane
