// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_cli/batch.h"

#include <cstring>
#include <istream>
#include <ostream>
#include <vector>

#include "path_cli/path_table.h"
#include "path_cli/place.h"
#include "text/ascii_text.h"

namespace tolvane {

namespace {

// Output is handed on in pieces of about this size.
constexpr std::size_t kOutputPiece = 64 * 1024;
constexpr std::size_t kInputPiece = 64 * 1024;

bool IsSeparator(char c) {
    return c == ',' || IsCSpace(c);
}

// The words of a line: runs of anything but white space and commas.
void SplitWords(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSeparator(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !IsSeparator(line[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
}

// A word that reads as a latitude starts a place given by coordinates: the
// next word is its longitude. Grid squares and names never read as one.
bool StartsCoordinates(std::string_view word) {
    return ReadCoordinate(word, CoordinateAxis::kLatitude).has_value();
}

// Reads the places of a line into `places`; nothing, or why it cannot.
std::optional<std::string> ReadPlaces(const std::vector<std::string_view>& words,
                                      const CMyPosList* saved, std::vector<Place>& places) {
    places.clear();
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (places.size() == 2) {
            return "more than two places (" + QuotedPlace(words[i]) + " is a third)";
        }
        if (StartsCoordinates(words[i]) && i + 1 < words.size()) {
            if (std::optional<Place> place = PlaceAt(words[i], words[i + 1])) {
                places.push_back(std::move(*place));
                ++i;
                continue;
            }
        }
        PlaceReading reading = ReadPlace(words[i], saved);
        if (!reading.place) {
            return std::move(reading.error);
        }
        places.push_back(std::move(*reading.place));
    }
    if (places.size() < 2) {
        return std::string("two places are needed, FROM and TO");
    }
    return std::nullopt;
}

// Hands the output on once it has grown to a piece.
bool Flush(std::string& buffer, std::ostream& out, bool force) {
    if (buffer.size() >= kOutputPiece || (force && !buffer.empty())) {
        out.write(buffer.data(), std::streamsize(buffer.size()));
        buffer.clear();
    }
    return bool(out);
}

}  // namespace

std::optional<std::string> BatchLineWriter::Append(std::string_view line, std::string& out) {
    SplitWords(line, m_words);
    if (std::optional<std::string> error = ReadPlaces(m_words, m_saved, m_places)) {
        return error;
    }
    PathRow row;
    row.from = m_places[0].end;
    row.to = m_places[1].end;
    row.path = PathBetween(row.from, row.to);
    const LongPath longPath = LongPathOf(row);
    AppendCsvRow(out, TableRow{m_places[0].shown, m_places[1].shown, row.path, longPath.path});
    out.pop_back();  // the line end is the caller's
    return std::nullopt;
}

BatchCounts RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
                     const CMyPosList* saved) {
    BatchCounts counts;
    BatchLineWriter writer(saved);
    std::string output;
    output.reserve(2 * kOutputPiece);
    AppendCsvHeader(output);

    // Lines are cut from pieces of input; a line that grows past the limit
    // is dropped at once and its remainder passed over.
    std::string line;
    bool overlong = false;
    std::vector<char> piece(kInputPiece);
    const auto endLine = [&]() {
        ++counts.lines;
        if (overlong) {
            ++counts.refused;
            err << "tolvane-path: line " << counts.lines << ": longer than " << kMaxBatchLineBytes
                << " bytes; skipped\n";
        } else {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (!TrimCSpace(line).empty()) {
                if (std::optional<std::string> error = writer.Append(line, output)) {
                    ++counts.refused;
                    err << "tolvane-path: line " << counts.lines << ": " << *error << "; skipped\n";
                } else {
                    output += '\n';
                    ++counts.written;
                }
            }
        }
        line.clear();
        overlong = false;
        if (!Flush(output, out, false)) {
            counts.writeFailed = true;
        }
    };

    bool pending = false;  // bytes of an unfinished line have been read
    while (!counts.writeFailed && in) {
        in.read(piece.data(), std::streamsize(piece.size()));
        const std::size_t got = std::size_t(in.gcount());
        std::size_t start = 0;
        while (start < got && !counts.writeFailed) {
            const void* found = std::memchr(piece.data() + start, '\n', got - start);
            if (found == nullptr) {
                break;
            }
            const std::size_t i = std::size_t(static_cast<const char*>(found) - piece.data());
            if (!overlong) {
                line.append(piece.data() + start, i - start);
                overlong = line.size() > kMaxBatchLineBytes;
            }
            endLine();
            pending = false;
            start = i + 1;
        }
        if (start < got) {
            pending = true;
            if (!overlong) {
                line.append(piece.data() + start, got - start);
                overlong = line.size() > kMaxBatchLineBytes;
                if (overlong) {
                    line.clear();
                }
            }
        }
    }
    if (pending && !counts.writeFailed) {
        endLine();
    }
    if (!Flush(output, out, true) || !out.flush()) {
        counts.writeFailed = true;
    }
    return counts;
}

}  // namespace tolvane
