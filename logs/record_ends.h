// SPDX-License-Identifier: GPL-3.0-or-later
// The two ends of a logged contact, from the fields of its record, whatever
// form the log has (ADIF text or ADX), and the path a record gets.
//
// Each end is taken from the most precise of its fields that the record
// has: coordinates (LAT and LON, a thousandth of a minute), then a grid
// square of 6 characters or more (GRIDSQUARE, extended by GRIDSQUARE_EXT),
// then the squares of a rover's VUCC_GRIDS (two or four adjacent squares:
// their common centre, on the line or corner the rover stood on), then a
// square or a field alone (4 or 2 characters: its true centre). The station's
// end reads the MY_ fields of the same names. When the field that decides
// cannot be read, the record is left as it was and named: another end is
// never put in its place without a word.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "geodesy/grid_square.h"
#include "geodesy/path_calc.h"

namespace tolvane {

// A record's field by name, in any case: its data, empty when the record
// has none.
using RecordFields = std::function<std::string_view(std::string_view name)>;

struct LogPathOptions {
    // The station when a record names none (--from, or the current saved
    // location). Degrees: latitude north positive, longitude WEST positive.
    std::optional<LatLon> station;
    // The station replaces every record's own (--from-overrides).
    bool stationOverrides = false;
    // Only records without DISTANCE or ANT_AZ get them; those present stay.
    bool onlyMissing = false;
};

enum class RecordOutcome {
    kFilled,         // `path` is the path to write
    kAlreadyFilled,  // --only-missing, and both fields are there
    kWithoutEnd,     // an end has no field at all
    kUnreadable,     // the field that decides an end cannot be read
    kNoPath,         // the ends are one place, or have no long path
};

struct RecordPath {
    RecordOutcome outcome = RecordOutcome::kWithoutEnd;
    std::optional<PathResult> path;
    // Why the record is left as it was, one sentence without its end
    // ("GRIDSQUARE \"ZZ99\" is not a grid square").
    std::string why;
};

// The names of the figures a record gets.
inline constexpr std::string_view kDistanceField = "DISTANCE";
inline constexpr std::string_view kAzimuthField = "ANT_AZ";

RecordPath PathOfRecord(const RecordFields& fields, const LogPathOptions& options);

// The data a record gets in its DISTANCE (km) and ANT_AZ (degrees) fields,
// whatever form the log has.
struct PathFieldData {
    std::string distance;
    std::string azimuth;
};
PathFieldData PathFieldDataOf(const PathResult& path);

// Field data as it may be shown in a message, quoted and cut short.
std::string ShownData(std::string_view data);

}  // namespace tolvane
