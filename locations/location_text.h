// SPDX-License-Identifier: GPL-3.0-or-later
// The whole text of the location file, without the file itself: telling its
// two forms apart, reading it into a list, and writing a list as text.
//
// The program's own form: a first line "CurSel: <index>", then one location
// per line (location_line.h). The older one-position form of the
// command-line predecessors: one line "<latitude> <longitude>", the rest of
// the file ignored. Lines end in CR LF when written; reading takes CR LF and
// a lone LF alike, and a CR just before the line end (or the end of the
// file) is never part of a field. Only the first 31 characters of the first
// line are read, as the predecessors read them; the rest of that line is
// skipped, never read as a location (and must be white space in the older
// form).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_limits.h"
#include "locations/my_pos_list.h"

namespace tolvane {

enum class LocationTextForm {
    kEmpty,    // no bytes at all: nothing to load
    kCurrent,  // the "CurSel:" form
    kOlder,    // the older one-position form, with its one record
    kRefused,  // a first line of neither form, or more than kMaxLocationLines lines
};

struct LocationText {
    LocationTextForm form = LocationTextForm::kEmpty;
    int curSel = 0;        // Current: as read, even when it names no record; Older: 0
    CMyPosList locations;  // Current: one record per line; Older: the one record
    // Current: the lines (1 is the CurSel line) with more fields than a
    // location, most likely a comma in a name. Saving would change them.
    std::vector<std::size_t> overfullLines;
    bool tooManyLines = false;  // Refused for its length, not for its first line
};

LocationText ParseLocationText(std::string_view bytes);

// The whole file in the program's own form, CR LF line ends.
std::string FormatLocationText(const CMyPosList& locations, int curSel);

}  // namespace tolvane
