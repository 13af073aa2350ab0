// SPDX-License-Identifier: GPL-3.0-or-later
#include "locations/saved_locations.h"

#include <utility>

namespace tolvane {

SavedLocations::SavedLocations(std::filesystem::path directory) : m_file(std::move(directory)) {}

LoadResult SavedLocations::Load() {
    LoadResult loaded = m_file.Load();
    if (loaded.usable) {
        m_list = std::move(loaded.locations);
        m_curSel = loaded.curSel;
    }
    m_savedCurSel = m_curSel;
    KeepCurrentIndexInList();
    m_conversion = {};
    if (loaded.form == LocationTextForm::kOlder) {
        // A file read afresh: its first save is told whatever came before.
        m_saveFailure = {};
        m_conversion.result = loaded.conversion;
        m_conversion.tell = m_saveFailure.Tell(loaded.conversion.saved);
    }
    m_listeners.Notify(LocationsChange::kList);
    return loaded;
}

const CLocation* SavedLocations::Current() const {
    if (m_curSel < 0 || std::size_t(m_curSel) >= m_list.size()) {
        return nullptr;
    }
    return &m_list.at(std::size_t(m_curSel));
}

void SavedLocations::KeepCurrentIndexInList() {
    // A hand-edited file can name a location that does not exist: the first
    // one is then the current location (and is saved as such next time).
    if (!m_list.empty() && (m_curSel < 0 || std::size_t(m_curSel) >= m_list.size())) {
        m_curSel = 0;
    }
}

SaveOutcome SavedLocations::Save() {
    KeepCurrentIndexInList();
    SaveOutcome outcome;
    outcome.result = m_file.Save(m_list, m_curSel);
    if (outcome.result.saved) {
        m_savedCurSel = m_curSel;
    }
    outcome.tell = m_saveFailure.Tell(outcome.result.saved);
    return outcome;
}

SaveOutcome SavedLocations::SaveChangedList() {
    SaveOutcome outcome = Save();
    m_listeners.Notify(LocationsChange::kList);
    return outcome;
}

SaveOutcome SavedLocations::SelectCurrent(int index) {
    m_curSel = index;
    SaveOutcome outcome = Save();
    m_listeners.Notify(LocationsChange::kCurrent);
    return outcome;
}

SaveOutcome SavedLocations::KeepCurrent(int index) {
    const int before = m_curSel;
    m_curSel = index;
    KeepCurrentIndexInList();
    if (m_curSel != before) {
        m_listeners.Notify(LocationsChange::kCurrent);
    }
    if (m_curSel == m_savedCurSel && !m_saveFailure.Failing()) {
        return {};
    }
    return Save();
}

SaveOutcome SavedLocations::Add(const CLocation& location) {
    m_list.Append(location);
    return SaveChangedList();
}

SaveOutcome SavedLocations::Replace(std::size_t index, const CLocation& location) {
    m_list.at(index) = location;
    return SaveChangedList();
}

SaveOutcome SavedLocations::Remove(std::size_t index) {
    if (!CanRemove() || index >= m_list.size()) {
        return {};
    }
    m_list.RemoveAt(index);
    if (m_curSel >= int(index) && m_curSel > 0) {
        --m_curSel;
    }
    return SaveChangedList();
}

SaveOutcome SavedLocations::Copy(std::size_t index) {
    CLocation copy = m_list.at(index);
    copy.m_strName += "_C";
    m_list.Append(std::move(copy));
    return SaveChangedList();
}

}  // namespace tolvane
