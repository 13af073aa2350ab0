// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_cli/batch.h"

#include <cstring>
#include <istream>
#include <memory>
#include <ostream>

#include "path_cli/place.h"
#include "text/ascii_text.h"
#include "text/text_file.h"

namespace tolvane {

namespace {

// Output is handed on in pieces of about this size.
constexpr std::size_t kOutputPiece = 64 * 1024;
constexpr std::size_t kInputPiece = 64 * 1024;

bool IsSeparator(char c) {
    return c == ',' || IsCSpace(c);
}

// A word that reads as a latitude written as a plain number (a sign or a
// digit first) starts a place given by coordinates: the next word is its
// longitude. Grid squares and names never read as one; a coordinate with
// its direction in front ("N041") is refused rather than paired, since its
// minutes would read as the longitude. The latitude, when it is one.
std::optional<double> StartingLatitude(std::string_view word) {
    const char first = word.empty() ? '\0' : word[0];
    const bool plain =
        first == '-' || first == '+' || first == '.' || (first >= '0' && first <= '9');
    if (!plain) {
        return std::nullopt;
    }
    return ReadCoordinate(word, CoordinateAxis::kLatitude);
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

BatchLineWriter::BatchLineWriter(BatchSettings settings)
    : m_settings(std::move(settings)), m_style{m_settings.units, true} {}

// The words of a line: runs of anything but white space and commas, or
// text in double quotes (a doubled quote inside stands for one). A word
// without quotes is a view of the line: nothing is copied.
std::optional<std::string> BatchLineWriter::SplitWords(std::string_view line) {
    m_wordCount = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSeparator(line[i])) {
            ++i;
        }
        if (i == line.size()) {
            break;
        }
        if (m_wordCount == m_words.size()) {
            m_words.emplace_back();
        }
        Word& word = m_words[m_wordCount++];
        word.quoted = line[i] == '"';
        if (!word.quoted) {
            const std::size_t start = i;
            while (i < line.size() && !IsSeparator(line[i])) {
                ++i;
            }
            word.text = line.substr(start, i - start);
            continue;
        }
        word.unquoted.clear();
        for (++i;; ++i) {
            if (i == line.size()) {
                return "a quote is not closed";
            }
            if (line[i] == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            word.unquoted += line[i];
        }
        if (i < line.size() && !IsSeparator(line[i])) {
            return "text after a closing quote";
        }
    }
    return std::nullopt;
}

std::optional<std::string> BatchLineWriter::Split(std::string_view line) {
    std::optional<std::string> error = SplitWords(line);
    // Only now that the words no longer move (the list may have grown) may a
    // view point into a quoted word's own text.
    for (std::size_t i = 0; i < m_wordCount; ++i) {
        if (m_words[i].quoted) {
            m_words[i].text = m_words[i].unquoted;
        }
    }
    return error;
}

// Reads the places of the line's words; nothing, or why it cannot.
std::optional<std::string> BatchLineWriter::ReadPlaces() {
    m_places.clear();
    for (std::size_t i = 0; i < m_wordCount; ++i) {
        const Word& word = m_words[i];
        if (m_places.size() == 2) {
            return "more than two places (" + QuotedPlace(word.text) + " is a third)";
        }
        if (!word.quoted && i + 1 < m_wordCount && !m_words[i + 1].quoted) {
            if (const std::optional<double> lat = StartingLatitude(word.text)) {
                if (std::optional<Place> place = PlaceAt(*lat, word.text, m_words[i + 1].text)) {
                    m_places.push_back(std::move(*place));
                    ++i;
                    continue;
                }
            }
        }
        PlaceReading reading = ReadPlace(word.text, m_settings.saved);
        if (!reading.place) {
            return std::move(reading.error);
        }
        m_places.push_back(std::move(*reading.place));
    }
    if (m_places.size() == 1 && m_settings.from) {
        m_places.insert(m_places.begin(), *m_settings.from);
    }
    if (m_places.size() < 2) {
        return std::string(m_settings.from ? "a place is needed, TO (or FROM and TO)"
                                           : "two places are needed, FROM and TO");
    }
    return std::nullopt;
}

std::optional<std::string> BatchLineWriter::Append(std::string_view line, std::string& out) {
    // One row kept from line to line: its texts keep their room.
    TableRow& row = m_row;
    row.name.clear();
    row.error.clear();
    row.path.reset();
    row.longPath.reset();
    std::optional<std::string> error = Split(line);
    if (!error && m_wordCount == 0) {
        row.from.clear();
        row.to.clear();
        row.positioned = false;  // a blank line: an empty row keeps the lines in step
        AppendCsvRow(out, row, m_style);
        out.pop_back();  // the line end is the caller's
        return std::nullopt;
    }
    if (!error) {
        error = ReadPlaces();
    }
    if (error) {
        row.from.assign(m_wordCount > 0 ? m_words[0].text : std::string_view());
        row.to.assign(m_wordCount > 1 ? m_words[1].text : std::string_view());
        row.positioned = false;
        row.error = *error;
    } else {
        const PathEnd& from = m_places[0].end;
        const PathEnd& to = m_places[1].end;
        row.from = m_places[0].shown;
        row.to = m_places[1].shown;
        row.name = m_places[1].name;
        row.positioned = true;
        row.path = PathBetween(from, to);
        row.longPath = LongPathBetween(from, to, row.path).path;
    }
    AppendCsvRow(out, row, m_style);
    out.pop_back();  // the line end is the caller's
    return error;
}

BatchCounts RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
                     const BatchSettings& settings) {
    BatchCounts counts;
    BatchLineWriter writer(settings);
    // The output grows to about a piece and is handed on; the input is read
    // into a piece left unwritten until read: a short batch costs what it
    // needs.
    std::string output;
    AppendCsvHeader(output, writer.Style());

    // Lines are cut from pieces of input; a line that grows past the limit
    // is dropped at once and its remainder passed over.
    std::string line;
    bool overlong = false;
    const auto piece = std::make_unique_for_overwrite<char[]>(kInputPiece);
    const auto endLine = [&]() {
        ++counts.lines;
        std::string_view text = line;
        if (counts.lines == 1) {
            text = SkipUtf8ByteOrderMark(text);
        }
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        std::optional<std::string> error;
        if (overlong) {
            error = "longer than " + std::to_string(kMaxBatchLineBytes) + " bytes";
            TableRow row;
            row.positioned = false;
            row.error = *error;
            AppendCsvRow(output, row, writer.Style());
            output.pop_back();
        } else {
            error = writer.Append(text, output);
        }
        output += '\n';
        if (error) {
            ++counts.refused;
            err << "tolvane-path: line " << counts.lines << ": " << *error << "; no figures\n";
        } else {
            ++counts.written;
        }
        line.clear();
        overlong = false;
        if (!Flush(output, out, false)) {
            counts.writeFailed = true;
        }
    };

    bool pending = false;  // bytes of an unfinished line have been read
    while (!counts.writeFailed && in) {
        in.read(piece.get(), std::streamsize(kInputPiece));
        const std::size_t got = std::size_t(in.gcount());
        std::size_t start = 0;
        while (start < got && !counts.writeFailed) {
            const void* found = std::memchr(piece.get() + start, '\n', got - start);
            if (found == nullptr) {
                break;
            }
            const std::size_t i = std::size_t(static_cast<const char*>(found) - piece.get());
            if (!overlong) {
                line.append(piece.get() + start, i - start);
                overlong = line.size() > kMaxBatchLineBytes;
            }
            endLine();
            pending = false;
            start = i + 1;
        }
        if (start < got) {
            pending = true;
            if (!overlong) {
                line.append(piece.get() + start, got - start);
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
