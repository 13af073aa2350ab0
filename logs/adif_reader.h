// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an ADIF log in its text form (.adi), as loggers write it: an
// optional header (any text not starting with '<', ended by <eoh>), then
// records of data specifiers <NAME:LENGTH> or <NAME:LENGTH:TYPE> followed by
// exactly LENGTH bytes of data, each record ended by <eor>. Names, types,
// <eoh> and <eor> are in any case; between specifiers any text but '<' may
// stand (line breaks, comments). A tag without a length after the last
// record, such as the end-of-file mark a confirmation service puts at the
// end of its reports (<APP_..._EOF>), ends the data when no other tag
// follows it; its bytes belong to the text after the last record.
//
// The reader keeps no copy of a whole log: every field is a span of the
// bytes it holds, with its offset in the log, so that a rewrite can keep
// every byte it does not change. Given a stream, it holds only the record
// being read (and the header, until the first record): memory does not grow
// with the log.
//
// It is strict where the text could be misread: a '<' that does not open a
// specifier, a length that runs past the end, a missing <eoh> after a header,
// a last record without <eor>, or a NUL byte (the mark of a file that is not
// ADIF text, such as one in UTF-16) end the reading with an error that says
// where, and nothing after it counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

struct AdifField {
    std::string_view name;  // as written
    std::string_view type;  // the type indicator as written; empty when none
    std::string_view data;  // exactly the declared length, any bytes
    std::size_t begin = 0;  // offset of its '<' in the log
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
    // A log held whole; `bytes` must outlive the reader and every record it
    // fills.
    explicit AdifReader(std::string_view bytes);
    // A log read from `in` in pieces (of `pieceBytes`, or what a longer
    // field needs) as it goes; `size` is the number of bytes the stream
    // holds (a length that claims more is refused at once).
    AdifReader(std::istream& in, std::uint64_t size, std::size_t pieceBytes = kDefaultPieceBytes);

    static constexpr std::size_t kDefaultPieceBytes = 256 * 1024;

    // Where the header ends: one past its <eoh>, or 0 when there is none.
    std::size_t HeaderEnd() const { return m_headerEnd; }

    // Reads the next record into `record`. False at the end of the log, and
    // on an error (see Error()). The spans of the record, and Bytes() within
    // it, stay valid until the next call.
    bool Next(AdifRecord& record);

    const std::optional<AdifError>& Error() const { return m_error; }

    // The log's bytes from `begin` to `end`: the header before the first
    // call of Next(); after it, a part of the last record read, from its
    // `begin` to its `eorEnd`; after the end (Next() false, no error), the
    // text after the last record.
    std::string_view Bytes(std::size_t begin, std::size_t end) const;
    // The log's size.
    std::size_t Size() const { return m_size; }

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
    // The line of the first NUL byte in what is not yet read from the
    // stream; nothing when there is none.
    std::optional<std::size_t> LineOfNulAhead();
    std::size_t LineAt(std::size_t offset);
    void ReadHeader();
    // The first `c` from `from` on, reading more as needed; npos when there
    // is none (or the reading failed).
    std::size_t Find(std::string_view any, std::size_t from);
    // Makes the bytes up to `end` present; false when the log is shorter or
    // the reading failed.
    bool Ensure(std::size_t end);
    bool ReadMore(std::size_t atLeast);
    // Drops the bytes before `offset`, which nobody needs any more.
    void Drop(std::size_t offset);
    char At(std::size_t offset) const { return m_bytes[offset - m_base]; }
    std::string_view Span(std::size_t begin, std::size_t length) const {
        return m_bytes.substr(begin - m_base, length);
    }

    std::istream* m_in = nullptr;  // null: the whole log is m_bytes
    std::string m_buffer;          // a stream's bytes from m_base on
    std::string_view m_bytes;      // the bytes present, from m_base on
    std::size_t m_base = 0;        // the log's offset of m_bytes[0]
    std::size_t m_size = 0;
    std::size_t m_pieceBytes = kDefaultPieceBytes;
    AdifRecord* m_record = nullptr;  // the record being read, whose spans move with the buffer

    std::size_t m_position = 0;
    std::size_t m_headerEnd = 0;
    // Lines are counted as the reading goes: the line at m_lineOffset.
    std::size_t m_lineOffset = 0;
    std::size_t m_line = 1;
    std::optional<AdifError> m_error;
};

}  // namespace tolvane
