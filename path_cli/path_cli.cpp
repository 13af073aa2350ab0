// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_cli/path_cli.h"

#include <istream>
#include <optional>
#include <ostream>
#include <system_error>

#include "files/file_limits.h"
#include "files/read_file.h"
#include "locations/location_file.h"
#include "logs/log_paths.h"
#include "path_cli/batch.h"
#include "path_cli/path_options.h"
#include "path_cli/path_table.h"
#include "path_cli/place.h"
#include "path_cli/rotator_cli.h"

namespace tolvane {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "tolvane-path: ";

// The saved locations, read and never written.
struct Saved {
    bool read = false;  // false: there is no file (and none was asked for)
    CMyPosList list;
    int curSel = 0;

    const CMyPosList* Pointer() const { return read ? &list : nullptr; }
    // The current location, as the window finds it: an index that names no
    // record stands for the first; null when the list is empty.
    const CLocation* Current() const {
        if (!read || list.empty()) {
            return nullptr;
        }
        const bool inList = curSel >= 0 && std::size_t(curSel) < list.size();
        return &list.at(inList ? std::size_t(curSel) : 0);
    }
};

// Reads the saved locations; false (with a message on `err`) when a file
// that should be read cannot be.
bool ReadSaved(const PathOptions& options, const PathCliStreams& streams, Saved& saved) {
    const fs::path file = options.locations ? streams.workingDirectory / *options.locations
                                            : LocationFileToRead(streams.workingDirectory);
    LoadResult result = ReadLocationFileOnly(file);
    if (result.usable) {
        saved.list = std::move(result.locations);
        saved.curSel = result.curSel;
        saved.read = true;
        return true;
    }
    if (result.reason.empty() && !options.locations) {
        return true;  // no Tolv.dat: no saved locations
    }
    streams.err << kPrefix << "cannot read the saved locations " << file.string() << ": "
                << (result.reason.empty() ? "There is no such file." : result.reason) << '\n';
    return false;
}

// The place the rows start from: --from, else the current saved location.
std::optional<Place> StartingPlace(const PathOptions& options, const Saved& saved,
                                   const PathCliStreams& streams, bool required) {
    if (options.from) {
        PlaceReading reading = ReadPlace(*options.from, saved.Pointer());
        if (!reading.place) {
            streams.err << kPrefix << "--from: " << reading.error << '\n';
        }
        return std::move(reading.place);
    }
    if (const CLocation* current = saved.Current()) {
        return PlaceOfLocation(*current);
    }
    if (required) {
        std::error_code ignored;
        const fs::path folder = fs::absolute(streams.workingDirectory, ignored);
        streams.err << kPrefix
                    << "no --from PLACE, and no saved location to start from (no Tolv.dat in "
                    << folder.lexically_normal().string() << ")\n";
    }
    return std::nullopt;
}

bool Write(const PathCliStreams& streams, std::string_view text) {
    streams.out.write(text.data(), std::streamsize(text.size()));
    streams.out.flush();
    if (!streams.out) {
        streams.err << kPrefix << "could not write the output\n";
        return false;
    }
    return true;
}

// A beacon as the window shows it, marked after its grid.
Place BeaconPlace(const CLocation& location) {
    Place place;
    place.end = BeaconEnd(location);
    place.shown = place.end.grid + std::string(kBeaconMark);
    return place;
}

TableRow RowBetween(const Place& from, const Place& to) {
    PathRow row;
    row.from = from.end;
    row.to = to.end;
    row.path = PathBetween(row.from, row.to);
    return {from.shown, to.shown, row.path, LongPathOf(row).path};
}

int RunPaths(const PathOptions& options, const Saved& saved, const PathCliStreams& streams) {
    const std::optional<Place> from = StartingPlace(options, saved, streams, true);
    if (!from) {
        return kPathExitUnreadable;
    }
    // Every place is read before anything is printed: a table is whole or
    // not printed at all.
    std::vector<Place> places;
    bool unreadable = false;
    for (const std::string& text : options.places) {
        PlaceReading reading = ReadPlace(text, saved.Pointer());
        if (reading.place) {
            places.push_back(std::move(*reading.place));
        } else {
            streams.err << kPrefix << reading.error << '\n';
            unreadable = true;
        }
    }
    if (unreadable) {
        return kPathExitUnreadable;
    }
    std::vector<TableRow> rows;
    for (const Place& to : places) {
        rows.push_back(RowBetween(*from, to));
    }
    if (options.beacons && saved.read) {
        for (std::size_t i = 0; i < saved.list.size(); ++i) {
            if (saved.list.at(i).m_bBeacon) {
                rows.push_back(RowBetween(*from, BeaconPlace(saved.list.at(i))));
            }
        }
    }
    if (options.rotator.turn) {
        if (rows.empty()) {
            streams.err << kPrefix << "--turn has no row to turn to: give a PLACE\n";
            return kPathExitUnreadable;
        }
        return RunTurn(options.rotator, rows.front(), streams);
    }
    return Write(streams, FormatTable(rows, options.format)) ? kPathExitSuccess
                                                             : kPathExitUnreadable;
}

int RunBatchMode(const Saved& saved, const PathCliStreams& streams) {
    const BatchCounts counts = RunBatch(streams.in, streams.out, streams.err, saved.Pointer());
    if (counts.writeFailed) {
        streams.err << kPrefix << "could not write the output\n";
        return kPathExitUnreadable;
    }
    return counts.refused > 0 ? kPathExitUnreadable : kPathExitSuccess;
}

// The log's bytes, from the file or standard input; nothing (with a message)
// when it cannot be read whole.
std::optional<std::string> ReadLog(const PathOptions& options, const PathCliStreams& streams) {
    if (options.adif == "-") {
        std::string bytes;
        char piece[64 * 1024];
        while (streams.in.read(piece, sizeof piece) || streams.in.gcount() > 0) {
            bytes.append(piece, std::size_t(streams.in.gcount()));
            if (bytes.size() > kMaxAdifLogBytes) {
                streams.err << kPrefix << "the log on standard input is larger than "
                            << (kMaxAdifLogBytes >> 20) << " MiB; nothing was written\n";
                return std::nullopt;
            }
        }
        if (streams.in.bad()) {
            streams.err << kPrefix << "could not read standard input; nothing was written\n";
            return std::nullopt;
        }
        return bytes;
    }
    const fs::path file = streams.workingDirectory / options.adif;
    FileContent content = ReadRegularFile(file, kMaxAdifLogBytes);
    if (content.status != ReadStatus::kRead) {
        std::string reason = DescribeReadStatus(content.status);
        if (content.status == ReadStatus::kTooLarge) {
            reason += " (more than " + std::to_string(kMaxAdifLogBytes >> 20) + " MiB)";
        }
        streams.err << kPrefix << "cannot read " << file.string() << ": " << reason
                    << "; nothing was written\n";
        return std::nullopt;
    }
    return std::move(content.bytes);
}

int RunAdif(const PathOptions& options, const Saved& saved, const PathCliStreams& streams) {
    std::optional<LatLon> station;
    if (options.from || saved.Current() != nullptr) {
        const std::optional<Place> from = StartingPlace(options, saved, streams, false);
        if (!from) {
            return kPathExitUnreadable;
        }
        station = from->end.position;
    }
    const std::optional<std::string> log = ReadLog(options, streams);
    if (!log) {
        return kPathExitUnreadable;
    }
    const std::string name = options.adif == "-" ? "standard input" : options.adif;
    const LogPaths paths = AddPathsToLog(*log, station);
    if (!paths.complete) {
        streams.err << kPrefix << name << ", line " << paths.error->line << ": "
                    << paths.error->message << "; nothing was written\n";
        return kPathExitUnreadable;
    }
    if (!Write(streams, paths.text)) {
        return kPathExitUnreadable;
    }
    for (const std::string& note : paths.notes) {
        streams.err << kPrefix << name << ": " << note << '\n';
    }
    if (paths.withoutEnds > 0) {
        streams.err << kPrefix << name << ": " << paths.withoutEnds << " of " << paths.records
                    << (paths.records == 1 ? " record" : " records")
                    << (paths.withoutEnds == 1 ? " lacks" : " lack")
                    << " an end (a grid square or coordinates for each station) and "
                    << (paths.withoutEnds == 1 ? "is" : "are") << " left as it was\n";
    }
    return paths.unreadable > 0 ? kPathExitUnreadable : kPathExitSuccess;
}

}  // namespace

int RunPathCli(const std::vector<std::string>& arguments, const PathCliStreams& streams) {
    const ParsedPathOptions parsed = ParsePathOptions(arguments);
    if (!parsed.options) {
        streams.err << PathUsageText(parsed.error);
        return kPathExitUsage;
    }
    const PathOptions& options = *parsed.options;
    switch (options.action) {
        case PathOptions::Action::kHelp:
            return Write(streams, PathHelpText()) ? kPathExitSuccess : kPathExitUnreadable;
        case PathOptions::Action::kVersion:
            return Write(streams, PathVersionText()) ? kPathExitSuccess : kPathExitUnreadable;
        default:
            break;
    }
    if (options.rotator.heading) {
        return RunHeading(options.rotator, streams);
    }
    Saved saved;
    if (!ReadSaved(options, streams, saved)) {
        return kPathExitUnreadable;
    }
    switch (options.action) {
        case PathOptions::Action::kBatch:
            return RunBatchMode(saved, streams);
        case PathOptions::Action::kAdif:
            return RunAdif(options, saved, streams);
        default:
            return RunPaths(options, saved, streams);
    }
}

}  // namespace tolvane
