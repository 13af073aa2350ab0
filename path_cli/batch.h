// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane-path --batch: lines "FROM TO" in, one CSV line each out, header
// first, so that the output's rows line up with the input's lines. The two
// places are separated by white space or a comma; a place given by
// coordinates is two numbers ("41.714,-72.727 51.5,-0.1" or
// "41.714 -72.727 51.5 -0.1"); a place in double quotes is one place, as
// CSV quotes it ("41.714,-72.727", "Far beacon"). With a starting place
// given, a line may name TO alone. A line that cannot be read gets a row
// with its places as given, no figures, and why in the error column, and is
// named on the error stream with its number; a blank line gets an empty row.
// A UTF-8 byte-order mark before the first line is passed over. Lines are
// read in bounded pieces: a line longer than kMaxBatchLineBytes is refused
// without being held in memory.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locations/my_pos_list.h"
#include "path_cli/path_table.h"
#include "path_cli/place.h"

namespace tolvane {

// Far more than any two places need.
inline constexpr std::size_t kMaxBatchLineBytes = 4096;

struct BatchSettings {
    const CMyPosList* saved = nullptr;  // may be null: no saved locations
    std::optional<Place> from;          // the FROM of lines that give TO alone
    PathUnits units = PathUnits::kWindow;
};

// Turns batch lines into CSV lines. The saved locations must outlive it.
class BatchLineWriter {
public:
    explicit BatchLineWriter(BatchSettings settings);

    // Appends the CSV line for one batch line, without its line end, to
    // `out`. Nothing when the line gave figures (or was blank); else why it
    // cannot be read, which its row also tells.
    std::optional<std::string> Append(std::string_view line, std::string& out);

    const TableStyle& Style() const { return m_style; }

private:
    struct Word {
        std::string_view text;  // into the line, or into `unquoted`
        std::string unquoted;   // a quoted word, its doubled quotes made one
        bool quoted = false;
    };
    std::optional<std::string> Split(std::string_view line);
    std::optional<std::string> SplitWords(std::string_view line);
    std::optional<std::string> ReadPlaces();

    BatchSettings m_settings;
    TableStyle m_style;
    // Kept from line to line: the batch reads millions of them.
    std::vector<Word> m_words;
    std::size_t m_wordCount = 0;
    std::vector<Place> m_places;
    TableRow m_row;
};

struct BatchCounts {
    std::size_t lines = 0;    // read, blank ones included
    std::size_t written = 0;  // CSV lines written with figures
    std::size_t refused = 0;  // named on the error stream
    bool writeFailed = false;
};

BatchCounts RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
                     const BatchSettings& settings);

}  // namespace tolvane
