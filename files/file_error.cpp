// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_error.h"

#include <cerrno>

namespace tolvane {

std::string FileError::Describe() const {
    std::error_code ignored;
    std::filesystem::path shown = std::filesystem::absolute(path, ignored);
    if (ignored) {
        shown = path;
    }
    return shown.lexically_normal().string() + ": " + code.message();
}

std::error_code LastSystemError() {
    const int error = errno;
    return std::error_code(error != 0 ? error : EIO, std::generic_category());
}

}  // namespace tolvane
