// SPDX-License-Identifier: GPL-3.0-or-later
#include "logs/log_paths.h"

#include <ostream>
#include <sstream>

#include "text/ascii_text.h"
#include "text/number_text.h"

namespace tolvane {

namespace {

// Output is handed on in pieces of about this size.
constexpr std::size_t kOutputPiece = 256 * 1024;

// Only A to Z count as capitals, so brackets, digits and other bytes do not matter: "<eor>" gives
// true, "<Eor>" false. An empty text gives true.
bool AllLowerCase(std::string_view text) {
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            return false;
        }
    }
    return true;
}

// LENGTH is the number of bytes in `data`, not of characters, because a reader takes exactly that
// many after the '>'. For DISTANCE with "1234.56" and no type this appends <DISTANCE:7>1234.56.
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

// Appends one record with its path to `out`, from its begin through its
// <eor>. With `onlyMissing`, fields that have data are kept.
void AppendRecordWithPath(std::string& out, const AdifReader& reader, const AdifRecord& record,
                          const PathResult& path, bool onlyMissing) {
    const PathFieldData data = PathFieldDataOf(path);

    bool hasDistance = false;
    bool hasAzimuth = false;
    // The log is copied in stretches: `from` is the first byte of the record not yet in `out`.
    std::size_t from = record.begin;
    std::size_t lastFieldEnd = from;
    for (const AdifField& field : record.fields) {
        lastFieldEnd = field.end;
        const bool isDistance = EqualsIgnoringCase(field.name, kDistanceField);
        const bool isAzimuth = EqualsIgnoringCase(field.name, kAzimuthField);
        if (!isDistance && !isAzimuth) {
            continue;
        }
        // Set even when the field is then kept as it is, so that no second one is added before
        // <eor>.
        hasDistance = hasDistance || isDistance;
        hasAzimuth = hasAzimuth || isAzimuth;
        // `from` stays where it is, so the kept field is copied with the next stretch.
        if (onlyMissing && !field.data.empty()) {
            continue;
        }
        // The bytes before the field go out unchanged, then the new specifier; moving `from` past
        // the old data drops the old one. A field that occurs twice is rewritten in both places.
        out += reader.Bytes(from, field.begin);
        AppendSpecifier(out, field.name, field.type, isDistance ? data.distance : data.azimuth);
        from = field.end;
    }

    // New fields go before <eor>, each after the white space that stands
    // before <eor> (a space, a line break, or nothing).
    std::size_t insertAt = record.eorBegin;
    const std::string_view before = reader.Bytes(record.begin, record.eorBegin);
    // Stops at the end of the last field, since white space before that point may be the field's
    // own data, counted in its length. Any other text before <eor>, such as a comment, stops it
    // too. `before` starts at record.begin, hence the subtraction.
    while (insertAt > lastFieldEnd && insertAt > from &&
           IsCSpace(before[insertAt - 1 - record.begin])) {
        --insertAt;
    }
    // With "<CALL:4>K1AB", a line break and <eor>, the separator is that line break: each new
    // field gets one in front, and the last copy below writes the original one with <eor>, so all
    // stand on lines of their own.
    const std::string_view separator = reader.Bytes(insertAt, record.eorBegin);
    const bool lowerCase = AllLowerCase(reader.Bytes(record.eorBegin, record.eorEnd));
    out += reader.Bytes(from, insertAt);
    if (!hasDistance) {
        out += separator;
        AppendSpecifier(out, lowerCase ? LowerAscii(kDistanceField) : kDistanceField, {},
                        data.distance);
    }
    if (!hasAzimuth) {
        out += separator;
        AppendSpecifier(out, lowerCase ? LowerAscii(kAzimuthField) : kAzimuthField, {},
                        data.azimuth);
    }
    out += reader.Bytes(insertAt, record.eorEnd);
}

// Returns a copy, because the record's spans end with the next call of Next() and a note may be
// kept longer. A missing field and an empty one both give an empty string.
std::string DataOf(const AdifRecord& record, std::string_view name) {
    const AdifField* field = record.Find(name);
    return field != nullptr ? std::string(field->data) : std::string();
}

// Writes once a whole piece has gathered, or whatever is left when `force` is set. The result is
// the state of the stream even when nothing was written, so an earlier failure shows as well.
bool Flush(std::string& pending, std::ostream& out, bool force) {
    if (pending.size() >= kOutputPiece || (force && !pending.empty())) {
        out.write(pending.data(), std::streamsize(pending.size()));
        pending.clear();
    }
    return bool(out);
}

}  // namespace

