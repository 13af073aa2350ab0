// SPDX-License-Identifier: GPL-3.0-or-later
#include "logs/log_paths.h"

#include "geodesy/locator.h"
#include "geodesy/long_path.h"
#include "geodesy/path_calc.h"
#include "logs/adif_location.h"
#include "text/ascii_text.h"
#include "text/message_quote.h"
#include "text/number_text.h"

namespace tolvane {

namespace {

// The figures the log gets, with the window's two decimals.
constexpr int kDecimals = 2;

// A grid square of the precision a log's GRIDSQUARE_EXT extends.
constexpr std::size_t kExtendedGridLength = 8;
// A field alone (two letters): 20 by 10 degrees, too coarse for a path.
constexpr std::size_t kFieldOnlyLength = 2;

// The fields of one end of a contact.
struct EndFields {
    std::string_view grid;
    std::string_view gridExtension;
    std::string_view lat;
    std::string_view lon;
};

constexpr EndFields kStationFields{"MY_GRIDSQUARE", "MY_GRIDSQUARE_EXT", "MY_LAT", "MY_LON"};
constexpr EndFields kContactedFields{"GRIDSQUARE", "GRIDSQUARE_EXT", "LAT", "LON"};

enum class EndStatus { kKnown, kMissing, kUnreadable };

struct End {
    EndStatus status = EndStatus::kMissing;
    LatLon position;
    std::string problem;  // kUnreadable: what could not be read
};

// Field data as it is shown in a message.
std::string Shown(std::string_view data) {
    constexpr std::size_t kMostShown = 24;
    return QuoteForMessage(data, kMostShown);
}

// A field of the record with data; null when absent or empty.
const AdifField* Present(const AdifRecord& record, std::string_view name) {
    const AdifField* field = record.Find(name);
    return field != nullptr && !field->data.empty() ? field : nullptr;
}

End Unreadable(std::string problem) {
    return {EndStatus::kUnreadable, {}, std::move(problem)};
}

End ReadEnd(const AdifRecord& record, const EndFields& names) {
    const AdifField* grid = Present(record, names.grid);
    const AdifField* extension = Present(record, names.gridExtension);
    if (grid != nullptr && grid->data.size() != kFieldOnlyLength) {
        std::string text(grid->data);
        if (extension != nullptr) {
            if (grid->data.size() != kExtendedGridLength) {
                return Unreadable(std::string(names.gridExtension) + " extends a " +
                                  std::string(names.grid) + " of " +
                                  std::to_string(grid->data.size()) + " characters, not 8");
            }
            text += extension->data;
        }
        const std::optional<Locator> locator = ReadLocator(text);
        if (!locator) {
            return Unreadable(std::string(names.grid) + " " + Shown(text) +
                              " is not a grid square");
        }
        return {EndStatus::kKnown, locator->centre, {}};
    }
    const AdifField* lat = Present(record, names.lat);
    const AdifField* lon = Present(record, names.lon);
    if (lat == nullptr && lon == nullptr) {
        return {};
    }
    if (lat == nullptr || lon == nullptr) {
        return Unreadable(std::string(lat == nullptr ? names.lon : names.lat) + " without " +
                          std::string(lat == nullptr ? names.lat : names.lon));
    }
    const std::optional<double> latitude = ReadAdifLocation(lat->data, AdifAxis::kLatitude);
    if (!latitude) {
        return Unreadable(std::string(names.lat) + " " + Shown(lat->data) + " is not a latitude");
    }
    const std::optional<double> longitude = ReadAdifLocation(lon->data, AdifAxis::kLongitude);
    if (!longitude) {
        return Unreadable(std::string(names.lon) + " " + Shown(lon->data) + " is not a longitude");
    }
    // The log counts longitude east positive; Tolvane west positive.
    return {EndStatus::kKnown, {*latitude, -*longitude}, {}};
}

bool IsLongPath(const AdifRecord& record) {
    const AdifField* path = record.Find("ANT_PATH");
    return path != nullptr && TrimCSpace(path->data).size() == 1 &&
           LowerAscii(TrimCSpace(path->data)[0]) == 'l';
}

bool AllLowerCase(std::string_view text) {
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            return false;
        }
    }
    return true;
}

