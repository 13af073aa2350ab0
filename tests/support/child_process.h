// SPDX-License-Identifier: GPL-3.0-or-later
// Another program started by a test: one beside the test program itself,
// waited for with a bound, and killed when the test no longer waits for it.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tolvane {

class ChildProcess {
public:
    // `name` in the test program's own folder, with ".exe" on Windows.
    static std::filesystem::path Beside(const std::string& name) {
#if defined(_WIN32)
        char self[MAX_PATH];
        const DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
        return std::filesystem::path(std::string(self, length)).parent_path() / (name + ".exe");
#else
        return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
#endif
    }

    static std::optional<ChildProcess> Start(const std::filesystem::path& program,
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
        if (!CreateProcessA(program.string().c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                            nullptr, nullptr, &startup, &info)) {
            return std::nullopt;
        }
        CloseHandle(info.hThread);
        child.m_process = info.hProcess;
#else
        std::vector<std::string> words{program.string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        child.m_process = ::fork();
        if (child.m_process == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        if (child.m_process < 0) {
            return std::nullopt;
        }
#endif
        return child;
    }

    ChildProcess(ChildProcess&& other) noexcept
        : m_process(std::exchange(other.m_process, kNone)), m_status(other.m_status) {}
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        if (!Poll()) {
            Kill();
        }
#if defined(_WIN32)
        if (m_process != kNone) {
            CloseHandle(m_process);
        }
#endif
    }

    // The exit status once the program has ended; nothing while it runs.
    std::optional<int> Poll() {
        if (m_process == kNone) {
            return kKilled;
        }
        if (!m_status) {
#if defined(_WIN32)
            DWORD code = 0;
            if (WaitForSingleObject(m_process, 0) == WAIT_OBJECT_0 &&
                GetExitCodeProcess(m_process, &code)) {
                m_status = int(code);
            }
#else
            int status = 0;
            if (::waitpid(m_process, &status, WNOHANG) == m_process) {
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
#endif
        }
        return m_status;
    }

    // The exit status; nothing when the program has not ended within `limit`
    // (it is killed then).
    std::optional<int> Wait(std::chrono::milliseconds limit) {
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

private:
#if defined(_WIN32)
    static inline const HANDLE kNone = nullptr;
    HANDLE m_process = kNone;
#else
    static constexpr pid_t kNone = -1;
    pid_t m_process = kNone;
#endif
    std::optional<int> m_status;  // once it has ended (and been reaped)
    static constexpr int kKilled = -1;

    ChildProcess() = default;

    void Kill() {
#if defined(_WIN32)
        TerminateProcess(m_process, 1);
        WaitForSingleObject(m_process, INFINITE);
#else
        ::kill(m_process, SIGKILL);
        int ignored = 0;
        ::waitpid(m_process, &ignored, 0);
#endif
        m_status = kKilled;
    }
};

}  // namespace tolvane
