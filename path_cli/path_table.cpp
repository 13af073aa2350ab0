// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_cli/path_table.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "text/number_text.h"
#include "text/utf8_text.h"

namespace tolvane {

namespace {

// The window's two decimals in text; machine formats get a metre and a
// thousandth of a degree.
constexpr int kTextDecimals = 2;
// Shared by CSV and JSON, so a figure has the same digits in both.
constexpr int kMachineDecimals = 3;

// A nautical mile is 1852 metres exactly.
constexpr double kKilometresPerNauticalMile = 1.852;

// Text output puts this in a number cell without a value: a long path that is missing, and every
// figure of a row with an error.
constexpr std::string_view kNoLongPathText = "-";

// kLpDistance has no unit of its own: it follows the style, which is why one cell serves four
// keys' worth of columns. A new text cell must also be added to IsText and TextOf, a new number to
// AppendNumber.
enum class Cell {
    kFrom,
    kTo,
    kName,
    kBearing,
    kReverse,
    kMiles,
    kKm,
    kNmi,
    kLpBearing,
    kLpDistance,
    kError
};

// The views point at string literals, so columns can be copied freely.
struct Column {
    Cell cell;
    std::string_view key;      // CSV and JSON
    std::string_view heading;  // text
};

// The distance of a path in the unit of a column.
double Distance(const PathResult& path, PathUnits units) {
    // The default takes in kWindow as well as kKilometres, so the window style has its long path
    // in kilometres. For nautical miles, 1852 km gives 1000.
    switch (units) {
        case PathUnits::kMiles:
            return path.miles;
        case PathUnits::kNauticalMiles:
            return path.km / kKilometresPerNauticalMile;
        default:
            return path.km;
    }
}

// The order here is the order of output in all three formats. The name must stay third, because
// FormatText removes it by position.
std::vector<Column> MakeColumns(const TableStyle& style) {
    std::vector<Column> columns = {{Cell::kFrom, "from", "From"},
                                   {Cell::kTo, "to", "To"},
                                   {Cell::kName, "name", "Name"},
                                   {Cell::kBearing, "bearing", "Bearing"},
                                   {Cell::kReverse, "reverse", "Reverse"}};
    switch (style.units) {
        case PathUnits::kWindow:
            columns.push_back({Cell::kMiles, "miles", "Miles"});
            columns.push_back({Cell::kKm, "km", "kM"});
            columns.push_back({Cell::kLpBearing, "lp_bearing", "LP bearing"});
            columns.push_back({Cell::kLpDistance, "lp_km", "LP kM"});
            break;
        case PathUnits::kKilometres:
            columns.push_back({Cell::kKm, "km", "kM"});
            columns.push_back({Cell::kLpBearing, "lp_bearing", "LP bearing"});
            columns.push_back({Cell::kLpDistance, "lp_km", "LP kM"});
            break;
        case PathUnits::kMiles:
            columns.push_back({Cell::kMiles, "miles", "Miles"});
            columns.push_back({Cell::kLpBearing, "lp_bearing", "LP bearing"});
            columns.push_back({Cell::kLpDistance, "lp_miles", "LP miles"});
            break;
        case PathUnits::kNauticalMiles:
            columns.push_back({Cell::kNmi, "nmi", "NM"});
            columns.push_back({Cell::kLpBearing, "lp_bearing", "LP bearing"});
            columns.push_back({Cell::kLpDistance, "lp_nmi", "LP NM"});
            break;
    }
    // Last, so the columns before it are the same with and without errors.
    if (style.errorColumn) {
        columns.push_back({Cell::kError, "error", "Error"});
    }
    return columns;
}

// Made once for each style: the batch writes millions of rows.
const std::vector<Column>& ColumnsOf(const TableStyle& style) {
    static const auto kTables = [] {
        // Four units, each without and with the error column. A fifth unit would need ten tables,
        // and the numbering of PathUnits must stay without gaps from 0.
        std::array<std::vector<Column>, 8> tables;
        for (std::size_t i = 0; i < tables.size(); ++i) {
            // The reverse of the index below: table 5 is PathUnits(2), miles, with the error
            // column, and a lookup of that style gives 2 * 2 + 1 = 5.
            tables[i] = MakeColumns({PathUnits(i / 2), i % 2 == 1});
        }
        return tables;
    }();
    return kTables[std::size_t(style.units) * 2 + (style.errorColumn ? 1 : 0)];
}

// Decides both where a cell's value comes from, TextOf or AppendNumber, and on which side text
// output pads it.
bool IsText(Cell cell) {
    return cell == Cell::kFrom || cell == Cell::kTo || cell == Cell::kName || cell == Cell::kError;
}

// Appends a number cell's text to `out`; false, with nothing appended, when
// it has no value (`zeros`: the window's zeros stand for a row without a
// path).
bool AppendNumber(std::string& out, const TableRow& row, Cell cell, const TableStyle& style,
                  int decimals, bool zeros) {
    const bool longPath = cell == Cell::kLpBearing || cell == Cell::kLpDistance;
    // An error empties every number, even with `zeros`. A missing long path has no value either
    // way, so in text a row without a position can show zeros for the short path and "-" for the
    // long one.
    if (!row.error.empty() || (!row.positioned && !zeros) || (longPath && !row.longPath)) {
        return false;
    }
    // The default PathResult stands in when the row has no path, so an empty optional is never
    // read.
    const PathResult path = (longPath ? row.longPath : row.path).value_or(PathResult{});
    switch (cell) {
        case Cell::kBearing:
        case Cell::kLpBearing:
            AppendBearing(out, path.bearing, decimals);
            break;
        case Cell::kReverse:
            AppendBearing(out, path.reverse, decimals);
            break;
        case Cell::kMiles:
            AppendFixed(out, path.miles, decimals);
            break;
        case Cell::kKm:
            AppendFixed(out, path.km, decimals);
            break;
        case Cell::kNmi:
            AppendFixed(out, Distance(path, PathUnits::kNauticalMiles), decimals);
            break;
        // Only kLpDistance belongs here; callers keep the text cells out with IsText.
        default:
            AppendFixed(out, Distance(path, style.units), decimals);
            break;
    }
    return true;
}

// The same as a text of its own, or nothing.
std::optional<std::string> Number(const TableRow& row, Cell cell, const TableStyle& style,
                                  int decimals, bool zeros) {
    std::string text;
    if (!AppendNumber(text, row, cell, style, decimals, zeros)) {
        return std::nullopt;
    }
    return text;
}

// The reference leads into `row` and lasts no longer than it does. The default is for kError; a
// number cell would wrongly get the error text, so callers ask IsText first.
const std::string& TextOf(const TableRow& row, Cell cell) {
    switch (cell) {
        case Cell::kFrom:
            return row.from;
        case Cell::kTo:
            return row.to;
        case Cell::kName:
            return row.name;
        default:
            return row.error;
    }
}

// Whether a CSV field must be quoted: one pass over it, rather than a
// search for each character, as its places are a few characters long.
bool NeedsCsvQuotes(std::string_view text) {
    for (const char c : text) {
        // The comma matters for places too: 41.714,-72.727 must be quoted to stay one field.
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            return true;
        }
    }
    return false;
}

void AppendCsvField(std::string& out, std::string_view text) {
    if (!NeedsCsvQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        // A quote inside the field is doubled: a"b comes out as "a""b".
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

// A JSON string: quotes, backslashes and control characters escaped; text
// that is not UTF-8 (a name saved in another encoding) as U+FFFD.
void AppendJsonString(std::string& out, std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        // Plain char may be signed, and bytes from 0x80 up would then be negative and pass for
        // control characters.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text.substr(i));
            // Only one byte is skipped, so reading resumes at the very next one; two bad bytes in
            // a row give two replacements.
            if (length == 0) {
                out += "\\ufffd";
                ++i;
            } else {
                out += text.substr(i, length);
                i += length;
            }
            // Both branches have already moved `i`; falling through to the shared step would lose
            // a byte.
            continue;
        } else {
            out += char(c);
        }
        ++i;
    }
    out += '"';
}

// Characters as a terminal shows them: UTF-8 sequences count once.
std::size_t Width(std::string_view text) {
    std::size_t width = 0;
    for (const char c : text) {
        // Bytes of the form 10xxxxxx continue a sequence and add nothing: a two-byte "é" counts 1.
        // A double-width character also counts 1.
        width += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
    }
    return width;
}

std::string FormatText(const std::vector<TableRow>& rows, const TableStyle& style) {
    // A copy, since the name column may be erased and the shared table must stay whole for later
    // calls.
    std::vector<Column> columns = ColumnsOf(style);
    // The name column only when a row has a name.
    if (std::none_of(rows.begin(), rows.end(), [](const TableRow& r) { return !r.name.empty(); })) {
        // Position 2 is the name, after from and to. With no rows at all it goes too.
        columns.erase(columns.begin() + 2);
    }
    std::vector<std::vector<std::string>> lines;
    lines.reserve(rows.size() + 1);
    std::vector<std::string> headings;
    for (const Column& column : columns) {
        headings.emplace_back(column.heading);
    }
    // The headings are the first line, so they count towards the widths like any row.
    lines.push_back(headings);
    for (const TableRow& row : rows) {
        std::vector<std::string> line;
        for (const Column& column : columns) {
            line.push_back(IsText(column.cell)
                               ? TextOf(row, column.cell)
                               : Number(row, column.cell, style, kTextDecimals, true)
                                     .value_or(std::string(kNoLongPathText)));
        }
        lines.push_back(std::move(line));
    }
    std::vector<std::size_t> widths(columns.size(), 0);
    for (const auto& line : lines) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            widths[c] = std::max(widths[c], Width(line[c]));
        }
    }
    // Places and names are aligned left, numbers right, two spaces apart.
    std::string out;
    for (const auto& line : lines) {
        std::string text;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Can't go below zero: the width is the largest of all lines, this one included.
            const std::string padding(widths[c] - Width(line[c]), ' ');
            if (c > 0) {
                text += "  ";
            }
            text += IsText(columns[c].cell) ? line[c] + padding : padding + line[c];
        }
        // Drops the padding of a left-aligned last column. In a line of spaces only, nothing is
        // found, and npos + 1 wraps to 0, which empties the line.
        text.erase(text.find_last_not_of(' ') + 1);
        out += text;
        out += '\n';
    }
    return out;
}