void AppendSpecifier(std::string& out, std::string_view name, std::string_view type,
                     std::string_view data) {
    out += '<';
    out += name;
    out += ':';
    AppendInteger(out, int(data.size()));
    if (!type.empty()) {
        out += ':';
        out += type;
    }
    out += '>';
    out += data;
}

// Writes one record with its path into `out`, from `from` (where the text
// not yet written starts) through its <eor>.
void WriteRecordWithPath(std::string& out, std::string_view log, std::size_t from,
                         const AdifRecord& record, const PathResult& path) {
    std::string distance;
    AppendFixed(distance, path.km, kDecimals);
    std::string azimuth;
    AppendFixed(azimuth, path.bearing, kDecimals);

    bool hasDistance = false;
    bool hasAzimuth = false;
    std::size_t lastFieldEnd = from;
    for (const AdifField& field : record.fields) {
        lastFieldEnd = field.end;
        const bool isDistance = EqualsIgnoringCase(field.name, "DISTANCE");
        const bool isAzimuth = EqualsIgnoringCase(field.name, "ANT_AZ");
        if (!isDistance && !isAzimuth) {
            continue;
        }
        out.append(log.substr(from, field.begin - from));
        AppendSpecifier(out, field.name, field.type, isDistance ? distance : azimuth);
        from = field.end;
        hasDistance = hasDistance || isDistance;
        hasAzimuth = hasAzimuth || isAzimuth;
    }

    // New fields go before <eor>, each after the white space that stands
    // before <eor> (a space, a line break, or nothing).
    std::size_t insertAt = record.eorBegin;
    while (insertAt > lastFieldEnd && insertAt > from && IsCSpace(log[insertAt - 1])) {
        --insertAt;
    }
    const std::string_view separator = log.substr(insertAt, record.eorBegin - insertAt);
    const bool lowerCase =
        AllLowerCase(log.substr(record.eorBegin, record.eorEnd - record.eorBegin));
    out.append(log.substr(from, insertAt - from));
    if (!hasDistance) {
        out += separator;
        AppendSpecifier(out, lowerCase ? "distance" : "DISTANCE", {}, distance);
    }
    if (!hasAzimuth) {
        out += separator;
        AppendSpecifier(out, lowerCase ? "ant_az" : "ANT_AZ", {}, azimuth);
    }
    out.append(log.substr(insertAt, record.eorEnd - insertAt));
}

std::string RecordName(std::size_t number, const AdifRecord& record) {
    return "Record " + std::to_string(number) + " (line " + std::to_string(record.line) + ")";
}

}  // namespace

LogPaths AddPathsToLog(std::string_view log, const std::optional<LatLon>& station) {
    LogPaths result;
    AdifReader reader(log);
    std::string out;
    out.reserve(log.size() + log.size() / 8);
    out.append(log.substr(0, reader.HeaderEnd()));
    std::size_t written = reader.HeaderEnd();

    AdifRecord record;
    while (reader.Next(record)) {
        ++result.records;
        End near = ReadEnd(record, kStationFields);
        if (near.status == EndStatus::kMissing && station) {
            near = {EndStatus::kKnown, *station, {}};
        }
        const End far = ReadEnd(record, kContactedFields);
        const std::string name = RecordName(result.records, record);

        std::optional<PathResult> path;
        if (near.status == EndStatus::kUnreadable || far.status == EndStatus::kUnreadable) {
            ++result.unreadable;
            result.notes.push_back(
                name + ": " + (near.status == EndStatus::kUnreadable ? near.problem : far.problem) +
                ".");
        } else if (near.status == EndStatus::kMissing || far.status == EndStatus::kMissing) {
            ++result.withoutEnds;
        } else if (!(path = SolvePath(near.position, far.position))) {
            result.notes.push_back(name + ": both ends are the same place.");
        } else if (IsLongPath(record)) {
            const LongPath longPath = SolveLongPath(near.position, far.position, *path);
            path = longPath.path;
            if (!path) {
                result.notes.push_back(name + ": no long path: " +
                                       std::string(DescribeNoLongPath(longPath.why)) + ".");
            }
        }
        if (path) {
            WriteRecordWithPath(out, log, written, record, *path);
            written = record.eorEnd;
            ++result.updated;
        }
    }
    if (reader.Error()) {
        result.error = reader.Error();
        return result;
    }
    out.append(log.substr(written));
    result.text = std::move(out);
    result.complete = true;
    return result;
}

}  // namespace tolvane
