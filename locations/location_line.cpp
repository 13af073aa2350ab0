// SPDX-License-Identifier: GPL-3.0-or-later
#include "locations/location_line.h"

#include "text/coordinate_text.h"
#include "text/number_text.h"

namespace tolvane {

namespace {

// Takes the text up to the next comma (or all of it) off the front of `rest`;
// once the line is used up, every further field is empty.
std::string_view TakeField(std::string_view& rest) {
    const std::size_t comma = rest.find(',');
    const std::string_view field = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    return field;
}

}  // namespace

CLocation ParseLocationLine(std::string_view line) {
    std::string_view rest = line;
    CLocation location;
    location.m_strName = std::string(TakeField(rest));
    location.m_strGrid = std::string(TakeField(rest));
    location.m_dLatitude = ReadDecimal(TakeField(rest));
    location.m_dLongitude = ReadDecimal(TakeField(rest));
    location.m_bBeacon = ReadInteger(TakeField(rest)) != 0;
    return location;
}

void AppendLocationLine(std::string& out, const CLocation& location) {
    out += location.m_strName;
    out += ',';
    out += location.m_strGrid;
    out += ',';
    AppendCoordinate(out, location.m_dLatitude);
    out += ',';
    AppendCoordinate(out, location.m_dLongitude);
    out += ',';
    out += location.m_bBeacon ? '1' : '0';
}

}  // namespace tolvane
