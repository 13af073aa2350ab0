// SPDX-License-Identifier: GPL-3.0-or-later
#include "registry/registry_hive.h"

#include <algorithm>
#include <cstdio>

#include "registry/registry.h"
#include "text/ascii_text.h"
#include "text/fnv_hash.h"
#include "text/message_quote.h"
#include "text/text_file.h"
#include "text/utf8_text.h"

namespace tolvane {

namespace {

constexpr std::string_view kHeader = "REGEDIT4";
// The header of the form Windows' registry editor exports by default.
constexpr std::string_view kUnicodeHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
// How much of a line the reason for refusing a file quotes.
constexpr std::size_t kQuotedLineLength = 40;
// regedit breaks hex lists before this column.
constexpr std::size_t kHexLineWidth = 77;

uint64_t FoldOne(uint64_t hash, char c) {
    return FnvStep(hash, LowerAscii(c));
}

// The hash of the name folded to lower case: equal names, letter case
// aside, hash alike.
uint64_t FoldedHash(std::string_view name) {
    uint64_t hash = kFnvOffsetBasis;
    for (const char c : name) {
        hash = FoldOne(hash, c);
    }
    return hash;
}

// True when `path` is `ancestor` itself or lies beneath it.
bool IsAtOrBelow(std::string_view path, std::string_view ancestor) {
    if (path.size() < ancestor.size() ||
        !EqualsIgnoringCase(path.substr(0, ancestor.size()), ancestor)) {
        return false;
    }
    return path.size() == ancestor.size() || path[ancestor.size()] == '\\';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Hands out the file's lines, with a line that ends in the backslash that
// continues a hex list joined to the lines that follow; comment lines are
// never continued. Lines are views into the text unless they had to be joined.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_rest(text) {}

    // The number, from 1, of the file line where the last line handed out began.
    std::size_t LineNumber() const { return m_lineNumber; }

    bool Next(std::string_view& line) {
        if (m_rest.empty()) {
            return false;
        }
        m_lineNumber = m_nextLineNumber;
        line = NextPhysical();
        if (!Continues(line)) {
            return true;
        }
        m_joined.assign(line.substr(0, line.size() - 1));
        while (!m_rest.empty()) {
            const std::string_view more = NextPhysical();
            const bool continues = Continues(more);
            m_joined.append(continues ? more.substr(0, more.size() - 1) : more);
            if (!continues) {
                break;
            }
        }
        line = m_joined;
        return true;
    }

private:
    std::string_view NextPhysical() {
        ++m_nextLineNumber;
        const std::size_t end = m_rest.find('\n');
        const std::string_view line = m_rest.substr(0, end);
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        return Trim(line);
    }

    static bool Continues(std::string_view line) {
        return !line.empty() && line.front() != ';' && line.back() == '\\';
    }

    std::string_view m_rest;
    std::string m_joined;
    std::size_t m_lineNumber = 0;
    std::size_t m_nextLineNumber = 1;
};

// UTF-16LE bytes as UTF-8; nothing when they are not UTF-16 (an odd number of
// bytes, a surrogate without its pair), and then `badAt` holds the offset of
// the first byte that is not.
std::optional<std::string> Utf16LeToUtf8(std::string_view bytes, std::size_t* badAt = nullptr) {
    std::string out;
    out.reserve(bytes.size() / 2 + bytes.size() / 8);
    const auto unitAt = [&](std::size_t i) {
        return uint32_t(static_cast<unsigned char>(bytes[i])) |
               uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const auto fail = [&] {
            if (badAt != nullptr) {
                *badAt = i;
            }
            return std::nullopt;
        };
        if (i + 1 >= bytes.size()) {
            return fail();
        }
        uint32_t unit = unitAt(i);
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return fail();
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 3 >= bytes.size()) {
                return fail();
            }
            const uint32_t low = unitAt(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) {
                return fail();
            }
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        AppendUtf8(out, unit);
    }
    return out;
}

// A line quoted in a reason.
std::string Quote(std::string_view line) {
    return QuoteForMessage(line, kQuotedLineLength);
}

// The text to parse, decoded from the file's bytes: UTF-8 (with or without a
// byte-order mark; REGEDIT4's bytes are taken as they are) or UTF-16LE with
// its byte-order mark. Nothing, and the reason, for any other encoding.
std::optional<std::string_view> DecodeHiveText(std::string_view bytes, std::string& decoded,
                                               std::string& problem) {
    if (bytes.starts_with(kUtf16LeBom)) {
        std::size_t badAt = 0;
        auto text = Utf16LeToUtf8(bytes.substr(kUtf16LeBom.size()), &badAt);
        if (!text) {
            problem = "it begins as UTF-16 text but is not UTF-16 at byte " +
                      std::to_string(badAt + kUtf16LeBom.size());
            return std::nullopt;
        }
        decoded = std::move(*text);
        return std::string_view(decoded);
    }
    if (bytes.starts_with(kUtf16BeBom)) {
        problem =
            "it is UTF-16 text in big-endian byte order; the registry editor writes "
            "little-endian, which Tolvane reads";
        return std::nullopt;
    }
    bytes = SkipUtf8ByteOrderMark(bytes);
    // Text of the registry's format has no NUL; UTF-16 without its mark has
    // one in every other byte of its first line.
    if (bytes.substr(0, bytes.find('\n')).find('\0') != std::string_view::npos) {
        problem =
            "it holds NUL bytes, as UTF-16 text without a byte-order mark does; save it as "
            "UTF-8, or as UTF-16 with the mark (as the registry editor exports it)";
        return std::nullopt;
    }
    return bytes;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = LowerAscii(c);
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// 1 to `maxDigits` hexadecimal digits and nothing else.
std::optional<uint32_t> ParseHexNumber(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) {
        return std::nullopt;
    }
    uint32_t number = 0;
    for (const char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        number = number * 16 + uint32_t(digit);
    }
    return number;
}

// "01,ab, ff" -> bytes; an empty list is no bytes, a trailing comma is allowed.
std::optional<std::string> ParseHexBytes(std::string_view text) {
    std::string bytes;
    text = Trim(text);
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const auto byte = ParseHexNumber(Trim(text.substr(0, comma)), 2);
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(char(*byte));
        if (comma == std::string_view::npos) {
            break;
        }
        text = Trim(text.substr(comma + 1));
    }
    return bytes;
}

