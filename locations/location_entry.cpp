// SPDX-License-Identifier: GPL-3.0-or-later
#include "locations/location_entry.h"

#include <cmath>

#include "geodesy/grid_square.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "text/coordinate_text.h"
#include "text/number_text.h"

namespace tolvane {

namespace {

// Bytes that would end a line of the location file or its text early.
bool BreaksARecord(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

LocationEntryResult Refuse(int firstLine, int secondLine = 0) {
    LocationEntryResult result;
    result.refusal.emplace_back(LoadResourceString(firstLine));
    if (secondLine != 0) {
        result.refusal.emplace_back(LoadResourceString(secondLine));
    }
    return result;
}

}  // namespace

LocationEntryResult ReadLocationEntry(const LocationEntry& entry) {
    if (BreaksARecord(entry.name) || BreaksARecord(entry.grid)) {
        return Refuse(IDS_NO_LINE_BREAKS);
    }
    if (entry.name.find(',') != std::string::npos) {
        return Refuse(IDS_NO_COMMAS);
    }

    CLocation location;
    location.m_strName = entry.name;
    location.m_bBeacon = entry.beacon;
    if (!entry.latitude.empty() && !entry.longitude.empty()) {
        location.m_dLatitude = ReadDecimal(entry.latitude) * (entry.south ? -1 : 1);
        location.m_dLongitude = ReadDecimal(entry.longitude) * (entry.east ? -1 : 1);
        if (!(std::fabs(location.m_dLatitude) <= 90)) {
            return Refuse(IDS_BAD_LATITUDE);
        }
        if (!(std::fabs(location.m_dLongitude) <= 180)) {
            return Refuse(IDS_BAD_LONGITUDE);
        }
        location.m_strGrid = LatLonToGrid(location.m_dLatitude, location.m_dLongitude);
    } else {
        std::optional<std::string> grid = CompleteGrid(entry.grid);
        if (!grid) {
            return Refuse(IDS_BAD_GRID_ENTRY, IDS_GRID_ENTRY_FORMAT);
        }
        const LatLon centre = GridToLatLon(*grid);
        location.m_strGrid = std::move(*grid);
        location.m_dLatitude = centre.lat;
        location.m_dLongitude = centre.lon;
    }
    return {std::move(location), {}};
}

LocationEntry EntryOf(const CLocation& location) {
    return {location.m_strName,
            location.m_strGrid,
            AbsoluteCoordinateText(location.m_dLatitude),
            AbsoluteCoordinateText(location.m_dLongitude),
            location.m_dLatitude < 0,
            location.m_dLongitude < 0,
            location.m_bBeacon};
}

}  // namespace tolvane
