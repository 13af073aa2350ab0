// SPDX-License-Identifier: GPL-3.0-or-later
#include "locations/location_text.h"

#include <algorithm>

#include "geodesy/grid_square.h"
#include "locations/location_line.h"
#include "text/ascii_text.h"
#include "text/number_text.h"
#include "text/text_file.h"

namespace tolvane {

namespace {

// The first line is read this far, as the predecessors read it.
constexpr std::size_t kFirstLineLimit = 31;
constexpr std::string_view kCurSelTag = "CurSel:";
// The index is read from the ninth character on: the eighth, normally the
// space after the colon, is skipped whatever it is.
constexpr std::size_t kCurSelIndexStart = 8;
constexpr std::string_view kOlderFormName = "Current";
// A location has five fields, so four commas; a fifth means a field too many.
constexpr std::size_t kLocationCommas = 4;

// Takes the next line, without its line end, off the front of `rest`.
std::string_view TakeLine(std::string_view& rest) {
    const std::size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view{} : rest.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

std::size_t CountLines(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto ends = std::size_t(std::count(text.begin(), text.end(), '\n'));
    return text.back() == '\n' ? ends : ends + 1;
}

LocationText ReadCurrentForm(std::string_view head, std::string_view rest) {
    LocationText result;
    if (CountLines(rest) > kMaxLocationLines) {
        result.form = LocationTextForm::kRefused;
        result.tooManyLines = true;
        return result;
    }
    result.form = LocationTextForm::kCurrent;
    result.curSel = ReadInteger(head.size() > kCurSelIndexStart ? head.substr(kCurSelIndexStart)
                                                                : std::string_view{});
    for (std::size_t number = 2; !rest.empty(); ++number) {
        const std::string_view line = TakeLine(rest);
        if (std::size_t(std::count(line.begin(), line.end(), ',')) > kLocationCommas) {
            result.overfullLines.push_back(number);
        }
        result.locations.Append(ParseLocationLine(line));
    }
    return result;
}

// The text begins a decimal number: an optional sign, then digits, or a
// point and digits ("41.714", "-.5", "7").
bool StartsADecimalNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
    }
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

// The older form is two numbers on the first line and nothing else in the
// file. Only that is converted: the conversion rewrites the file, and a file
// that merely does not begin with "CurSel:" (a comment, "curSel: 0", another
// encoding) must never be rewritten as one position.
LocationText ReadOlderForm(std::string_view firstLine, std::string_view rest) {
    LocationText result;
    result.form = LocationTextForm::kRefused;
    // The predecessors read only the first 31 characters of the line; what
    // stands beyond them must be white space too.
    const std::string_view head = TrimCSpace(firstLine.substr(0, kFirstLineLimit));
    const std::string_view beyond =
        firstLine.size() > kFirstLineLimit ? firstLine.substr(kFirstLineLimit) : std::string_view{};
    // A space must separate the two numbers (a tab alone does not), with any
    // other white space beside it: "41.714<TAB> 72.727" is two numbers.
    const std::size_t space = head.find(' ');
    const std::string_view longitudeText =
        space == std::string_view::npos ? std::string_view{} : TrimCSpace(head.substr(space));
    const std::string_view latitudeText = TrimCSpace(head.substr(0, space));
    const bool twoNumbers = StartsADecimalNumber(latitudeText) &&
                            StartsADecimalNumber(longitudeText) &&
                            std::none_of(latitudeText.begin(), latitudeText.end(), IsCSpace) &&
                            std::none_of(longitudeText.begin(), longitudeText.end(), IsCSpace);
    if (!twoNumbers || !TrimCSpace(beyond).empty() || !TrimCSpace(rest).empty()) {
        return result;
    }
    CLocation location;
    location.m_strName = std::string(kOlderFormName);
    location.m_dLatitude = ReadDecimal(head);  // stops at the space
    location.m_dLongitude = ReadDecimal(longitudeText);
    location.m_strGrid = LatLonToGrid(location.m_dLatitude, location.m_dLongitude);
    result.form = LocationTextForm::kOlder;
    result.curSel = 0;
    result.locations.Append(location);
    return result;
}

}  // namespace

LocationText ParseLocationText(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    std::string_view rest = SkipUtf8ByteOrderMark(bytes);
    const std::string_view firstLine = TakeLine(rest);
    const std::string_view head = TrimCSpaceFront(firstLine.substr(0, kFirstLineLimit));
    if (head.starts_with(kCurSelTag)) {
        return ReadCurrentForm(head, rest);
    }
    return ReadOlderForm(firstLine, rest);
}

std::string FormatLocationText(const CMyPosList& locations, int curSel) {
    std::string text;
    text.reserve(16 + locations.size() * 40);
    text += "CurSel: ";
    AppendInteger(text, curSel);
    text += kLineEnd;
    for (std::size_t i = 0; i < locations.size(); ++i) {
        AppendLocationLine(text, locations.at(i));
        text += kLineEnd;
    }
    return text;
}

}  // namespace tolvane
