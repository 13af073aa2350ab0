// SPDX-License-Identifier: GPL-3.0-or-later
// Another program started by a test: one beside the test program itself,
// waited for with a bound, and killed when the test no longer waits for it.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

class ChildProcess {
public:
    // `name` in the test program's own folder, with ".exe" on Windows.
    static std::filesystem::path Beside(const std::string& name);

    static std::optional<ChildProcess> Start(const std::filesystem::path& program,
                                             const std::vector<std::string>& arguments);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // The exit status once the program has ended; nothing while it runs.
    std::optional<int> Poll();
    // The exit status; nothing when the program has not ended within `limit`
    // (it is killed then).
    std::optional<int> Wait(std::chrono::milliseconds limit);

private:
    ChildProcess() = default;
    void Kill();

    static constexpr int kKilled = -1;
    // The process: its HANDLE on Windows, its id elsewhere; none once moved.
    void* m_handle = nullptr;
    long m_id = -1;
    std::optional<int> m_status;  // once it has ended (and been reaped)
};

}  // namespace tolvane
