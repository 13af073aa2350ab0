// SPDX-License-Identifier: GPL-3.0-or-later
// The recently used far-station grids: the one owner of the list and its
// rules. Save puts a grid at the head; the list survives restarts in the
// settings ("MruList").
//
// The rules of Save, in order: an empty grid changes nothing. The oldest
// entries go until at most nine are left, before the duplicate test and
// whether or not a grid is added, so saving the oldest grid of a full list
// brings it back to the head. A grid equal, byte for byte, to an entry is
// not added again and nothing is stored (an entry is never moved). Otherwise
// the grid goes to the head and the list is stored.
//
// A view that shows the list refills itself only after a Save that added a
// grid: between two such Saves it can lag behind the list by the entries
// the trim dropped, and a choice made in it reads the view's own entry.
#pragma once

#include <list>
#include <string>

#include "settings/registry_settings.h"

namespace tolvane {

class RecentGrids {
public:
    // After a Save that adds a grid the list holds the new grid and at most
    // this many of the ones before it.
    static constexpr std::size_t kKeptBehindNewGrid = 9;

    // Reads and stores the list through `settings`, which must outlive it.
    explicit RecentGrids(RegistrySettings& settings) : m_settings(settings) {}

    // The stored list, taken whole whatever its length.
    void Load() { m_grids = m_settings.LoadMruList(); }

    // Newest first.
    const std::list<std::string>& Entries() const { return m_grids; }

    // What a Save did.
    struct Saved {
        bool added = false;     // the view refills itself
        SettingsWrite write{};  // the store's word when `added`
    };
    Saved Save(const std::string& grid);

private:
    RegistrySettings& m_settings;
    std::list<std::string> m_grids;
};

}  // namespace tolvane
