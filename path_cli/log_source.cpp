// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_cli/log_source.h"

#include <istream>
#include <random>
#include <system_error>
#include <vector>

#include "files/file_limits.h"
#include "files/read_file.h"

namespace tolvane {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCopyPiece = 256 * 1024;

std::string TooLarge() {
    return "too large (more than " + std::to_string(kMaxAdifLogBytes >> 30) + " GiB)";
}

// A temporary file of our own for a copy of the log, opened for reading and
// writing; empty path when none could be made.
fs::path MakeTemporary(std::fstream& stream) {
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    if (error) {
        return {};
    }
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path path =
            folder / ("tolvane-path-" + std::to_string(random()) + std::to_string(random()));
        if (fs::exists(path, error)) {
            continue;
        }
        stream.open(path, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary);
        if (stream) {
            return path;
        }
    }
    return {};
}

}  // namespace

std::unique_ptr<LogSource> LogSource::Open(const std::string& name, const fs::path& directory,
                                           std::istream& standardInput, std::string& error) {
    std::unique_ptr<LogSource> source(new LogSource());
    std::istream* copyFrom = &standardInput;
    std::ifstream pipe;
    if (name != "-") {
        const fs::path file = directory / name;
        std::error_code statusError;
        const fs::file_status status = fs::status(file, statusError);
        if (fs::is_regular_file(status)) {
            const std::uintmax_t size = fs::file_size(file, statusError);
            if (statusError) {
                error = DescribeReadStatus(ReadStatus::kFailed);
                return nullptr;
            }
            if (size > kMaxAdifLogBytes) {
                error = TooLarge();
                return nullptr;
            }
            source->m_stream.open(file, std::ios::in | std::ios::binary);
            if (!source->m_stream) {
                error = DescribeReadStatus(ReadStatus::kDenied);
                return nullptr;
            }
            source->m_size = size;
            source->m_file = file;
            return source;
        }
        if (!fs::exists(status)) {
            error = DescribeReadStatus(ReadStatus::kMissing);
            return nullptr;
        }
        if (status.type() != fs::file_type::fifo) {
            error = "not a regular file or a pipe";
            return nullptr;
        }
        pipe.open(file, std::ios::in | std::ios::binary);
        if (!pipe) {
            error = DescribeReadStatus(ReadStatus::kDenied);
            return nullptr;
        }
        copyFrom = &pipe;
    }
    // A pipe or standard input is copied, to be read twice.
    source->m_temporary = MakeTemporary(source->m_stream);
    if (source->m_temporary.empty()) {
        error = "no temporary file could be made for a copy of it";
        return nullptr;
    }
    std::vector<char> piece(kCopyPiece);
    while (copyFrom->read(piece.data(), std::streamsize(piece.size())) || copyFrom->gcount() > 0) {
        const std::size_t got = std::size_t(copyFrom->gcount());
        source->m_size += got;
        if (source->m_size > kMaxAdifLogBytes) {
            error = TooLarge();
            return nullptr;
        }
        if (!source->m_stream.write(piece.data(), std::streamsize(got))) {
            error = "the copy of it in the temporary folder could not be written";
            return nullptr;
        }
    }
    if (copyFrom->bad()) {
        error = DescribeReadStatus(ReadStatus::kFailed);
        return nullptr;
    }
    return source;
}

LogSource::~LogSource() {
    m_stream.close();
    if (!m_temporary.empty()) {
        std::error_code ignored;
        fs::remove(m_temporary, ignored);
    }
}

std::istream& LogSource::Rewind() {
    m_stream.clear();
    m_stream.seekg(0);
    return m_stream;
}

}  // namespace tolvane