// The records are read only for the faults they may bring up. The reader is at its end afterwards,
// so writing the log needs a new one.
std::optional<AdifError> CheckLog(AdifReader& reader) {
    AdifRecord record;
    while (reader.Next(record)) {
    }
    return reader.Error();
}

// `records` goes up for every outcome, so right after the call it is also the number, from 1, of
// the record just counted; the notes rely on this.
void LogPathCounts::Count(RecordOutcome outcome) {
    ++records;
    switch (outcome) {
        case RecordOutcome::kFilled:
            ++updated;
            break;
        case RecordOutcome::kAlreadyFilled:
            ++alreadyFilled;
            break;
        case RecordOutcome::kWithoutEnd:
            ++withoutEnds;
            break;
        case RecordOutcome::kUnreadable:
            ++unreadable;
            break;
        case RecordOutcome::kNoPath:
            ++noPath;
            break;
    }
}

std::string DescribeRecordNote(const RecordNote& note) {
    return "Record " + std::to_string(note.number) + " (line " + std::to_string(note.line) +
           "): " + note.why + ".";
}

LogPathCounts WriteLogWithPaths(AdifReader& reader, std::ostream& out,
                                const LogPathOptions& options, const RecordNotes& notes) {
    LogPathCounts counts;
    // Grows as the log is written, to about two pieces at most: a short
    // log costs no more than it needs.
    std::string pending(reader.Bytes(0, reader.HeaderEnd()));
    // Everything before this offset has gone into `pending`. It starts at the header's end, so a
    // log without records still gets its remaining text copied after the loop.
    std::size_t written = reader.HeaderEnd();

    AdifRecord record;
    // Holds `record` by reference, so one function serves each record in turn. The spans it
    // returns are good only until the next call of Next().
    const RecordFields fields = [&record](std::string_view name) {
        const AdifField* field = record.Find(name);
        return field != nullptr ? field->data : std::string_view();
    };
    while (reader.Next(record)) {
        const RecordPath path = PathOfRecord(fields, options);
        counts.Count(path.outcome);
        if (path.outcome == RecordOutcome::kFilled) {
            AppendRecordWithPath(pending, reader, record, *path.path, options.onlyMissing);
        } else {
            pending += reader.Bytes(record.begin, record.eorEnd);
            if (notes) {
                notes(RecordNote{counts.records, record.line, path.outcome, path.why,
                                 DataOf(record, "CALL"), DataOf(record, "QSO_DATE"),
                                 DataOf(record, "TIME_ON")});
            }
        }
        written = record.eorEnd;
        // Asked after every record, which keeps `pending` below one piece plus what a single
        // record adds. A failed stream ends the work at once, with the counts so far.
        if (!Flush(pending, out, false)) {
            counts.writeFailed = true;
            return counts;
        }
    }
    // Next() returns false both at the end and on a fault, so the two are told apart here. On a
    // fault, what is still pending is not written, though earlier pieces may be in `out` already.
    if (reader.Error()) {
        counts.error = reader.Error();
        return counts;
    }
    pending += reader.Bytes(written, reader.Size());
    // The stream is flushed too, so that a failure showing only when its own buffer is emptied is
    // still reported.
    counts.writeFailed = !Flush(pending, out, true) || !out.flush();
    return counts;
}

LogPaths AddPathsToLog(std::string_view log, const LogPathOptions& options) {
    LogPaths result;
    AdifReader reader(log);
    std::ostringstream out;
    const LogPathCounts counts =
        WriteLogWithPaths(reader, out, options, [&result](const RecordNote& note) {
            // Records without an end are told by their count alone, and those already filled need
            // no sentence.
            if (note.outcome != RecordOutcome::kWithoutEnd &&
                note.outcome != RecordOutcome::kAlreadyFilled) {
                result.notes.push_back(DescribeRecordNote(note));
            }
        });
    result.records = counts.records;
    result.updated = counts.updated;
    result.withoutEnds = counts.withoutEnds;
    result.unreadable = counts.unreadable;
    // Notes were gathered for the records before the fault, so they are cleared; `text` has not
    // been set yet and stays empty.
    if (counts.error) {
        result.error = counts.error;
        result.notes.clear();
        return result;
    }
    result.text = std::move(out).str();
    result.complete = true;
    return result;
}

LogPaths AddPathsToLog(std::string_view log, const std::optional<LatLon>& station) {
    LogPathOptions options;
    options.station = station;
    return AddPathsToLog(log, options);
}

}  // namespace tolvane
