// SPDX-License-Identifier: GPL-3.0-or-later
// ADX, the XML form of ADIF: <ADX>, an optional <HEADER>, and <RECORDS>
// holding one <RECORD> a contact, each field an element of its name
// (<GRIDSQUARE>JN58td</GRIDSQUARE>), user-defined and application fields as
// <USERDEF FIELDNAME=...> and <APP PROGRAMID=... FIELDNAME=...>.
//
// Read and written with pugixml, a well-kept XML library, never by a parser
// of our own. Each record whose ends are known (record_ends.h) gets DISTANCE
// and ANT_AZ, set in place or added after its last field, indented as its
// fields are. Everything else is kept: every element, attribute, comment,
// processing instruction and text, the declaration and a byte-order mark;
// only the library's own spelling may differ from the file's where XML
// allows two (character references, the quotes around an attribute). A log
// that is not well-formed XML, or whose root is not <ADX>, is named with the
// line of the fault and not written at all.
//
// Unlike the .adi text, an ADX log is held whole in memory while it is
// rewritten (some three times its size).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "logs/adif_reader.h"
#include "logs/log_paths.h"

namespace tolvane {

struct AdxPaths {
    std::optional<AdifError> error;  // the log could not be read: nothing else counts
    std::string text;                // the log with its paths
    LogPathCounts counts;
};

// True when `start` (the first bytes of a log) opens an XML document rather
// than ADIF text: "<?xml", "<ADX" or a comment, after any byte-order mark
// and white space.
bool LooksLikeAdx(std::string_view start);

AdxPaths AddPathsToAdx(std::string_view log, const LogPathOptions& options,
                       const RecordNotes& notes);

}  // namespace tolvane
