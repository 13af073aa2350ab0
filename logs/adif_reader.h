// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an ADIF log in its text form (.adi), as loggers write it: an
// optional header (any text not starting with '<', ended by <eoh>), then
// records of data specifiers <NAME:LENGTH> or <NAME:LENGTH:TYPE> followed by
// exactly LENGTH bytes of data, each record ended by <eor>. Names, types,
// <eoh> and <eor> are in any case; between specifiers any text but '<' may
// stand (line breaks, comments).
//
// The reader keeps no copy: every field is a span of the original bytes,
// with its offsets, so that a rewrite can keep every byte it does not change.
// It is strict where the text could be misread: a '<' that does not open a
// specifier, a length that runs past the end, a missing <eoh> after a header,
// a last record without <eor>, or a NUL byte (the mark of a file that is not
// ADIF text, such as one in UTF-16) end the reading with an error that says
// where, and nothing after it counts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

struct AdifField {
    std::string_view name;  // as written
    std::string_view type;  // the type indicator as written; empty when none
    std::string_view data;  // exactly the declared length, any bytes
    std::size_t begin = 0;  // offset of its '<'
    std::size_t end = 0;    // one past its data
};

struct AdifRecord {
    std::vector<AdifField> fields;
    std::size_t begin = 0;     // offset just after the previous <eor> (or the header)
    std::size_t eorBegin = 0;  // offset of this record's <eor>
    std::size_t eorEnd = 0;    // one past it
    std::size_t line = 1;      // the line its first field is on

    // The first field of that name, in any case; null when there is none.
    const AdifField* Find(std::string_view name) const;
};

struct AdifError {
    std::size_t line = 1;
    std::string message;  // one sentence for the user, without the line
};

class AdifReader {
public:
    // `bytes` must outlive the reader and every record it fills.
    explicit AdifReader(std::string_view bytes);

    // Where the header ends: one past its <eoh>, or 0 when there is none.
    std::size_t HeaderEnd() const { return m_headerEnd; }

    // Reads the next record into `record`. False at the end of the log, and
    // on an error (see Error()).
    bool Next(AdifRecord& record);

    const std::optional<AdifError>& Error() const { return m_error; }

private:
    struct Tag {
        std::string_view name;
        std::string_view type;
        std::size_t length = 0;
        bool hasLength = false;
        std::size_t begin = 0;
        std::size_t end = 0;  // one past the '>'
    };
    enum class Scan { kTag, kEnd, kError };

    Scan NextTag(Tag& tag);
    bool Fail(std::size_t offset, std::string message);
    std::size_t LineAt(std::size_t offset);
    void ReadHeader();

    std::string_view m_bytes;
    std::size_t m_position = 0;
    std::size_t m_headerEnd = 0;
    // Line counting goes forward only: the line at m_lineOffset.
    std::size_t m_lineOffset = 0;
    std::size_t m_line = 1;
    std::optional<AdifError> m_error;
};

}  // namespace tolvane
