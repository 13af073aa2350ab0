// SPDX-License-Identifier: GPL-3.0-or-later
#include "logs/adif_reader.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <utility>
#include <vector>

#include "text/ascii_text.h"
#include "text/message_quote.h"
#include "text/text_file.h"

namespace tolvane {

namespace {

// A length of more digits than this cannot be a length of a file we read.
constexpr std::size_t kMostLengthDigits = 18;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Quoted(std::string_view text) {
    // Long names are cut: the message must stay one line.
    constexpr std::size_t kMostShown = 40;
    return QuoteForMessage(text, kMostShown, "<", ">");
}

const char* const kNulMessage =
    "it holds a NUL byte, which ADIF text never does (is the file in UTF-16?)";

}  // namespace

const AdifField* AdifRecord::Find(std::string_view name) const {
    for (const AdifField& field : fields) {
        if (EqualsIgnoringCase(field.name, name)) {
            return &field;
        }
    }
    return nullptr;
}

AdifReader::AdifReader(std::string_view bytes) : m_bytes(bytes), m_size(bytes.size()) {
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size())) {
        Fail(std::size_t(static_cast<const char*>(nul) - bytes.data()), kNulMessage);
        return;
    }
    ReadHeader();
}

AdifReader::AdifReader(std::istream& in, std::uint64_t size, std::size_t pieceBytes)
    : m_in(&in), m_size(std::size_t(size)), m_pieceBytes(std::max<std::size_t>(pieceBytes, 1)) {
    ReadHeader();
}

std::string_view AdifReader::Bytes(std::size_t begin, std::size_t end) const {
    return Span(begin, end - begin);
}

bool AdifReader::Fail(std::size_t offset, std::string message) {
    if (!m_error) {
        m_error = AdifError{LineAt(offset), std::move(message)};
        // Held whole, a log with a NUL byte is named for it before anything
        // else; read as a stream, it is named so too, whatever came first.
        if (m_in != nullptr && m_error->message != kNulMessage) {
            if (const std::optional<std::size_t> line = LineOfNulAhead()) {
                m_error = AdifError{*line, kNulMessage};
            }
        }
    }
    m_position = m_size;
    return false;
}

std::optional<std::size_t> AdifReader::LineOfNulAhead() {
    // What is held has been looked at already; the rest is read through.
    std::size_t line = LineAt(m_base + m_bytes.size());
    std::size_t position = m_base + m_bytes.size();
    std::vector<char> piece(m_pieceBytes);
    while (position < m_size) {
        m_in->read(piece.data(), std::streamsize(std::min(piece.size(), m_size - position)));
        const std::size_t got = std::size_t(m_in->gcount());
        if (got == 0) {
            break;
        }
        const auto end = piece.begin() + std::ptrdiff_t(got);
        const auto nul = std::find(piece.begin(), end, '\0');
        line += std::size_t(std::count(piece.begin(), nul, '\n'));
        if (nul != end) {
            return line;
        }
        position += got;
    }
    return std::nullopt;
}

std::size_t AdifReader::LineAt(std::size_t offset) {
    offset = std::min(offset, m_base + m_bytes.size());
    if (offset >= m_lineOffset) {
        const std::string_view between = Span(m_lineOffset, offset - m_lineOffset);
        m_line += std::size_t(std::count(between.begin(), between.end(), '\n'));
    } else if (offset >= m_base) {
        const std::string_view between = Span(offset, m_lineOffset - offset);
        m_line -= std::size_t(std::count(between.begin(), between.end(), '\n'));
    } else {
        return m_line;  // before what is held: only the start, line 1, comes here
    }
    m_lineOffset = offset;
    return m_line;
}

