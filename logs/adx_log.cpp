// SPDX-License-Identifier: GPL-3.0-or-later
#include "logs/adx_log.h"

#include <algorithm>
#include <pugixml.hpp>

#include "text/ascii_text.h"
#include "text/text_file.h"

namespace tolvane {

namespace {

// The first child element of that name, in any case.
pugi::xml_node Child(const pugi::xml_node& parent, std::string_view name) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && EqualsIgnoringCase(child.name(), name)) {
            return child;
        }
    }
    return {};
}

// Counts lines forward through the log as the records go.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : m_text(text) {}
    std::size_t LineAt(std::size_t offset) {
        offset = std::min(offset, m_text.size());
        if (offset < m_offset) {
            m_offset = 0;
            m_line = 1;
        }
        m_line += std::size_t(std::count(m_text.begin() + std::ptrdiff_t(m_offset),
                                         m_text.begin() + std::ptrdiff_t(offset), '\n'));
        m_offset = offset;
        return m_line;
    }

private:
    std::string_view m_text;
    std::size_t m_offset = 0;
    std::size_t m_line = 1;
};

// Sets a field's text, or adds the field after the record's last element,
// with the white space that stands before that element.
void SetField(pugi::xml_node record, std::string_view name, const std::string& value,
              bool onlyMissing) {
    pugi::xml_node field = Child(record, name);
    if (field) {
        if (!(onlyMissing && *field.child_value() != '\0')) {
            field.text().set(value.c_str());
        }
        return;
    }
    pugi::xml_node last;
    for (pugi::xml_node child = record.last_child(); child; child = child.previous_sibling()) {
        if (child.type() == pugi::node_element) {
            last = child;
            break;
        }
    }
    const std::string element(name);
    if (!last) {
        record.append_child(element.c_str()).text().set(value.c_str());
        return;
    }
    pugi::xml_node before = last.previous_sibling();
    pugi::xml_node after = last;
    if (before && before.type() == pugi::node_pcdata && TrimCSpace(before.value()).empty()) {
        after = record.insert_child_after(pugi::node_pcdata, last);
        after.set_value(before.value());
    }
    record.insert_child_after(element.c_str(), after).text().set(value.c_str());
}

// Where the text of a top-level element ends (one past its last '>'). The
// library tells where a node's name or value starts, not where its markup
// does: a comment's text may itself hold "</ADX>", and a start tag's
// attribute values may hold '>' and "/>".
std::size_t ElementEnd(std::string_view log, std::size_t begin, const pugi::xml_node& element) {
    std::size_t tagEnd = begin;
    for (char quote = '\0'; tagEnd < log.size(); ++tagEnd) {
        const char c = log[tagEnd];
        if (quote != '\0') {
            quote = c == quote ? '\0' : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
    }
    if (tagEnd >= log.size()) {
        return log.size();
    }
    if (log[tagEnd - 1] == '/') {  // <ADX/>
        return tagEnd + 1;
    }
    // The end tag is the last one before the markup of the next node.
    std::size_t next = log.size();
    if (const pugi::xml_node sibling = element.next_sibling()) {
        next = log.rfind('<', std::size_t(sibling.offset_debug()) - 1);
    }
    const std::size_t endTag = log.rfind("</" + std::string(element.name()), next);
    const std::size_t close = endTag == std::string_view::npos ? endTag : log.find('>', endTag);
    return close == std::string_view::npos ? log.size() : close + 1;
}

}  // namespace

bool LooksLikeAdx(std::string_view start) {
    start = TrimCSpaceFront(SkipUtf8ByteOrderMark(start));
    return EqualsIgnoringCase(start.substr(0, 5), "<?xml") ||
           EqualsIgnoringCase(start.substr(0, 4), "<ADX") || start.starts_with("<!--");
}

AdxPaths AddPathsToAdx(std::string_view log, const LogPathOptions& options,
                       const RecordNotes& notes) {
    AdxPaths result;
    LineCounter lines(log);
    pugi::xml_document document;
    const unsigned int parsing = pugi::parse_full | pugi::parse_ws_pcdata;
    const pugi::xml_parse_result parsed =
        document.load_buffer(log.data(), log.size(), parsing, pugi::encoding_auto);
    if (!parsed) {
        result.error =
            AdifError{lines.LineAt(std::size_t(std::max<std::ptrdiff_t>(parsed.offset, 0))),
                      std::string("it is not well-formed XML: ") + parsed.description()};
        return result;
    }
    // The file's own bytes are kept around the root element: they must be
    // the encoding the library writes.
    if (parsed.encoding != pugi::encoding_utf8) {
        result.error = AdifError{1, "it is not in UTF-8 (save it as UTF-8 to read it)"};
        return result;
    }
    // XML has no NUL character, and the library would take one for the end
    // of the text: what follows it would be neither read nor kept whole.
    if (const std::size_t nul = log.find('\0'); nul != std::string_view::npos) {
        result.error = AdifError{lines.LineAt(nul), "it is not well-formed XML: a NUL byte"};
        return result;
    }
    const pugi::xml_node root = document.document_element();
    if (!EqualsIgnoringCase(root.name(), "ADX")) {
        result.error = AdifError{
            lines.LineAt(std::size_t(root.offset_debug())),
            "its root element is <" + std::string(root.name()) + ">, not <ADX>: is it an ADX log?"};
        return result;
    }

    pugi::xml_node record;
    const RecordFields fields = [&record](std::string_view name) {
        const pugi::xml_node field = Child(record, name);
        return field ? std::string_view(field.child_value()) : std::string_view();
    };
    LogPathCounts& counts = result.counts;
    for (pugi::xml_node records = root.first_child(); records; records = records.next_sibling()) {
        if (records.type() != pugi::node_element ||
            !EqualsIgnoringCase(records.name(), "RECORDS")) {
            continue;
        }
        for (record = records.first_child(); record; record = record.next_sibling()) {
            if (record.type() != pugi::node_element ||
                !EqualsIgnoringCase(record.name(), "RECORD")) {
                continue;
            }
            const RecordPath path = PathOfRecord(fields, options);
            counts.Count(path.outcome);
            if (path.outcome == RecordOutcome::kFilled) {
                const PathFieldData data = PathFieldDataOf(*path.path);
                SetField(record, kDistanceField, data.distance, options.onlyMissing);
                SetField(record, kAzimuthField, data.azimuth, options.onlyMissing);
                continue;
            }
            if (notes) {
                notes(RecordNote{counts.records, lines.LineAt(std::size_t(record.offset_debug())),
                                 path.outcome, path.why, std::string(fields("CALL")),
                                 std::string(fields("QSO_DATE")), std::string(fields("TIME_ON"))});
            }
        }
    }

    // Only the root element is written by the library: what stands before
    // and after it (a byte-order mark, the declaration, comments, the line
    // breaks between them) is the file's own, byte for byte.
    const std::size_t rootBegin = std::size_t(root.offset_debug()) - 1;  // its '<'
    const std::size_t rootEnd = ElementEnd(log, rootBegin, root);
    struct Collect : pugi::xml_writer {
        std::string& out;
        explicit Collect(std::string& text) : out(text) {}
        void write(const void* data, size_t size) override {
            out.append(static_cast<const char*>(data), size);
        }
    } writer(result.text);
    result.text.reserve(log.size() + counts.updated * 64);
    result.text += log.substr(0, rootBegin);
    root.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    result.text += log.substr(rootEnd);
    return result;
}

}  // namespace tolvane
