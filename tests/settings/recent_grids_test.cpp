// SPDX-License-Identifier: GPL-3.0-or-later
// Save's rules for the recently used grids, and what it stores.
#include "settings/recent_grids.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "tests/support/private_registry.h"

using namespace tolvane;

namespace {

std::list<std::string> Grids(std::initializer_list<const char*> grids) {
    return {grids.begin(), grids.end()};
}

// Ten grids, newest first: G0 ... G9.
std::list<std::string> TenGrids() {
    std::list<std::string> grids;
    for (int i = 9; i >= 0; --i) {
        grids.push_front("G" + std::to_string(i));
    }
    return grids;
}

class RecentGridsTest : public ::testing::Test {
protected:
    // A list stored before, read back as the window reads it at start-up.
    RecentGrids Stored(const std::list<std::string>& grids) {
        m_settings.SaveMruList(grids);
        RecentGrids recent(m_settings);
        recent.Load();
        return recent;
    }

    PrivateRegistry m_registry;
    RegistrySettings m_settings;
};

TEST_F(RecentGridsTest, SaveFollowsItsRulesInOrder) {
    struct Case {
        const char* what;
        std::list<std::string> before;
        const char* grid;
        bool added;
        std::list<std::string> after;   // in memory
        std::list<std::string> stored;  // "MruList" afterwards
    };
    std::list<std::string> tenAfterOldest = TenGrids();
    tenAfterOldest.pop_back();
    tenAfterOldest.push_front("G9");
    std::list<std::string> nine = TenGrids();
    nine.pop_back();
    std::list<std::string> newHead = nine;
    newHead.push_front("NEW");
    const Case cases[] = {
        {"empty grid", Grids({"FN31"}), "", false, Grids({"FN31"}), Grids({"FN31"})},
        {"first ever", {}, "FN31pr", true, Grids({"FN31pr"}), Grids({"FN31pr"})},
        {"newest first", Grids({"FN31"}), "JN58", true, Grids({"JN58", "FN31"}),
         Grids({"JN58", "FN31"})},
        {"head again", Grids({"FN31", "JN58"}), "FN31", false, Grids({"FN31", "JN58"}),
         Grids({"FN31", "JN58"})},
        {"case counts", Grids({"FN31PR"}), "fn31pr", true, Grids({"fn31pr", "FN31PR"}),
         Grids({"fn31pr", "FN31PR"})},
        {"eleventh drops the oldest", TenGrids(), "NEW", true, newHead, newHead},
        {"oldest of ten moves to the head", TenGrids(), "G9", true, tenAfterOldest, tenAfterOldest},
        // The trim drops the oldest in memory; the store keeps it until the
        // next Save that adds a grid.
        {"one of the nine newest", TenGrids(), "G3", false, nine, TenGrids()},
    };
    for (const Case& c : cases) {
        RecentGrids recent = Stored(c.before);
        const RecentGrids::Saved saved = recent.Save(c.grid);
        EXPECT_EQ(saved.added, c.added) << c.what;
        EXPECT_EQ(recent.Entries(), c.after) << c.what;
        EXPECT_EQ(m_settings.LoadMruList(), c.stored) << c.what;
    }
}

TEST_F(RecentGridsTest, AStoredListIsTakenWholeWhateverItsLength) {
    std::list<std::string> twelve = TenGrids();
    twelve.push_back("G10");
    twelve.push_back("G11");
    EXPECT_EQ(Stored(twelve).Entries(), twelve);
}

}  // namespace