// A quoted string at the start of `text`; `text` is left after the closing
// quote. Only \\ and \" are escapes; any other backslash stands for itself,
// which is how a hand-written "C:\temp" reads.
std::optional<std::string> ParseQuoted(std::string_view& text) {
    if (text.empty() || text.front() != '"') {
        return std::nullopt;
    }
    std::string result;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            text.remove_prefix(i + 1);
            return result;
        }
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) {
            ++i;
        }
        result.push_back(text[i]);
    }
    return std::nullopt;
}

struct ParsedData {
    bool remove = false;
    uint32_t type = 0;
    std::string data;
};

// The form being read: which header the file began with.
enum class HiveForm { kRegedit4, kVersion5 };

// Types whose data are text: the version 5 form writes them in hex as
// UTF-16LE, where REGEDIT4 writes the 8-bit text.
bool IsTextType(uint32_t type) {
    constexpr uint32_t kMultiSz = 7;
    return type == REG_SZ || type == REG_EXPAND_SZ || type == kMultiSz;
}

std::optional<ParsedData> ParseData(std::string_view text, HiveForm form) {
    ParsedData parsed;
    if (text == "-") {
        parsed.remove = true;
        return parsed;
    }
    if (!text.empty() && text.front() == '"') {
        auto quoted = ParseQuoted(text);
        if (!quoted || !Trim(text).empty()) {
            return std::nullopt;
        }
        parsed.type = REG_SZ;
        parsed.data = std::move(*quoted);
        parsed.data.push_back('\0');
        return parsed;
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string kind = LowerAscii(Trim(text.substr(0, colon)));
    const std::string_view rest = text.substr(colon + 1);
    if (kind == "dword") {
        const auto number = ParseHexNumber(Trim(rest), 8);
        if (!number) {
            return std::nullopt;
        }
        parsed.type = REG_DWORD;
        for (int shift = 0; shift < 32; shift += 8) {
            parsed.data.push_back(char((*number >> shift) & 0xFF));
        }
        return parsed;
    }
    if (kind == "hex") {
        parsed.type = REG_BINARY;
    } else if (kind.size() > 5 && kind.starts_with("hex(") && kind.back() == ')') {
        const auto type = ParseHexNumber(std::string_view(kind).substr(4, kind.size() - 5), 8);
        if (!type) {
            return std::nullopt;
        }
        parsed.type = *type;
    } else {
        return std::nullopt;
    }
    auto bytes = ParseHexBytes(rest);
    if (!bytes) {
        return std::nullopt;
    }
    parsed.data = std::move(*bytes);
    if (form == HiveForm::kVersion5 && IsTextType(parsed.type)) {
        // Data that are not UTF-16 stay the bytes they are.
        if (auto text8 = Utf16LeToUtf8(parsed.data)) {
            parsed.data = std::move(*text8);
        }
    }
    return parsed;
}

// A name given more than once in a key keeps the place of its first line and
// the data of its last, as an import into the registry leaves it. Values are
// appended while parsing and merged once at the end: sorting (hash, line)
// pairs keeps a long key cheap to parse.
void MergeRepeatedNames(HiveKey& key) {
    const std::size_t count = key.values.size();
    if (count < 2) {
        return;  // most keys: nothing to merge, and nothing to allocate
    }
    std::vector<std::pair<uint64_t, std::size_t>> order(count);
    for (std::size_t i = 0; i < count; ++i) {
        order[i] = {FoldedHash(key.values[i].name), i};
    }
    std::sort(order.begin(), order.end());
    std::vector<bool> repeated(count, false);
    bool any = false;
    for (std::size_t run = 0; run < count;) {
        std::size_t end = run + 1;
        while (end < count && order[end].first == order[run].first) {
            ++end;
        }
        // Within a run of equal hashes (almost always one name), line order.
        for (std::size_t a = run; a < end; ++a) {
            HiveValue& first = key.values[order[a].second];
            if (repeated[order[a].second]) {
                continue;
            }
            for (std::size_t b = a + 1; b < end; ++b) {
                HiveValue& later = key.values[order[b].second];
                if (!repeated[order[b].second] && EqualsIgnoringCase(first.name, later.name)) {
                    first.type = later.type;
                    first.data = later.data;
                    repeated[order[b].second] = true;
                    any = true;
                }
            }
        }
        run = end;
    }
    if (any) {
        std::size_t index = 0;
        std::erase_if(key.values, [&](const HiveValue&) { return repeated[index++]; });
    }
}

// Parses one file's lines into `hive`.
class HiveParser {
public:
    HiveParser(Hive& hive, HiveForm form) : m_hive(hive), m_form(form) {}

    // False when the line is not of the format; `problem` then says why.
    bool ParseLine(std::string_view line, std::string& problem) {
        if (line.front() == ';') {
            return true;
        }
        if (line.front() == '[') {
            if (!ParseKeyLine(line)) {
                problem = "is not a key";
                return false;
            }
            return true;
        }
        if (line.front() == '"' || line.front() == '@') {
            if (!ParseValueLine(line)) {
                problem = m_keyLinesSeen ? "is not a value" : "is a value before any key";
                return false;
            }
            return true;
        }
        problem = "is not a key, a value or a comment";
        return false;
    }

    void Finish() {
        for (std::size_t i = 0; i < m_hive.Keys().size(); ++i) {
            MergeRepeatedNames(m_hive.KeyAt(i));
        }
    }

private:
    bool ParseKeyLine(std::string_view line) {
        if (line.back() != ']') {
            return false;
        }
        std::string_view path = line.substr(1, line.size() - 2);
        const bool remove = !path.empty() && path.front() == '-';
        if (remove) {
            path.remove_prefix(1);
        }
        if (!IsStorableKeyPath(path)) {
            return false;
        }
        m_keyLinesSeen = true;
        m_key = nullptr;
        if (remove) {
            // Values listed under a deletion are ignored, as regedit does.
            m_hive.RemoveKey(path);
            return true;
        }
        m_key = &m_hive.CreateKey(path);
        return true;
    }

    bool ParseValueLine(std::string_view line) {
        std::string name;
        if (line.front() == '@') {
            line.remove_prefix(1);
        } else {
            auto quoted = ParseQuoted(line);
            if (!quoted) {
                return false;
            }
            name = std::move(*quoted);
        }
        line = Trim(line);
        if (line.empty() || line.front() != '=') {
            return false;
        }
        auto parsed = ParseData(Trim(line.substr(1)), m_form);
        if (!parsed || !m_keyLinesSeen) {
            return false;  // malformed, or a value before any key
        }
        if (m_key == nullptr) {
            return true;
        }
        if (parsed->remove) {
            Hive::RemoveValue(*m_key, name);
        } else {
            m_key->values.push_back({std::move(name), parsed->type, std::move(parsed->data)});
        }
        return true;
    }

    Hive& m_hive;
    HiveForm m_form;
    HiveKey* m_key = nullptr;  // null under a deletion
    bool m_keyLinesSeen = false;
};

void AppendEscaped(std::string& out, std::string_view text) {
    out.push_back('"');
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            out.push_back('\\');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

// A string value the quoted form carries exactly: one terminating NUL, no
// other NUL, no line break.
bool IsQuotable(const HiveValue& value) {
    if (value.type != REG_SZ || value.data.empty() || value.data.back() != '\0') {
        return false;
    }
    const std::string_view text(value.data.data(), value.data.size() - 1);
    return text.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

void AppendValue(std::string& out, const HiveValue& value) {
    const std::size_t lineStart = out.size();
    if (value.name.empty()) {
        out.push_back('@');
    } else {
        AppendEscaped(out, value.name);
    }
    out.push_back('=');
    if (IsQuotable(value)) {
        AppendEscaped(out, std::string_view(value.data.data(), value.data.size() - 1));
        return;
    }
    char buffer[32];
    if (value.type == REG_DWORD && value.data.size() == 4) {
        uint32_t number = 0;
        for (int i = 3; i >= 0; --i) {
            number = number << 8 | static_cast<unsigned char>(value.data[std::size_t(i)]);
        }
        std::snprintf(buffer, sizeof buffer, "dword:%08x", unsigned(number));
        out += buffer;
        return;
    }
    if (value.type == REG_BINARY) {
        out += "hex:";
    } else {
        std::snprintf(buffer, sizeof buffer, "hex(%x):", unsigned(value.type));
        out += buffer;
    }
    std::size_t column = out.size() - lineStart;
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%02x",
                      unsigned(static_cast<unsigned char>(value.data[i])));
        out += buffer;
        column += 2;
        if (i + 1 < value.data.size()) {
            out.push_back(',');
            ++column;
            if (column >= kHexLineWidth - 3) {
                out += "\\";
                out += kLineEnd;
                out += "  ";
                column = 2;
            }
        }
    }
}

}  // namespace

