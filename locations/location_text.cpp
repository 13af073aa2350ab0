#include "locations/location_text.h"

#include <algorithm>

#include "geodesy/grid_square.h"
#include "locations/location_line.h"
#include "locations/number_text.h"

namespace {

constexpr std::string_view kCurSelTag = "CurSel:";
// The index is read from the ninth character on: the eighth, normally the
// space after the colon, is skipped whatever it is.
constexpr std::size_t kCurSelIndexStart = 8;
constexpr std::string_view kOlderFormName = "Current";
constexpr std::string_view kLineEnd = "\r\n";

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view TrimFront(std::string_view text) {
    while (!text.empty() && IsCSpace(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view TrimBoth(std::string_view text) {
    text = TrimFront(text);
    while (!text.empty() && IsCSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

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
        result.form = LocationTextForm::Refused;
        return result;
    }
    result.form = LocationTextForm::Current;
    result.curSel = ReadInteger(head.size() > kCurSelIndexStart ? head.substr(kCurSelIndexStart)
                                                                : std::string_view{});
    while (!rest.empty()) {
        result.locations.Append(ParseLocationLine(TakeLine(rest)));
    }
    return result;
}

LocationText ReadOlderForm(std::string_view head) {
    LocationText result;
    // Only a real space separates the two numbers; a tab does not.
    const std::size_t space = head.find(' ');
    const std::string_view longitudeText =
        space == std::string_view::npos ? std::string_view{} : TrimBoth(head.substr(space));
    if (longitudeText.empty()) {
        result.form = LocationTextForm::Refused;
        return result;
    }
    CLocation location;
    location.m_strName = std::string(kOlderFormName);
    location.m_dLatitude = ReadDecimal(head);  // stops at the space
    location.m_dLongitude = ReadDecimal(longitudeText);
    location.m_strGrid = LatLonToGrid(location.m_dLatitude, location.m_dLongitude);
    result.form = LocationTextForm::Older;
    result.curSel = 0;
    result.locations.Append(location);
    return result;
}

}  // namespace

LocationText ParseLocationText(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    std::string_view rest = bytes;
    const std::string_view firstLine = TakeLine(rest);
    const std::string_view head = TrimFront(firstLine.substr(0, kFirstLineLimit));
    if (head.starts_with(kCurSelTag)) {
        return ReadCurrentForm(head, rest);
    }
    return ReadOlderForm(head);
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