std::string FormatJson(const std::vector<TableRow>& rows, const TableStyle& style) {
    const std::vector<Column>& columns = ColumnsOf(style);
    std::string out = "[";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The comma goes before each object but the first, so none is left after the last.
        out += r == 0 ? "\n  {" : ",\n  {";
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0) {
                out += ", ";
            }
            AppendJsonString(out, columns[c].key);
            out += ": ";
            if (IsText(columns[c].cell)) {
                const std::string& text = TextOf(rows[r], columns[c].cell);
                // Only a missing name becomes null; an empty error stays an empty string, so a
                // reader can compare it without a null test.
                if (text.empty() && columns[c].cell == Cell::kName) {
                    out += "null";
                } else {
                    AppendJsonString(out, text);
                }
            } else {
                // No zeros here: a row without a path gives null, which can't be mistaken for a
                // distance of 0.
                out += Number(rows[r], columns[c].cell, style, kMachineDecimals, false)
                           .value_or("null");
            }
        }
        out += '}';
    }
    // No rows give "[]" on one line, still a valid document.
    out += rows.empty() ? "]\n" : "\n]\n";
    return out;
}

}  // namespace

void AppendCsvHeader(std::string& out, const TableStyle& style) {
    const std::vector<Column>& columns = ColumnsOf(style);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) {
            out += ',';
        }
        // The keys hold no comma or quote, so they go out unquoted.
        out += columns[c].key;
    }
    out += '\n';
}

// Adds to `out` without clearing it, so a caller can gather many rows in one buffer.
void AppendCsvRow(std::string& out, const TableRow& row, const TableStyle& style) {
    const std::vector<Column>& columns = ColumnsOf(style);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) {
            out += ',';
        }
        if (IsText(columns[c].cell)) {
            AppendCsvField(out, TextOf(row, columns[c].cell));
        } else {
            // Written straight into the line: the batch writes millions.
            AppendNumber(out, row, columns[c].cell, style, kMachineDecimals, false);
        }
    }
    // A number without a value has added nothing, but its comma is there, so every row keeps the
    // header's number of fields.
    out += '\n';
}

std::string FormatTable(const std::vector<TableRow>& rows, PathFormat format,
                        const TableStyle& style) {
    switch (format) {
        case PathFormat::kText:
            return FormatText(rows, style);
        case PathFormat::kCsv:
            // CSV carries on below the switch, using the same two functions that are open to
            // callers writing row by row. With no rows the header is still written.
            break;
        case PathFormat::kJson:
            return FormatJson(rows, style);
    }
    std::string out;
    AppendCsvHeader(out, style);
    for (const TableRow& row : rows) {
        AppendCsvRow(out, row, style);
    }
    return out;
}

}  // namespace tolvane
