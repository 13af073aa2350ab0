// SPDX-License-Identifier: GPL-3.0-or-later
#include "logs/record_ends.h"

#include <algorithm>
#include <array>
#include <vector>
#include "text/number_text.h"

#include "geodesy/locator.h"
#include "geodesy/long_path.h"
#include "logs/adif_location.h"
#include "text/ascii_text.h"
#include "text/message_quote.h"

namespace tolvane {

namespace {

// A grid square of the precision a log's GRIDSQUARE_EXT extends.
constexpr std::size_t kExtendedGridLength = 8;
// Squares (4 characters) and fields (2) are coarser than a rover's squares.
constexpr std::size_t kCoarseGridLength = 4;

// The fields of one end of a contact.
struct EndFields {
    // These are field names, not data: the functions below look each one up in the record through
    // RecordFields, so the same code reads either end.
    std::string_view grid;
    std::string_view gridExtension;
    std::string_view vucc;
    std::string_view lat;
    std::string_view lon;
};

constexpr EndFields kStationFields{"MY_GRIDSQUARE", "MY_GRIDSQUARE_EXT", "MY_VUCC_GRIDS", "MY_LAT",
                                   "MY_LON"};
constexpr EndFields kContactedFields{"GRIDSQUARE", "GRIDSQUARE_EXT", "VUCC_GRIDS", "LAT", "LON"};

// Missing and unreadable are kept apart because the caller's station may stand in for a missing
// end, but not for one whose fields could not be read.
enum class EndStatus { kKnown, kMissing, kUnreadable };

// `position` means something only with kKnown. An End made with no values is kMissing.
struct End {
    EndStatus status = EndStatus::kMissing;
    LatLon position;
    std::string problem;  // kUnreadable: what could not be read
};

End Unreadable(std::string problem) {
    return {EndStatus::kUnreadable, {}, std::move(problem)};
}

End Known(LatLon position) {
    return {EndStatus::kKnown, position, {}};
}

// Called when at least one of the two fields has data, so an empty one means that its partner
// stands alone: LON without LAT is reported in just those words.
End CoordinatesEnd(const RecordFields& fields, const EndFields& names) {
    const std::string_view lat = fields(names.lat);
    const std::string_view lon = fields(names.lon);
    if (lat.empty() || lon.empty()) {
        return Unreadable(std::string(lat.empty() ? names.lon : names.lat) + " without " +
                          std::string(lat.empty() ? names.lat : names.lon));
    }
    const std::optional<double> latitude = ReadAdifLocation(lat, AdifAxis::kLatitude);
    if (!latitude) {
        return Unreadable(std::string(names.lat) + " " + ShownData(lat) + " is not a latitude");
    }
    const std::optional<double> longitude = ReadAdifLocation(lon, AdifAxis::kLongitude);
    if (!longitude) {
        return Unreadable(std::string(names.lon) + " " + ShownData(lon) + " is not a longitude");
    }
    // The log counts longitude east positive; Tolvane west positive.
    return Known({*latitude, -*longitude + 0.0});
}

End GridEnd(const RecordFields& fields, const EndFields& names) {
    const std::string_view grid = fields(names.grid);
    const std::string_view extension = fields(names.gridExtension);
    std::string text(grid);
    if (!extension.empty()) {
        // A grid that is absent has size 0 and is refused here too, so an extension without its
        // grid counts as unreadable rather than missing.
        if (grid.size() != kExtendedGridLength) {
            return Unreadable(std::string(names.gridExtension) + " extends a " +
                              std::string(names.grid) + " of " + std::to_string(grid.size()) +
                              " characters, not 8");
        }
        text += extension;
    }
    const std::optional<Locator> locator = ReadLocator(text);
    if (!locator) {
        return Unreadable(std::string(names.grid) + " " + ShownData(text) +
                          " is not a grid square");
    }
    return Known(locator->centre);
}

// A square as whole-degree steps from 180 W (2 degrees each) and 90 S (1).
struct Square {
    int x = 0;  // 0 to 179
    int y = 0;  // 0 to 179
    bool operator==(const Square&) const = default;
};

// Two or four adjacent squares: the centre of the area they cover together.
End VuccEnd(std::string_view data, std::string_view name) {
    // Made before the loop, because the loop uses up `data` and the message has to show all of it.
    const End refused = Unreadable(std::string(name) + " " + ShownData(data) +
                                   " is not two or four adjacent grid squares");
    std::vector<Square> squares;
    // Takes one piece up to each comma. A comma at the very end leaves nothing more to read and
    // does no harm; an empty piece elsewhere becomes just "aa" and fails the length test.
    while (!data.empty()) {
        const std::size_t comma = data.find(',');
        std::string square(TrimCSpace(data.substr(0, comma)));
        data = comma == std::string_view::npos ? std::string_view() : data.substr(comma + 1);
        square += "aa";  // checked as its first subsquare
        // The length test lets only four-character squares through: JN58td would have eight
        // characters by now. A fifth square is refused before it is stored.
        if (square.size() != kCoarseGridLength + 2 || !ValidateGrid(square) ||
            squares.size() == 4) {
            return refused;
        }
        // JN58 gives x = 9 * 10 + 5 = 95 and y = 13 * 10 + 8 = 138, the square whose south-west
        // corner is at 10 E, 48 N.
        squares.push_back({(square[0] - 'A') * 10 + (square[2] - '0'),
                           (square[1] - 'A') * 10 + (square[3] - '0')});
    }
    // Columns may wrap round the antimeridian: the west one is the one whose
    // eastern neighbour is among them.
    const auto hasColumn = [&](int x) {
        return std::any_of(squares.begin(), squares.end(),
                           [&](const Square& s) { return s.x == x; });
    };
    const auto hasRow = [&](int y) {
        return std::any_of(squares.begin(), squares.end(),
                           [&](const Square& s) { return s.y == y; });
    };
    // Also makes sure that there is a first square to read below.
    if (squares.size() != 2 && squares.size() != 4) {
        return refused;
    }
    int west = squares[0].x;
    const int east = (west + 1) % 180;
    // Adding 179 is one step west modulo 180 without going below zero. For AA00 and RA90, columns
    // 0 and 179, the first has no eastern neighbour in the list, so `west` becomes 179.
    const int westOfIt = (west + 179) % 180;
    const bool twoColumns = hasColumn(east) || hasColumn(westOfIt);
    if (twoColumns && !hasColumn(east)) {
        west = westOfIt;
    }
    // Rows do not wrap at the poles, so the smallest one is the southern row.
    const int south = std::min_element(squares.begin(), squares.end(), [](auto& a, auto& b) {
                          return a.y < b.y;
                      })->y;
    const bool twoRows = hasRow(south + 1);
    // Every square of the block, once.
    const std::size_t block = std::size_t((twoColumns ? 2 : 1) * (twoRows ? 2 : 1));
    // Two squares touching only at a corner have two columns and two rows, a block of 4 against 2
    // squares, and are refused. So are two equal or distant ones (block 1) and four in a line
    // (block 2).
    if (block != squares.size() || block == 1) {
        return refused;
    }
    // The number alone does not prove the shape: JN58, JN59, JN68, JN68 make a block of 4, but
    // JN69 is not among them and JN68 is there twice.
    for (int dx = 0; dx < (twoColumns ? 2 : 1); ++dx) {
        for (int dy = 0; dy < (twoRows ? 2 : 1); ++dy) {
            const Square want{(west + dx) % 180, south + dy};
            if (std::count(squares.begin(), squares.end(), want) != 1) {
                return refused;
            }
        }
    }
    // A square is 2 degrees wide, so the centre is 1 degree from the west edge for one column, and
    // on the shared edge, 2 degrees in, for two. JN58 and JN68 give -180 + 190 + 2 = 12 E, and
    // their single row 48.5 N.
    double eastLon = -180.0 + 2.0 * west + (twoColumns ? 2.0 : 1.0);
    if (eastLon > 180.0) {
        eastLon -= 360.0;
    }
    const double lat = -90.0 + south + (twoRows ? 1.0 : 0.5);
    // The sign turns to west positive. Adding 0.0 makes a negative zero a plain one, as for IO91
    // and JO01, whose common centre is on the zero meridian.
    return Known({lat, -eastLon + 0.0});
}

// The first kind of field that has data decides: coordinates, a grid finer than a square, VUCC
// grids, then a coarse grid. If that one cannot be read, the end is unreadable and the next kind
// is not tried. With VUCC_GRIDS "JN58,JN59", a GRIDSQUARE of JN58 gives way to the pair, while
// JN58td is used itself.
End ReadEnd(const RecordFields& fields, const EndFields& names) {
    if (!fields(names.lat).empty() || !fields(names.lon).empty()) {
        return CoordinatesEnd(fields, names);
    }
    const std::string_view grid = fields(names.grid);
    if (!grid.empty() && grid.size() > kCoarseGridLength) {
        return GridEnd(fields, names);
    }
    if (const std::string_view vucc = fields(names.vucc); !vucc.empty()) {
        return VuccEnd(vucc, names.vucc);
    }
    if (!grid.empty() || !fields(names.gridExtension).empty()) {
        return GridEnd(fields, names);
    }
    return {};
}

// Anything but a single L in either case, and a missing field as well, means the short path.
bool IsLongPath(const RecordFields& fields) {
    const std::string_view path = TrimCSpace(fields("ANT_PATH"));
    return path.size() == 1 && LowerAscii(path[0]) == 'l';
}

}  // namespace

std::string ShownData(std::string_view data) {
    constexpr std::size_t kMostShown = 24;
    return QuoteForMessage(data, kMostShown);
}

RecordPath PathOfRecord(const RecordFields& fields, const LogPathOptions& options) {
    RecordPath result;
    // Both fields must have data; with only one, the path is still worked out and the writers fill
    // in the other. Tested first, so that a record already complete is not reported for a grid
    // that cannot be read.
    if (options.onlyMissing && !fields(kDistanceField).empty() && !fields(kAzimuthField).empty()) {
        result.outcome = RecordOutcome::kAlreadyFilled;
        result.why = "it has DISTANCE and ANT_AZ already";
        return result;
    }
    End near;
    // The record's own station fields are not even read here, so a fault in them does not matter.
    if (options.stationOverrides && options.station) {
        near = Known(*options.station);
    } else {
        near = ReadEnd(fields, kStationFields);
        if (near.status == EndStatus::kMissing && options.station) {
            near = Known(*options.station);
        }
    }
    const End far = ReadEnd(fields, kContactedFields);
    // An unreadable end outranks a missing one, and the station's problem is the one told when
    // both ends have one.
    if (near.status == EndStatus::kUnreadable || far.status == EndStatus::kUnreadable) {
        result.outcome = RecordOutcome::kUnreadable;
        result.why = near.status == EndStatus::kUnreadable ? near.problem : far.problem;
        return result;
    }
    if (near.status == EndStatus::kMissing || far.status == EndStatus::kMissing) {
        result.outcome = RecordOutcome::kWithoutEnd;
        result.why = near.status == EndStatus::kMissing
                         ? "no MY_GRIDSQUARE, MY_VUCC_GRIDS or MY_LAT/MY_LON, and no station given"
                         : "no GRIDSQUARE, VUCC_GRIDS or LAT/LON";
        return result;
    }
    // The short path comes first in any case, since the long one is worked out from it. Two ends
    // at one place therefore stop here even when ANT_PATH is L.
    result.path = SolvePath(near.position, far.position);
    if (!result.path) {
        result.outcome = RecordOutcome::kNoPath;
        result.why = "both ends are the same place";
        return result;
    }
    if (IsLongPath(fields)) {
        const LongPath longPath = SolveLongPath(near.position, far.position, *result.path);
        result.path = longPath.path;
        if (!result.path) {
            result.outcome = RecordOutcome::kNoPath;
            result.why = "no long path: " + std::string(DescribeNoLongPath(longPath.why));
            return result;
        }
    }
    // Reached only with `path` set, which callers rely on: they dereference it for kFilled without
    // a test.
    result.outcome = RecordOutcome::kFilled;
    return result;
}

// Both the .adi and the ADX writer take their text from here, so one path reads the same in either
// form.
PathFieldData PathFieldDataOf(const PathResult& path) {
    constexpr int kDecimals = 2;  // the window's
    PathFieldData data;
    AppendFixed(data.distance, path.km, kDecimals);
    AppendBearing(data.azimuth, path.bearing, kDecimals);
    return data;
}

}  // namespace tolvane
