// SPDX-License-Identifier: GPL-3.0-or-later
// The one owner of the saved locations while the program runs: the list, the
// current location's index, and the file they are saved to. Every change is
// saved at once, as a whole new file; each operation returns how the save
// went.
//
// The current index counts every record, beacons included. Whenever the list
// is not empty it names a record: an index the file gave that names none
// becomes 0, the first record.
#pragma once

#include <cstddef>
#include <filesystem>
#include <utility>

#include "files/tell_once.h"
#include "listeners/change_listeners.h"
#include "locations/location.h"
#include "locations/location_file.h"
#include "locations/my_pos_list.h"

namespace tolvane {

// A save's result, and whether the user should hear of its failure
// (files/tell_once.h). The copies a save kept (result.keptCopies) are told
// every time: each is kept once.
struct SaveOutcome {
    SaveResult result;
    bool tell = false;
};

// What changed, as the owner tells its views.
enum class LocationsChange {
    kList,     // the records (and perhaps the current index with them)
    kCurrent,  // only which record is current
};

class SavedLocations {
public:
    using Listeners = ChangeListeners<LocationsChange>;
    explicit SavedLocations(std::filesystem::path directory = ".");

    // Reads the file (see LocationFile::Load). An older file's conversion is
    // saved as any change is: `conversion` below tells whether to report it.
    LoadResult Load();
    // The conversion's save at the last Load, with the rule above applied.
    const SaveOutcome& Conversion() const { return m_conversion; }

    std::size_t size() const { return m_list.size(); }
    bool empty() const { return m_list.empty(); }
    const CLocation& at(std::size_t index) const { return m_list.at(index); }

    int CurrentIndex() const { return m_curSel; }
    // The current record; null when the list is empty.
    const CLocation* Current() const;

    // Makes the record at `index` current and saves.
    SaveOutcome SelectCurrent(int index);
    // Makes the record at `index` current, and saves only when the file does
    // not hold that index yet (or the last save failed).
    SaveOutcome KeepCurrent(int index);
    // Appends a copy of `location`; no index moves.
    SaveOutcome Add(const CLocation& location);
    // Puts `location` in the place of the record at `index`.
    SaveOutcome Replace(std::size_t index, const CLocation& location);
    // The last location cannot be removed: the list never becomes empty
    // once it holds a location.
    bool CanRemove() const { return m_list.size() > 1; }
    // Removes the record at `index` when CanRemove; else changes nothing and
    // saves nothing. A current location behind it keeps its identity; when
    // the current one itself goes, the one before it becomes current, or the
    // new first one when the first went.
    SaveOutcome Remove(std::size_t index);
    // Appends a copy of the record at `index` with "_C" after its name.
    SaveOutcome Copy(std::size_t index);

    // The file the list is read from and saved to.
    std::filesystem::path Path() const { return m_file.Path(); }

    // Every view of the list (the Select box, the Setup list, the paths)
    // listens here and follows each change as it is made, before the
    // operation that made it returns.
    [[nodiscard]] Listeners::Subscription Listen(Listeners::Listener listener) const {
        return m_listeners.Listen(std::move(listener));
    }

private:
    void KeepCurrentIndexInList();
    SaveOutcome Save();
    // Saves a change to the records and tells the views.
    SaveOutcome SaveChangedList();

    LocationFile m_file;
    CMyPosList m_list;
    int m_curSel = 0;
    int m_savedCurSel = 0;
    TellOnce m_saveFailure;
    SaveOutcome m_conversion;
    Listeners m_listeners;
};

}  // namespace tolvane
