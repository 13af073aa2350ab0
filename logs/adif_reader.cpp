// SPDX-License-Identifier: GPL-3.0-or-later
#include "logs/adif_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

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

}  // namespace

const AdifField* AdifRecord::Find(std::string_view name) const {
    for (const AdifField& field : fields) {
        if (EqualsIgnoringCase(field.name, name)) {
            return &field;
        }
    }
    return nullptr;
}

AdifReader::AdifReader(std::string_view bytes) : m_bytes(bytes) {
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size())) {
        Fail(std::size_t(static_cast<const char*>(nul) - bytes.data()),
             "it holds a NUL byte, which ADIF text never does (is the file in UTF-16?)");
        return;
    }
    ReadHeader();
}

bool AdifReader::Fail(std::size_t offset, std::string message) {
    if (!m_error) {
        m_error = AdifError{LineAt(offset), std::move(message)};
    }
    m_position = m_bytes.size();
    return false;
}

std::size_t AdifReader::LineAt(std::size_t offset) {
    offset = std::min(offset, m_bytes.size());
    if (offset < m_lineOffset) {
        m_lineOffset = 0;
        m_line = 1;
    }
    m_line += std::size_t(std::count(m_bytes.begin() + std::ptrdiff_t(m_lineOffset),
                                     m_bytes.begin() + std::ptrdiff_t(offset), '\n'));
    m_lineOffset = offset;
    return m_line;
}

AdifReader::Scan AdifReader::NextTag(Tag& tag) {
    const std::size_t open = m_bytes.find('<', m_position);
    if (open == std::string_view::npos) {
        m_position = m_bytes.size();
        return Scan::kEnd;
    }
    // The tag ends at the first '>'; a '<' before it means the first one
    // opened nothing.
    const std::size_t close = m_bytes.find_first_of("<>", open + 1);
    if (close == std::string_view::npos) {
        Fail(open, "the log ends inside a data specifier: it is cut short");
        return Scan::kError;
    }
    if (m_bytes[close] != '>') {
        Fail(open, "a '<' there opens no data specifier");
        return Scan::kError;
    }
    const std::string_view inside = m_bytes.substr(open + 1, close - open - 1);
    tag = Tag{};
    tag.begin = open;
    tag.end = close + 1;

    const std::size_t firstColon = inside.find(':');
    tag.name = inside.substr(0, firstColon);
    if (tag.name.empty()) {
        Fail(open, Quoted(inside) + " has no field name");
        return Scan::kError;
    }
    if (firstColon == std::string_view::npos) {
        m_position = tag.end;
        return Scan::kTag;
    }
    const std::string_view afterName = inside.substr(firstColon + 1);
    const std::size_t secondColon = afterName.find(':');
    const std::string_view digits = afterName.substr(0, secondColon);
    if (secondColon != std::string_view::npos) {
        tag.type = afterName.substr(secondColon + 1);
        if (tag.type.find(':') != std::string_view::npos) {
            Fail(open, Quoted(inside) + " has more than a name, a length and a type");
            return Scan::kError;
        }
    }
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
        Fail(open, Quoted(inside) + " has no length");
        return Scan::kError;
    }
    const std::size_t remaining = m_bytes.size() - tag.end;
    std::size_t length = 0;
    bool tooLong = digits.size() > kMostLengthDigits;
    for (std::size_t i = 0; i < digits.size() && !tooLong; ++i) {
        length = length * 10 + std::size_t(digits[i] - '0');
        tooLong = length > remaining;
    }
    if (tooLong) {
        Fail(open, Quoted(inside) + " says its data is " + std::string(digits) +
                       " bytes long, but only " + std::to_string(remaining) +
                       " bytes follow: the log is cut short or damaged");
        return Scan::kError;
    }
    tag.length = length;
    tag.hasLength = true;
    m_position = tag.end + length;
    return Scan::kTag;
}

void AdifReader::ReadHeader() {
    if (m_bytes.empty() || m_bytes[0] == '<') {
        return;
    }
    // Blank lines (or a byte-order mark) before the first record are not a
    // header, unless an <eoh> ends them.
    const std::size_t first = m_bytes.find('<');
    const std::string_view before = SkipUtf8ByteOrderMark(m_bytes.substr(0, first));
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
    if (m_error || m_position >= m_bytes.size()) {
        return false;
    }
    record.fields.clear();
    record.begin = m_position;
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
            record.fields.push_back(AdifField{tag.name, tag.type,
                                              m_bytes.substr(tag.end, tag.length), tag.begin,
                                              tag.end + tag.length});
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
        return Fail(tag.begin, EqualsIgnoringCase(tag.name, "eoh")
                                   ? Quoted(tag.name) + " stands after the header"
                                   : Quoted(tag.name) + " has no length");
    }
}

}  // namespace tolvane
