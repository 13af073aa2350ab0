// The location file, Tolv.dat, in the working directory: a "CurSel: <index>"
// line, then one "name,grid,latitude,longitude,beacon" line per location,
// CR LF line ends. The older one-position file of the command-line
// predecessors (one line, "latitude longitude") is converted on reading and
// written back at once in the new form.
#pragma once

#include <filesystem>
#include <string>

#include "locations/location_text.h"
#include "locations/my_pos_list.h"

inline constexpr const char* kLocationFileName = "Tolv.dat";
// The name the predecessors wrote; read when Tolv.dat does not exist.
inline constexpr const char* kLegacyLocationFileName = "TOLV.DAT";

struct SaveResult {
    bool saved = true;
    // When not saved: one sentence for the user that names the file and the
    // reason ("Could not save /home/me/Tolv.dat: Permission denied.").
    std::string message;
};

struct LoadResult {
    bool usable = false;  // false: missing, unreadable, or a first line of neither form
    // What was read: Empty for an empty file and whenever the result is not
    // usable; Current or Older when a list was read.
    LocationTextForm form = LocationTextForm::Empty;
    SaveResult conversion;  // the rewrite of an older one-position file, when there was one
};

class LocationFile {
public:
    // The file lives in `directory` (the working directory in the program).
    explicit LocationFile(std::filesystem::path directory = ".");

    // Reads the file into `locations` and `curSel`. When the result is not usable,
    // both are left as they were. `curSel` is handed on as read, even when it
    // names no record. Our own form replaces the list; an older file's one
    // record is appended to it (the list is empty at start-up), the index set
    // to 0 and the file saved at once. Reads TOLV.DAT when Tolv.dat does not
    // exist; saves always go to Tolv.dat. A file larger than 128 MiB or with
    // more than two million locations is not usable.
    LoadResult Load(CMyPosList& locations, int& curSel);

    // Writes the whole list. The old file is replaced only by a complete new
    // one: on any failure it stays exactly as it was.
    SaveResult Save(const CMyPosList& locations, int curSel) const;

    std::filesystem::path Path() const;

private:
    std::filesystem::path m_directory;
};
