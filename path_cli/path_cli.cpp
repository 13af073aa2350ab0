// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_cli/path_cli.h"

#include <algorithm>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>

#include "files/file_limits.h"
#include "files/replace_file.h"
#include "locations/location_file.h"
#include "logs/adx_log.h"
#include "logs/log_paths.h"
#include "path_cli/batch.h"
#include "path_cli/log_source.h"
#include "path_cli/path_options.h"
#include "path_cli/path_table.h"
#include "path_cli/place.h"
#include "path_cli/rotator_cli.h"
#include "text/message_quote.h"

namespace tolvane {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "tolvane-path: ";
// Names and logged values in messages are cut after this many bytes.
constexpr std::size_t kMostNameShown = 60;

// The saved locations, read and never written.
struct Saved {
    bool read = false;  // false: there is no file (and none was asked for)
    CMyPosList list;
    int curSel = 0;
    fs::path file;

    // The window starts from the first location when the file's index names
    // none, and says so; so does tolvane-path.
    bool CurSelNamesNoRecord() const {
        return read && !list.empty() && (curSel < 0 || std::size_t(curSel) >= list.size());
    }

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
        saved.file = file;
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
        if (saved.CurSelNamesNoRecord()) {
            streams.err << kPrefix << saved.file.filename().string() << ": CurSel " << saved.curSel
                        << " names no saved location; starting from the first, "
                        << QuoteForMessage(current->m_strName, kMostNameShown, "", "") << '\n';
        }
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

// A beacon as the window shows it, marked after its grid, with its name.
Place BeaconPlace(const CLocation& location) {
    Place place;
    place.end = BeaconEnd(location);
    place.shown = place.end.grid + std::string(kBeaconMark);
    place.name = location.m_strName;
    return place;
}

TableRow RowBetween(const Place& from, const Place& to) {
    PathRow row;
    row.from = from.end;
    row.to = to.end;
    row.path = PathBetween(row.from, row.to);
    TableRow table;
    table.from = from.shown;
    table.to = to.shown;
    table.name = to.name;
    table.positioned = row.from.position && row.to.position;
    table.path = row.path;
    table.longPath = LongPathOf(row).path;
    return table;
}

int RunPaths(const PathOptions& options, const Saved& saved, const PathCliStreams& streams) {
    const std::optional<Place> from = StartingPlace(options, saved, streams, true);
    if (!from) {
        return kPathExitUnreadable;
    }
    // A place that cannot be read is named; the rows of the others are
    // printed all the same.
    std::vector<TableRow> rows;
    bool unreadable = false;
    for (const std::string& text : options.places) {
        PlaceReading reading = ReadPlace(text, saved.Pointer());
        if (reading.place) {
            rows.push_back(RowBetween(*from, *reading.place));
        } else {
            streams.err << kPrefix << reading.error << '\n';
            unreadable = true;
        }
    }
    if (options.beacons && saved.read) {
        for (std::size_t i = 0; i < saved.list.size(); ++i) {
            if (saved.list.at(i).m_bBeacon) {
                rows.push_back(RowBetween(*from, BeaconPlace(saved.list.at(i))));
            }
        }
    }
    if (options.rotator.turn) {
        if (unreadable) {
            return kPathExitUnreadable;  // never turn to a row the place did not give
        }
        if (rows.empty()) {
            streams.err << kPrefix << "--turn has no row to turn to: give a PLACE\n";
            return kPathExitUnreadable;
        }
        return RunTurn(options.rotator, rows.front(), streams);
    }
    if (rows.empty() && unreadable) {
        return kPathExitUnreadable;
    }
    const bool written = Write(streams, FormatTable(rows, options.format, {options.units, false}));
    return written && !unreadable ? kPathExitSuccess : kPathExitUnreadable;
}

int RunBatchMode(const PathOptions& options, const Saved& saved, const PathCliStreams& streams) {
    BatchSettings settings;
    settings.saved = saved.Pointer();
    settings.units = options.units;
    if (options.from) {
        settings.from = StartingPlace(options, saved, streams, true);
        if (!settings.from) {
            return kPathExitUnreadable;
        }
    }
    const BatchCounts counts = RunBatch(streams.in, streams.out, streams.err, settings);
    if (counts.writeFailed) {
        streams.err << kPrefix << "could not write the output\n";
        return kPathExitUnreadable;
    }
    return counts.refused > 0 ? kPathExitUnreadable : kPathExitSuccess;
}

// Output that goes into a file replacement, piece by piece.
class ReplacementOutput : public std::streambuf {
public:
    explicit ReplacementOutput(FileReplacement& replacement) : m_replacement(replacement) {}

protected:
    std::streamsize xsputn(const char* data, std::streamsize n) override {
        return m_replacement.Write(std::string_view(data, std::size_t(n))) ? n : 0;
    }
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        const char byte = traits_type::to_char_type(c);
        return m_replacement.Write(std::string_view(&byte, 1)) ? c : traits_type::eof();
    }

private:
    FileReplacement& m_replacement;
};

// "K1ABC 20240105 1430: " for the list of records left without figures.
std::string ContactOf(const RecordNote& note) {
    std::string contact;
    for (const std::string* part : {&note.call, &note.date, &note.time}) {
        if (!part->empty()) {
            contact +=
                (contact.empty() ? "" : " ") + QuoteForMessage(*part, kMostNameShown, "", "");
        }
    }
    return contact.empty() ? contact : contact + ": ";
}

// Whether the log is ADX (XML): by its first bytes, whatever its name.
bool IsAdx(LogSource& source) {
    constexpr std::size_t kSniffed = 4096;
    std::string start(std::size_t(std::min<std::uint64_t>(kSniffed, source.Size())), '\0');
    source.Rewind().read(start.data(), std::streamsize(start.size()));
    return LooksLikeAdx(start);
}

// Writes the log with its paths to `out`: ADIF text as a stream, once it is
// known to be whole; ADX whole, once it is read.
LogPathCounts WriteLog(LogSource& source, std::ostream& out, const LogPathOptions& options,
                       const RecordNotes& notes) {
    if (IsAdx(source)) {
        if (source.Size() > kMaxAdxLogBytes) {
            LogPathCounts counts;
            counts.error = AdifError{1,
                                     "an ADX log is held whole, and this one is too large "
                                     "(more than " +
                                         std::to_string(kMaxAdxLogBytes >> 20) + " MiB)"};
            return counts;
        }
        std::string bytes(std::size_t(source.Size()), '\0');
        source.Rewind().read(bytes.data(), std::streamsize(bytes.size()));
        AdxPaths adx = AddPathsToAdx(bytes, options, notes);
        if (!adx.error) {
            out.write(adx.text.data(), std::streamsize(adx.text.size()));
            adx.counts.writeFailed = !out.flush();
        }
        adx.counts.error = std::move(adx.error);
        return adx.counts;
    }
    {
        AdifReader check(source.Rewind(), source.Size());
        if (std::optional<AdifError> error = CheckLog(check)) {
            LogPathCounts counts;
            counts.error = std::move(error);
            return counts;
        }
    }
    AdifReader reader(source.Rewind(), source.Size());
    return WriteLogWithPaths(reader, out, options, notes);
}

void TellCounts(const std::string& name, const LogPathCounts& counts,
                const PathCliStreams& streams) {
    const auto tell = [&](std::size_t count, const char* one, const char* many, const char* what) {
        if (count > 0) {
            streams.err << kPrefix << name << ": " << count << " of " << counts.records
                        << (counts.records == 1 ? " record " : " records ")
                        << (count == 1 ? one : many) << what
                        << (count == 1 ? " is left as it was\n" : " are left as they were\n");
        }
    };
    tell(counts.withoutEnds, "lacks", "lack",
         " an end (a grid square or coordinates for each station) and");
    tell(counts.alreadyFilled, "has", "have", " DISTANCE and ANT_AZ already and");
}

int RunAdif(const PathOptions& options, const Saved& saved, const PathCliStreams& streams) {
    LogPathOptions logOptions;
    logOptions.onlyMissing = options.onlyMissing;
    logOptions.stationOverrides = options.fromOverrides;
    if (options.from || saved.Current() != nullptr) {
        const std::optional<Place> from = StartingPlace(options, saved, streams, false);
        if (!from) {
            return kPathExitUnreadable;
        }
        logOptions.station = from->end.position;
    }
    const std::string name = options.adif == "-" ? "standard input" : options.adif;
    std::string openError;
    std::unique_ptr<LogSource> source =
        LogSource::Open(options.adif, streams.workingDirectory, streams.in, openError);
    if (!source) {
        streams.err << kPrefix << "cannot read " << name << ": " << openError
                    << "; nothing was written\n";
        return kPathExitUnreadable;
    }
    // An empty log is most often one the shell has just emptied
    // ("--adif log.adi > log.adi"): nothing to fill, and it is told.
    if (source->Size() == 0) {
        streams.err << kPrefix << name
                    << " is empty; nothing was written (redirecting the output onto the log "
                       "empties it before it is read: use --output)\n";
        return kPathExitUnreadable;
    }

    // With --output, the file is replaced only once the whole log is in the
    // temporary file beside it.
    std::optional<FileReplacement> replacement;
    std::optional<ReplacementOutput> buffer;
    std::optional<std::ostream> file;
    std::ostream* out = &streams.out;
    if (options.output) {
        const fs::path target = streams.workingDirectory / *options.output;
        if (streams.replaceSteps != nullptr) {
            replacement.emplace(target, *streams.replaceSteps);
        } else {
            replacement.emplace(target);
        }
        buffer.emplace(*replacement);
        file.emplace(&*buffer);
        out = &*file;
    }
    const LogPathCounts counts = WriteLog(*source, *out, logOptions, [&](const RecordNote& note) {
        const bool always =
            note.outcome == RecordOutcome::kUnreadable || note.outcome == RecordOutcome::kNoPath;
        if (always || (options.verbose && note.outcome == RecordOutcome::kWithoutEnd)) {
            streams.err << kPrefix << name << ": Record " << note.number << " (line " << note.line
                        << "): " << ContactOf(note) << note.why << ".\n";
        }
    });
    if (counts.error) {
        // A log that is not whole is found so before anything is written,
        // unless it changed between the two readings.
        const bool nothing = counts.records == 0 || replacement;
        streams.err << kPrefix << name << ", line " << counts.error->line << ": "
                    << counts.error->message
                    << (nothing ? "; nothing was written\n" : "; the output is not whole\n");
        return kPathExitUnreadable;
    }
    // The log is closed before the file that may be the log itself is
    // replaced: Windows renames nothing over an open file.
    source.reset();
    if (replacement) {
        const FileError failed = counts.writeFailed ? replacement->Error() : replacement->Commit();
        if (failed || counts.writeFailed) {
            streams.err << kPrefix << "could not write " << *options.output << ": "
                        << (failed ? failed.Describe() : std::string("write failed"))
                        << "; it is left as it was\n";
            return kPathExitUnreadable;
        }
    } else if (counts.writeFailed) {
        streams.err << kPrefix
                    << "could not write the output; what was written of it is not whole\n";
        return kPathExitUnreadable;
    }
    TellCounts(name, counts, streams);
    return counts.unreadable > 0 ? kPathExitUnreadable : kPathExitSuccess;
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
            return RunBatchMode(options, saved, streams);
        case PathOptions::Action::kAdif:
            return RunAdif(options, saved, streams);
        default:
            return RunPaths(options, saved, streams);
    }
}

}  // namespace tolvane
