// SPDX-License-Identifier: GPL-3.0-or-later
// One saved location: a home position or a beacon.
#pragma once

#include <string>

namespace tolvane {

struct CLocation {
    std::string m_strGrid;      // as entered or computed; taken from the file without any check
    std::string m_strName;      // may be empty; bytes kept exactly as read
    double m_dLatitude = 0.0;   // degrees, north positive
    double m_dLongitude = 0.0;  // degrees, WEST positive, east negative
    bool m_bBeacon = false;
};

}  // namespace tolvane
