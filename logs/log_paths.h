// SPDX-License-Identifier: GPL-3.0-or-later
// Bearings and distances written into an ADIF log (.adi text): DISTANCE
// (kilometres) and ANT_AZ (degrees) on every record whose two ends are
// known (record_ends.h), for the long path where the record's ANT_PATH is L.
//
// Every other byte stays as it was: the header, other fields, their case and
// type indicators, line breaks, comments, text in any encoding. An existing
// DISTANCE or ANT_AZ keeps its name and type indicator and gets the new
// length and value (or, with onlyMissing, stays as it is); missing ones are
// added just before the record's <eor>, separated as the record separates
// its <eor>, in the case of its <eor>.
//
// The log goes through record by record: what is held is one record, and
// the output is handed on in pieces. So a log that turns out not to be
// whole has been written up to its fault: check it first (CheckLog) where
// nothing may be written for such a log.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logs/adif_reader.h"
#include "logs/record_ends.h"

namespace tolvane {

// A record left as it was, as the user is told of it.
struct RecordNote {
    std::size_t number = 0;  // counting from 1
    std::size_t line = 0;
    RecordOutcome outcome = RecordOutcome::kWithoutEnd;
    std::string why;
    // The contact, for a list of those left: CALL, QSO_DATE, TIME_ON as
    // logged (empty when the record has none).
    std::string call;
    std::string date;
    std::string time;
};
using RecordNotes = std::function<void(const RecordNote&)>;

struct LogPathCounts {
    std::size_t records = 0;
    std::size_t updated = 0;
    std::size_t alreadyFilled = 0;  // onlyMissing: both fields were there
    std::size_t withoutEnds = 0;
    std::size_t unreadable = 0;  // a field that decides an end could not be read
    std::size_t noPath = 0;
    // Nothing when the log was read whole.
    std::optional<AdifError> error;
    bool writeFailed = false;

    // Counts one record by what became of it.
    void Count(RecordOutcome outcome);
};

// Reads the log to its end: its fault, or nothing when it is whole.
std::optional<AdifError> CheckLog(AdifReader& reader);

// Writes the log from `reader` (not yet read from) to `out` with its paths;
// every record left as it was is handed to `notes` (may be empty) as it
// comes.
LogPathCounts WriteLogWithPaths(AdifReader& reader, std::ostream& out,
                                const LogPathOptions& options, const RecordNotes& notes);

// "Record 12 (line 40): GRIDSQUARE \"ZZ99\" is not a grid square."
std::string DescribeRecordNote(const RecordNote& note);

// A log held whole, for tests and small logs.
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
    // missing end (DescribeRecordNote).
    std::vector<std::string> notes;
};

LogPaths AddPathsToLog(std::string_view log, const LogPathOptions& options);
// Degrees: latitude north positive, longitude WEST positive.
LogPaths AddPathsToLog(std::string_view log, const std::optional<LatLon>& station);

}  // namespace tolvane
