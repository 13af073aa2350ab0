// SPDX-License-Identifier: GPL-3.0-or-later
// The location file, Tolv.dat, in the working directory: a "CurSel: <index>"
// line, then one "name,grid,latitude,longitude,beacon" line per location,
// CR LF line ends. The older one-position file of the command-line
// predecessors (one line, "latitude longitude") is converted on reading and
// written back at once in the new form.
//
// Nothing the user wrote is lost by a save. Before the file is replaced, a
// copy is kept beside it whenever the save would drop something:
//   Tolv.dat.old                the older one-position file, before its conversion
//   Tolv.dat.damaged-<time>     the file as read, when lines of it had more
//                               fields than a location (saving changes them)
//   Tolv.dat.unusable-<time>    a file that could not be read as a list at all
//   Tolv.dat.conflict-<time>    the file as someone else left it, when it was
//                               changed since we read or wrote it
// A name already taken gets "-2", "-3", ... after it; no copy is overwritten.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/read_file.h"
#include "locations/location_text.h"
#include "locations/my_pos_list.h"

namespace tolvane {

inline constexpr const char* kLocationFileName = "Tolv.dat";

struct SaveResult {
    bool saved = true;
    // When not saved: one sentence for the user that names the file and the
    // reason ("Could not save /home/me/Tolv.dat: Permission denied.").
    std::string message;
    // Sentences for the user about copies this save kept beside the file
    // ("... is kept as /home/me/Tolv.dat.conflict-20250101-120000."), saved or not.
    std::vector<std::string> keptCopies;
};

struct LoadResult {
    bool usable = false;  // false: missing, unreadable, or a first line of neither form
    // What was read: Empty for an empty file and whenever the result is not
    // usable; Current or Older when a list was read.
    LocationTextForm form = LocationTextForm::kEmpty;
    // Why a file that exists is not usable, as a sentence for the user
    // ("Permission denied."); empty when usable or missing.
    std::string reason;
    // Lines with more fields than a location (line 1 is the CurSel line),
    // and a sentence for the user that names them; empty when there are none.
    std::vector<std::size_t> overfullLines;
    std::string overfullMessage;
    SaveResult conversion;  // the rewrite of an older one-position file, when there was one
    // The list read and its "CurSel:" index as read (even when it names no
    // record); empty and 0 unless a list was read.
    CMyPosList locations;
    int curSel = 0;
};

// The file a load reads in `directory`: Tolv.dat, or TOLV.DAT of the
// predecessors when no Tolv.dat exists (a link to nothing counts as existing:
// the file it names is created by the first save).
std::filesystem::path LocationFileToRead(const std::filesystem::path& directory);

// Reads the list from `file` and never writes anything: for programs that
// only look at the saved locations (tolvane-path). An older one-position
// file gives its one record, converted in memory only.
LoadResult ReadLocationFileOnly(const std::filesystem::path& file);

class LocationFile {
public:
    // The file lives in `directory` (the working directory in the program).
    explicit LocationFile(std::filesystem::path directory = ".");

    // Reads the file. An older file's one record comes with the index 0, and
    // the file is saved at once in our form (the original kept as
    // Tolv.dat.old). Reads TOLV.DAT when no Tolv.dat exists (a link to
    // nothing counts as existing: the file it names is created by the first
    // save); saves always go to Tolv.dat. Files beyond the limits of
    // files/file_limits.h are not usable.
    LoadResult Load();

    // Writes the whole list. The old file is replaced only by a complete new
    // one: on any failure it stays exactly as it was. A copy is kept first
    // when the save would drop something (see above); when that copy cannot
    // be made, nothing is saved.
    SaveResult Save(const CMyPosList& locations, int curSel);

    std::filesystem::path Path() const;

private:
    struct CopyToKeep {
        std::string suffix;  // after "Tolv.dat"
        std::string what;    // for the user: "The older one-position Tolv.dat"
        std::string bytes;
    };
    SaveResult SaveText(const std::string& text);
    bool KeepCopy(const CopyToKeep& copy, SaveResult& result) const;

    std::filesystem::path m_directory;
    // Tolv.dat as we last read or wrote it: a save that finds anything else
    // there keeps that as a conflict copy first.
    FileStamp m_known;
    // What the next save must keep a copy of before it replaces the file.
    std::optional<CopyToKeep> m_keepBeforeSave;
};

}  // namespace tolvane