bool IsStorableValueName(std::string_view name) {
    return name.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

bool IsStorableKeyPath(std::string_view path) {
    if (path.empty() || !IsStorableValueName(path)) {
        return false;
    }
    return path.front() != '\\' && path.back() != '\\' && path.find("\\\\") == std::string::npos;
}

void detail::HashIndex::Clear() {
    m_slots.clear();
    m_count = 0;
}

void detail::HashIndex::Reserve(std::size_t count) {
    std::size_t slots = 64;
    while (slots < 2 * count) {
        slots *= 2;
    }
    if (slots > m_slots.size()) {
        Grow(slots);
    }
}

void detail::HashIndex::Grow(std::size_t slots) {
    std::vector<std::pair<uint64_t, std::size_t>> old(slots, {0, kEmpty});
    old.swap(m_slots);
    m_count = 0;
    for (const auto& [hash, position] : old) {
        if (position != kEmpty) {
            Insert(hash, position);
        }
    }
}

void detail::HashIndex::Insert(uint64_t hash, std::size_t position) {
    if (2 * (m_count + 1) > m_slots.size()) {
        Grow(m_slots.empty() ? 64 : 2 * m_slots.size());
    }
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = std::size_t(hash) & mask;
    while (m_slots[slot].second != kEmpty) {
        slot = (slot + 1) & mask;
    }
    m_slots[slot] = {hash, position};
    ++m_count;
}

void Hive::Index(std::size_t position) {
    const std::string& path = m_keys[position].path;
    m_found.Insert(FoldedHash(path), position);
    // Every key above this one exists from now on. The prefixes' hashes come
    // out of one pass over the path; from the nearest ancestor up, the first
    // one known means every one above it is known too.
    constexpr std::size_t kDepthKept = 32;
    std::pair<uint64_t, std::size_t> ancestors[kDepthKept];
    std::size_t depth = 0;
    uint64_t hash = kFnvOffsetBasis;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '\\') {
            if (depth == kDepthKept) {
                std::copy(ancestors + 1, ancestors + kDepthKept, ancestors);  // keep the nearest
                --depth;
            }
            ancestors[depth++] = {hash, i};
        }
        hash = FoldOne(hash, path[i]);
    }
    while (depth > 0) {
        const auto [ancestorHash, length] = ancestors[--depth];
        if (Below(ancestorHash, std::string_view(path).substr(0, length))) {
            break;
        }
        m_below.Insert(ancestorHash, position);
    }
}

