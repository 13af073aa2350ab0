// SPDX-License-Identifier: GPL-3.0-or-later
// The log tolvane-path reads: a file, a pipe (a FIFO, or `<(zcat log.gz)`),
// or standard input. A log is read twice, once to check that it is whole and
// once to write it with its paths, and never held in memory: what is not a
// regular file is first copied to a temporary file, within the same limit
// as a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace tolvane {

class LogSource {
public:
    // `name` is a file name (relative to `directory`) or "-" for `standardInput`.
    // Nothing, with `error` set to one sentence, when the log cannot be read.
    static std::unique_ptr<LogSource> Open(const std::string& name,
                                           const std::filesystem::path& directory,
                                           std::istream& standardInput, std::string& error);
    ~LogSource();

    std::uint64_t Size() const { return m_size; }
    // The log from its start.
    std::istream& Rewind();
    // The file read, when it is a file (not standard input or a pipe).
    const std::optional<std::filesystem::path>& File() const { return m_file; }

private:
    LogSource() = default;

    std::fstream m_stream;
    std::uint64_t m_size = 0;
    std::optional<std::filesystem::path> m_file;
    std::filesystem::path m_temporary;  // empty when the log is read where it is
};

}  // namespace tolvane
