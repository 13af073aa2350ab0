// SPDX-License-Identifier: GPL-3.0-or-later
// Bearings and distances written into an ADIF log (.adi text): DISTANCE
// (kilometres) and ANT_AZ (degrees) on every record whose two ends are
// known, for the long path where the record's ANT_PATH is L.
//
// The station's end comes from MY_GRIDSQUARE (with MY_GRIDSQUARE_EXT), else
// from MY_LAT and MY_LON, else from the caller's station; the other end from
// GRIDSQUARE (with GRIDSQUARE_EXT), else from LAT and LON. A grid square of
// two characters (a whole field) is too coarse to count. The first of those
// a record has decides: when it cannot be read, the record is left as it was
// and named.
//
// Every other byte stays as it was: the header, other fields, their case and
// type indicators, line breaks, comments, text in any encoding. An existing
// DISTANCE or ANT_AZ keeps its name and type indicator and gets the new
// length and value; missing ones are added just before the record's <eor>,
// separated as the record separates its <eor>, in the case of its <eor>.
// Nothing is written for a log that cannot be read whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geodesy/grid_square.h"
#include "logs/adif_reader.h"

namespace tolvane {

struct LogPaths {
    // False when the log could not be read whole (see `error`): `text` is
    // then empty, and nothing else counts.
    bool complete = false;
    std::optional<AdifError> error;
    std::string text;  // the log with its paths

    std::size_t records = 0;
    std::size_t updated = 0;
    // Left as they were for want of an end: neither a grid square nor
    // coordinates (nor, for the station, a station given by the caller).
    std::size_t withoutEnds = 0;
    // Left as they were because a field of theirs could not be read.
    std::size_t unreadable = 0;
    // One sentence for each record left as it was for a reason other than a
    // missing end: a field that could not be read, or no path between its
    // ends ("Record 12 (line 40): GRIDSQUARE \"ZZ99\" is not a grid square.").
    std::vector<std::string> notes;
};

// Degrees: latitude north positive, longitude WEST positive.
LogPaths AddPathsToLog(std::string_view log, const std::optional<LatLon>& station);

}  // namespace tolvane
