// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane-path --batch: lines "FROM TO" in, one CSV line each out, header
// first. The two places are separated by white space or a comma; a place
// given by coordinates is two numbers ("41.714,-72.727 51.5,-0.1" or
// "41.714 -72.727 51.5 -0.1"). Blank lines are passed over; a line that
// cannot be read is named on the error stream, with its number and why, and
// skipped. Lines are read in bounded pieces: a line longer than
// kMaxBatchLineBytes is refused without being held in memory.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "locations/my_pos_list.h"
#include "path_cli/place.h"

namespace tolvane {

// Far more than any two places need.
inline constexpr std::size_t kMaxBatchLineBytes = 4096;

// Turns batch lines into CSV lines. `saved` (may be null) must outlive it.
class BatchLineWriter {
public:
    explicit BatchLineWriter(const CMyPosList* saved) : m_saved(saved) {}

    // Appends the CSV line for one batch line, without its line end, to
    // `out`. Nothing when it is written; else why the line cannot be read,
    // and `out` is left as it was.
    std::optional<std::string> Append(std::string_view line, std::string& out);

private:
    const CMyPosList* m_saved;
    // Kept from line to line: the batch reads millions of them.
    std::vector<std::string_view> m_words;
    std::vector<Place> m_places;
};

struct BatchCounts {
    std::size_t lines = 0;    // read, blank ones included
    std::size_t written = 0;  // CSV lines written
    std::size_t refused = 0;  // named on the error stream
    bool writeFailed = false;
};

BatchCounts RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
                     const CMyPosList* saved);

}  // namespace tolvane