void Hive::Reserve(std::size_t keys) {
    m_keys.reserve(keys);
    m_found.Reserve(keys);
}

bool Hive::Below(uint64_t ancestorHash, std::string_view ancestor) const {
    return m_below
        .Find(ancestorHash,
              [&](std::size_t position) { return IsAtOrBelow(m_keys[position].path, ancestor); })
        .has_value();
}

bool Hive::KeyExists(std::string_view path) const {
    if (path.find('\\') == std::string_view::npos) {
        return true;
    }
    return FindKey(path) != nullptr || Below(FoldedHash(path), path);
}

const HiveKey* Hive::FindKey(std::string_view path) const {
    const auto found = m_found.Find(FoldedHash(path), [&](std::size_t position) {
        return EqualsIgnoringCase(m_keys[position].path, path);
    });
    return found ? &m_keys[*found] : nullptr;
}

HiveKey& Hive::CreateKey(std::string_view path) {
    if (const HiveKey* found = FindKey(path)) {
        return m_keys[std::size_t(found - m_keys.data())];
    }
    m_keys.push_back({std::string(path), {}});
    Index(m_keys.size() - 1);
    return m_keys.back();
}

void Hive::RemoveKey(std::string_view path) {
    if (!KeyExists(path)) {
        return;
    }
    // Rare (a "[-key]" line): the index is simply made again.
    std::erase_if(m_keys, [&](const HiveKey& key) { return IsAtOrBelow(key.path, path); });
    m_found.Clear();
    m_below.Clear();
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        Index(i);
    }
}

