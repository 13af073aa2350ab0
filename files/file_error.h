// SPDX-License-Identifier: GPL-3.0-or-later
// Why a file operation failed, and on which file: enough for one sentence
// to the user.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace tolvane {

struct FileError {
    std::filesystem::path path;  // the file the failing step worked on
    std::error_code code;        // empty: no failure

    explicit operator bool() const { return bool(code); }
    // "/home/me/Tolv.dat: Permission denied", the path made absolute.
    std::string Describe() const;
};

// The error of the system call that has just failed; never empty, since some
// failures leave errno at 0.
std::error_code LastSystemError();

}  // namespace tolvane