bool AdifReader::ReadMore(std::size_t atLeast) {
    const std::size_t present = m_base + m_bytes.size();
    if (m_in == nullptr || m_error || present >= m_size) {
        return false;
    }
    // What the record being read needs stays; what is before it goes, once
    // its lines are counted.
    const std::size_t keep = m_record != nullptr ? m_record->begin : 0;
    const char* oldData = m_bytes.data();
    const std::size_t oldBase = m_base;
    if (keep > m_base) {
        LineAt(keep);
        m_buffer.erase(0, keep - m_base);
        m_base = keep;
    }
    const std::size_t want =
        std::min<std::size_t>(std::max(atLeast, m_pieceBytes), m_size - present);
    const std::size_t had = m_buffer.size();
    m_buffer.resize(had + want);
    m_in->read(m_buffer.data() + had, std::streamsize(want));
    const std::size_t got = std::size_t(m_in->gcount());
    m_buffer.resize(had + got);
    m_bytes = m_buffer;
    if (got < want) {
        m_size = m_base + m_buffer.size();  // the stream held less than it was said to
    }
    // The spans of the record being read move with the bytes.
    if (m_record != nullptr && (m_bytes.data() != oldData || m_base != oldBase)) {
        const auto move = [&](std::string_view& view) {
            if (!view.empty()) {
                const std::size_t offset = oldBase + std::size_t(view.data() - oldData);
                view = Span(offset, view.size());
            }
        };
        for (AdifField& field : m_record->fields) {
            move(field.name);
            move(field.type);
            move(field.data);
        }
    }
    if (const void* nul = std::memchr(m_buffer.data() + had, '\0', got)) {
        return Fail(m_base + std::size_t(static_cast<const char*>(nul) - m_buffer.data()),
                    kNulMessage);
    }
    return got > 0;
}

bool AdifReader::Ensure(std::size_t end) {
    while (m_base + m_bytes.size() < end) {
        if (!ReadMore(end - (m_base + m_bytes.size()))) {
            return false;
        }
    }
    return !m_error;
}

std::size_t AdifReader::Find(std::string_view any, std::size_t from) {
    for (;;) {
        const std::size_t present = m_base + m_bytes.size();
        if (from < present) {
            const std::size_t found = m_bytes.find_first_of(any, from - m_base);
            if (found != std::string_view::npos) {
                return m_base + found;
            }
        }
        from = std::max(from, present);
        if (!ReadMore(0)) {
            return std::string_view::npos;
        }
    }
}

AdifReader::Scan AdifReader::NextTag(Tag& tag) {
    const std::size_t open = Find("<", m_position);
    if (m_error) {
        return Scan::kError;
    }
    if (open == std::string_view::npos) {
        m_position = m_size;
        return Scan::kEnd;
    }
    // The tag ends at the first '>'; a '<' before it means the first one
    // opened nothing.
    const std::size_t close = Find("<>", open + 1);
    if (m_error) {
        return Scan::kError;
    }
    if (close == std::string_view::npos) {
        Fail(open, "the log ends inside a data specifier: it is cut short");
        return Scan::kError;
    }
    if (At(close) != '>') {
        Fail(open, "a '<' there opens no data specifier");
        return Scan::kError;
    }
    std::string_view inside = Span(open + 1, close - open - 1);
    tag = Tag{};
    tag.begin = open;
    tag.end = close + 1;

    const std::size_t firstColon = inside.find(':');
    const std::string_view name = inside.substr(0, firstColon);
    if (name.empty()) {
        Fail(open, Quoted(inside) + " has no field name");
        return Scan::kError;
    }
    if (firstColon == std::string_view::npos) {
        tag.name = name;
        m_position = tag.end;
        return Scan::kTag;
    }
    const std::string_view afterName = inside.substr(firstColon + 1);
    const std::size_t secondColon = afterName.find(':');
    const std::string_view digits = afterName.substr(0, secondColon);
    if (secondColon != std::string_view::npos &&
        afterName.find(':', secondColon + 1) != std::string_view::npos) {
        Fail(open, Quoted(inside) + " has more than a name, a length and a type");
        return Scan::kError;
    }
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
        Fail(open, Quoted(inside) + " has no length");
        return Scan::kError;
    }
    const std::size_t remaining = m_size - tag.end;
    std::size_t length = 0;
    bool tooLong = digits.size() > kMostLengthDigits;
    for (std::size_t i = 0; i < digits.size() && !tooLong; ++i) {
        length = length * 10 + std::size_t(digits[i] - '0');
        tooLong = length > remaining;
    }
    const bool present = !tooLong && Ensure(tag.end + length);
    if (m_error) {
        return Scan::kError;
    }
    // Reading the data may have moved the bytes: the tag is taken again.
    inside = Span(open + 1, close - open - 1);
    if (!present) {
        Fail(open, Quoted(inside) + " says its data is " +
                       std::string(inside.substr(firstColon + 1, digits.size())) +
                       " bytes long, but only " + std::to_string(m_size - tag.end) +
                       " bytes follow: the log is cut short or damaged");
        return Scan::kError;
    }
    tag.name = inside.substr(0, firstColon);
    if (secondColon != std::string_view::npos) {
        tag.type = inside.substr(firstColon + 1 + secondColon + 1);
    }
    tag.length = length;
    tag.hasLength = true;
    m_position = tag.end + length;
    return Scan::kTag;
}