const HiveValue* Hive::FindValue(const HiveKey& key, std::string_view name) {
    const auto found = std::find_if(key.values.begin(), key.values.end(), [&](const HiveValue& v) {
        return EqualsIgnoringCase(v.name, name);
    });
    return found == key.values.end() ? nullptr : &*found;
}

bool Hive::SetValue(HiveKey& key, std::string_view name, uint32_t type, std::string data) {
    const auto found = std::find_if(key.values.begin(), key.values.end(), [&](const HiveValue& v) {
        return EqualsIgnoringCase(v.name, name);
    });
    if (found != key.values.end()) {
        HiveValue& value = *found;
        if (value.type == type && value.data == data) {
            return false;
        }
        value.type = type;
        value.data = std::move(data);
        return true;
    }
    key.values.push_back({std::string(name), type, std::move(data)});
    return true;
}

void Hive::RemoveValue(HiveKey& key, std::string_view name) {
    std::erase_if(key.values, [&](const HiveValue& v) { return EqualsIgnoringCase(v.name, name); });
}

std::optional<Hive> ParseHive(std::string_view bytes, std::string* problem) {
    std::string reason;
    std::string decoded;
    const auto refuse = [&] {
        if (problem != nullptr) {
            *problem = std::move(reason);
        }
        return std::nullopt;
    };
    const std::optional<std::string_view> decodedText = DecodeHiveText(bytes, decoded, reason);
    if (!decodedText) {
        return refuse();
    }
    const std::string_view text = *decodedText;
    Hive hive;
    // Every key line starts with '[' after a line end: counting them first
    // saves the index from growing many times over in a large hive.
    hive.Reserve(std::size_t(std::count(text.begin(), text.end(), '[')));
    std::optional<HiveParser> parser;
    LineReader reader(text);
    std::string_view line;
    while (reader.Next(line)) {
        if (line.empty()) {
            continue;
        }
        if (!parser) {
            if (line != kHeader && line != kUnicodeHeader) {
                reason = "its first line is " + Quote(line) + ", not \"" + std::string(kHeader) +
                         "\" or \"" + std::string(kUnicodeHeader) + "\"";
                return refuse();
            }
            parser.emplace(hive, line == kHeader ? HiveForm::kRegedit4 : HiveForm::kVersion5);
            continue;
        }
        std::string what;
        if (!parser->ParseLine(line, what)) {
            reason =
                "line " + std::to_string(reader.LineNumber()) + " " + what + ": " + Quote(line);
            return refuse();
        }
    }
    if (parser) {
        parser->Finish();
    }
    return hive;
}

std::string FormatHive(const Hive& hive) {
    std::size_t estimate = 64;
    for (const HiveKey& key : hive.Keys()) {
        estimate += key.path.size() + 8;
        for (const HiveValue& value : key.values) {
            estimate += value.name.size() + 3 * value.data.size() + 24;
        }
    }
    std::string out;
    out.reserve(estimate);
    out += kHeader;
    out += kLineEnd;
    for (const HiveKey& key : hive.Keys()) {
        out += kLineEnd;
        out += '[';
        out += key.path;
        out += ']';
        out += kLineEnd;
        for (const HiveValue& value : key.values) {
            AppendValue(out, value);
            out += kLineEnd;
        }
    }
    out += kLineEnd;
    return out;
}

}  // namespace tolvane
