// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_cli/path_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "text/number_text.h"

namespace tolvane {

namespace {

// The window's two decimals in text; machine formats get a metre and a
// thousandth of a degree.
constexpr int kTextDecimals = 2;
constexpr int kMachineDecimals = 3;

constexpr std::size_t kColumns = 8;
constexpr std::array<std::string_view, kColumns> kKeys = {"from",  "to", "bearing",    "reverse",
                                                          "miles", "km", "lp_bearing", "lp_km"};
// The window's own headings, and the long path's beside them.
constexpr std::array<std::string_view, kColumns> kHeadings = {
    "From", "To", "Bearing", "Reverse", "Miles", "kM", "LP bearing", "LP kM"};
constexpr std::string_view kNoLongPathText = "-";

// The six numbers of a row: the window's zeros when there is no path; the
// long path's two are absent when there is none.
struct RowNumbers {
    std::array<double, 4> path;
    std::optional<std::array<double, 2>> longPath;
};

RowNumbers NumbersOf(const TableRow& row) {
    const PathResult path = row.path.value_or(PathResult{});
    RowNumbers numbers{{path.bearing, path.reverse, path.miles, path.km}, std::nullopt};
    if (row.longPath) {
        numbers.longPath = std::array<double, 2>{row.longPath->bearing, row.longPath->km};
    }
    return numbers;
}

std::string Fixed(double value, int decimals) {
    std::string text;
    AppendFixed(text, value, decimals);
    return text;
}

// Each text cell of a row, in column order.
std::array<std::string, kColumns> Cells(const TableRow& row, int decimals,
                                        std::string_view noLongPath) {
    const RowNumbers numbers = NumbersOf(row);
    std::array<std::string, kColumns> cells;
    cells[0] = row.from;
    cells[1] = row.to;
    for (std::size_t i = 0; i < 4; ++i) {
        cells[2 + i] = Fixed(numbers.path[i], decimals);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        cells[6 + i] =
            numbers.longPath ? Fixed((*numbers.longPath)[i], decimals) : std::string(noLongPath);
    }
    return cells;
}

void AppendCsvField(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

// The length of the UTF-8 sequence that starts `text`, or 0 when it does not
// start with a whole, well-formed one.
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint32_t least = 0;
    std::uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) {
            return 0;
        }
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code >= least && code <= 0x10FFFF && !surrogate ? length : 0;
}

// A JSON string: quotes, backslashes and control characters escaped; text
// that is not UTF-8 (a grid saved in another encoding) as U+FFFD.
void AppendJsonString(std::string& out, std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else if (c >= 0x80) {
            const std::size_t length = Utf8Length(text.substr(i));
            if (length == 0) {
                out += "\\ufffd";
                ++i;
            } else {
                out += text.substr(i, length);
                i += length;
            }
            continue;
        } else {
            out += char(c);
        }
        ++i;
    }
    out += '"';
}

std::string FormatText(const std::vector<TableRow>& rows) {
    std::vector<std::array<std::string, kColumns>> lines;
    lines.reserve(rows.size() + 1);
    std::array<std::string, kColumns> headings;
    std::copy(kHeadings.begin(), kHeadings.end(), headings.begin());
    lines.push_back(headings);
    for (const TableRow& row : rows) {
        lines.push_back(Cells(row, kTextDecimals, kNoLongPathText));
    }
    std::array<std::size_t, kColumns> widths{};
    for (const auto& line : lines) {
        for (std::size_t c = 0; c < kColumns; ++c) {
            widths[c] = std::max(widths[c], line[c].size());
        }
    }
    // Places are aligned left, numbers right, two spaces apart.
    std::string out;
    for (const auto& line : lines) {
        std::string text;
        for (std::size_t c = 0; c < kColumns; ++c) {
            const std::string padding(widths[c] - line[c].size(), ' ');
            if (c > 0) {
                text += "  ";
            }
            text += c < 2 ? line[c] + padding : padding + line[c];
        }
        text.erase(text.find_last_not_of(' ') + 1);
        out += text;
        out += '\n';
    }
    return out;
}

std::string FormatJson(const std::vector<TableRow>& rows) {
    std::string out = "[";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::array<std::string, kColumns> cells = Cells(rows[r], kMachineDecimals, "null");
        out += r == 0 ? "\n  {" : ",\n  {";
        for (std::size_t c = 0; c < kColumns; ++c) {
            if (c > 0) {
                out += ", ";
            }
            AppendJsonString(out, kKeys[c]);
            out += ": ";
            if (c < 2) {
                AppendJsonString(out, cells[c]);
            } else {
                out += cells[c];
            }
        }
        out += '}';
    }
    out += rows.empty() ? "]\n" : "\n]\n";
    return out;
}

}  // namespace

void AppendCsvHeader(std::string& out) {
    for (std::size_t c = 0; c < kColumns; ++c) {
        if (c > 0) {
            out += ',';
        }
        out += kKeys[c];
    }
    out += '\n';
}

void AppendCsvRow(std::string& out, const TableRow& row) {
    AppendCsvField(out, row.from);
    out += ',';
    AppendCsvField(out, row.to);
    const RowNumbers numbers = NumbersOf(row);
    for (const double value : numbers.path) {
        out += ',';
        AppendFixed(out, value, kMachineDecimals);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        out += ',';
        if (numbers.longPath) {
            AppendFixed(out, (*numbers.longPath)[i], kMachineDecimals);
        }
    }
    out += '\n';
}

std::string FormatTable(const std::vector<TableRow>& rows, PathFormat format) {
    switch (format) {
        case PathFormat::kText:
            return FormatText(rows);
        case PathFormat::kCsv:
            break;
        case PathFormat::kJson:
            return FormatJson(rows);
    }
    std::string out;
    AppendCsvHeader(out);
    for (const TableRow& row : rows) {
        AppendCsvRow(out, row);
    }
    return out;
}

}  // namespace tolvane