void AdifReader::ReadHeader() {
    const std::size_t first = Find("<", 0);
    if (m_error || m_size == 0 || first == 0) {
        return;
    }
    // Blank lines (or a byte-order mark) before the first record are not a
    // header, unless an <eoh> ends them.
    const std::string_view before =
        SkipUtf8ByteOrderMark(Span(0, first == std::string_view::npos ? m_size : first));
    Tag tag;
    if (TrimCSpace(before).empty()) {
        if (NextTag(tag) == Scan::kTag && !tag.hasLength && EqualsIgnoringCase(tag.name, "eoh")) {
            m_headerEnd = tag.end;
        } else if (!m_error) {
            m_position = 0;
        }
        return;
    }
    for (;;) {
        switch (NextTag(tag)) {
            case Scan::kError:
                return;
            case Scan::kEnd:
                Fail(0,
                     "the text before the first record is not ended by <eoh>: is it an "
                     "ADIF log?");
                return;
            case Scan::kTag:
                break;
        }
        if (!tag.hasLength) {
            if (EqualsIgnoringCase(tag.name, "eoh")) {
                m_headerEnd = tag.end;
                return;
            }
            Fail(tag.begin, EqualsIgnoringCase(tag.name, "eor")
                                ? Quoted(tag.name) +
                                      " comes before any <eoh>: the text before the first "
                                      "record must end with <eoh>"
                                : Quoted(tag.name) + " has no length");
            return;
        }
    }
}

bool AdifReader::Next(AdifRecord& record) {
    if (m_error || m_position >= m_size) {
        return false;
    }
    record.fields.clear();
    record.begin = m_position;
    m_record = &record;
    Tag tag;
    for (;;) {
        switch (NextTag(tag)) {
            case Scan::kError:
                return false;
            case Scan::kEnd:
                if (!record.fields.empty()) {
                    return Fail(record.fields.front().begin,
                                "the last record has no <eor>: the log is cut short");
                }
                return false;
            case Scan::kTag:
                break;
        }
        if (tag.hasLength) {
            if (record.fields.empty()) {
                record.line = LineAt(tag.begin);
            }
            record.fields.push_back(AdifField{tag.name, tag.type, Span(tag.end, tag.length),
                                              tag.begin, tag.end + tag.length});
            continue;
        }
        if (EqualsIgnoringCase(tag.name, "eor")) {
            if (record.fields.empty()) {
                record.line = LineAt(tag.begin);
            }
            record.eorBegin = tag.begin;
            record.eorEnd = tag.end;
            return true;
        }
        if (EqualsIgnoringCase(tag.name, "eoh")) {
            return Fail(tag.begin, Quoted(tag.name) + " stands after the header");
        }
        // A mark without a length between records ends the data, when
        // nothing else follows it. (Looking further may move the bytes the
        // tag's name is in: the message is made first.)
        std::string noLength = Quoted(tag.name) + " has no length";
        if (record.fields.empty() && Find("<", tag.end) == std::string_view::npos && !m_error) {
            m_position = m_size;
            return false;
        }
        return Fail(tag.begin, std::move(noLength));
    }
}

}  // namespace tolvane
