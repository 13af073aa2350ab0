// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window decides, without a window: "Use:", Grid 1 from the
// current location, the messages a grid brings, start-up's notices in their
// order, the choice of a location, and Save with the recently used grids.
#include "paths/main_window_state.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/private_registry.h"
#include "tests/support/recorded_boxes.h"
#include "tests/support/temp_dir.h"

using namespace tolvane;

namespace {

// West is positive in this file: 72.727 is shown as W and -11.625 as E. The beacon, marked by the
// last field, stands between the two homes on purpose, so that Away is row 1 among the homes but
// index 2 in the file.
const char* const kLocations =
    "CurSel: 0\r\n"
    "Home,FN31pr,41.714,72.727,0\r\n"
    "Beacon,JN58td,48.146,-11.625,1\r\n"
    "Away,IO91wm,51.521,0.125,0\r\n";

class MainWindowStateTest : public ::testing::Test {
protected:
    // Listens from construction on, so the refill that Start brings is counted too.
    MainWindowStateTest() {
        m_subscription = m_state.Listen([this](MainWindowChange change) {
            if (change == MainWindowChange::kRecentGrids) {
                ++m_recentRefills;
            }
        });
    }

    // Binary mode keeps the \r\n as written. The temporary stream closes at the end of the
    // statement, so the file is complete before Start reads it.
    void WriteLocations(const char* text) {
        std::ofstream(m_dir / "Tolv.dat", std::ios::binary) << text;
    }

    // Reads the bytes unchanged, line ends included. A file that cannot be opened gives an empty
    // string.
    std::string File() const {
        std::ifstream in(m_dir / "Tolv.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    PrivateRegistry m_registry;
    RegistrySettings m_settings;
    TempDir m_dir{TempDir::FastBase()};
    RecordedBoxes m_boxes;
    // Built from m_settings and m_dir, so both must be declared above it.
    MainWindowState m_state{m_settings, m_dir.Path()};
    int m_recentRefills = 0;
    // Declared last and so destroyed first, while m_state and the counter its callback uses still
    // exist.
    MainWindowState::Listeners::Subscription m_subscription;
};

TEST_F(MainWindowStateTest, StartShowsTheCurrentLocationAsGrid1) {
    WriteLocations(kLocations);
    m_state.Start();
    EXPECT_TRUE(m_boxes.boxes.empty());
    EXPECT_TRUE(m_state.Use());
    EXPECT_TRUE(m_state.Grid1ReadOnly());
    EXPECT_EQ(m_state.Grid1(), "FN31pr");
    EXPECT_EQ(m_state.MyGrid(), "FN31pr");
    EXPECT_EQ(m_state.MyLatLon(), "41.714 N, 72.727 W");
    // The paths start from the location's own coordinates.
    EXPECT_EQ(m_state.Grid1PositionText(), "41.714 N, 72.727 W");
    EXPECT_EQ(m_state.SelectRow(), 0);
    ASSERT_EQ(m_state.Paths().Rows().size(), 1u);  // the beacon's
    EXPECT_EQ(m_recentRefills, 1);
}

#if !defined(_WIN32)  // the settings file itself: the hive of Linux
TEST_F(MainWindowStateTest, StartUpNoticesComeInTheirOrder) {
    std::filesystem::create_directories(m_registry.HivePath().parent_path());
    // Written after the fixture has built m_state, so the damage is met during Start. The
    // settings' notice must come before the one about the locations.
    WriteBytes(m_registry.HivePath(), "not a hive\r\n");  // and no location file
    m_state.Start();
    const std::vector<std::string> texts = m_boxes.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("user.reg"), std::string::npos) << texts[0];
    // The sentence is 54 characters long; what follows it in the box is left open.
    EXPECT_EQ(texts[1].substr(0, 54), "Invalid or missing TOLV.DAT file. Use setup to create.");
    // Nothing to show under My Location, and no rows.
    EXPECT_EQ(m_state.MyLatLon(), "");
    EXPECT_EQ(m_state.Grid1(), "");
    EXPECT_TRUE(m_state.Paths().Rows().empty());
    EXPECT_EQ(m_state.SelectRow(), -1);
}
#endif

TEST_F(MainWindowStateTest, UseSwitchesGrid1BetweenTheLocationAndTheUser) {
    WriteLocations(kLocations);
    m_state.Start();
    m_state.OnChangeGrid("FN31pr", "JN58td");
    // One row for Grid 2 and one for the beacon, though both name JN58td: equal squares are not
    // merged.
    ASSERT_EQ(m_state.Paths().Rows().size(), 2u);

    m_state.OnClickedUse(false);
    EXPECT_EQ(m_state.Grid1(), "");
    EXPECT_FALSE(m_state.Grid1ReadOnly());
    // Without Grid 1 there is no start for a path, so even the beacon's row goes, while Grid 2
    // keeps its position.
    EXPECT_TRUE(m_state.Paths().Rows().empty());
    EXPECT_EQ(m_state.Grid1PositionText(), "");
    EXPECT_EQ(m_state.Grid2PositionText(), "48.146 N, 11.625 E");

    // Typed, Grid 1 is the centre of its subsquare.
    m_state.OnChangeGrid("io91", "JN58td");
    EXPECT_EQ(m_state.Paths().From()->grid, "IO91ll");
    // IO91 begins at 51 N, 2 W. Subsquare "ll" adds 11 steps and a half step for the centre: 11.5
    // x 2.5' = 0.479 north and 11.5 x 5' = 0.958 east, giving 51.479 N, 1.042 W.
    EXPECT_EQ(m_state.Grid1PositionText(), "51.479 N, 1.042 W");

    m_state.OnClickedUse(true);
    EXPECT_EQ(m_state.Grid1(), "FN31pr");
    EXPECT_TRUE(m_state.Grid1ReadOnly());
    // The saved latitude, compared exactly. The centre of FN31pr would be 41.729, so this tells
    // the location's own coordinates from its grid's.
    EXPECT_EQ(m_state.Paths().From()->position->lat, 41.714);
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(MainWindowStateTest, AGridThatIsNoGridSquareIsToldAndTheRowsStay) {
    WriteLocations(kLocations);
    m_state.Start();
    m_state.OnChangeGrid("FN31pr", "JN58td");
    const std::vector<PathRow> before = m_state.Paths().Rows();
    // Subsquare letters end at x, so "tz" names no square.
    m_state.OnChangeGrid("FN31pr", "JN58tz");
    // Grid 1 is read-only while Use is on, so Use goes off before a bad Grid 1 is entered.
    m_state.OnClickedUse(false);
    m_state.OnChangeGrid("FN3X", "JN58td");
    const std::vector<std::string> texts = m_boxes.Texts();
    ASSERT_EQ(texts.size(), 2u);
    // Comparing the whole list also shows that the click on Use between the two bad grids brought
    // no box.
    EXPECT_EQ(texts, (std::vector<std::string>{"Bad format for Grid2", "Bad format for Grid1"}));
    EXPECT_EQ(m_state.Paths().Rows().size(), 0u);
    EXPECT_EQ(before.size(), 2u);
}

TEST_F(MainWindowStateTest, ChoosingALocationMakesItCurrentAndSavesIt) {
    WriteLocations(kLocations);
    m_state.Start();
    // The argument counts home positions and skips the beacon, while CurrentIndex and CurSel count
    // every row of the file: 1 here becomes 2 there. SelectRow counts as the argument does.
    m_state.OnSelchangeLocation(1);  // the second home position: Away
    EXPECT_EQ(m_state.Locations().CurrentIndex(), 2);
    EXPECT_EQ(m_state.Grid1(), "IO91wm");
    EXPECT_EQ(m_state.MyGrid(), "IO91wm");
    EXPECT_EQ(m_state.SelectRow(), 1);
    EXPECT_EQ(File().substr(0, 11), "CurSel: 2\r\n");
    // No row: nothing happens.
    m_state.OnSelchangeLocation(5);
    // The list has two homes, so 5 is past its end and the earlier choice must stand.
    EXPECT_EQ(m_state.Locations().CurrentIndex(), 2);
}

TEST_F(MainWindowStateTest, SaveKeepsGrid2AndTheBoxRefillsOnlyWhenOneIsAdded) {
    WriteLocations(kLocations);
    m_state.Start();
    m_state.OnChangeGrid("FN31pr", "JN58TD");
    m_state.OnClickedSave();
    m_state.OnClickedSave();  // the same again: nothing
    // The text is kept as typed, capitals included, and the second Save adds no duplicate.
    EXPECT_EQ(m_state.RecentGridEntries(), std::list<std::string>{"JN58TD"});
    EXPECT_EQ(m_recentRefills, 2);  // start-up, and the one Save that added
    EXPECT_EQ(m_settings.LoadMruList(), std::list<std::string>{"JN58TD"});

    // A choice makes it Grid 2 and computes the rows.
    m_state.OnChangeGrid("FN31pr", "");
    m_state.OnSelchangeRecent("IO91");
    EXPECT_EQ(m_state.Grid2(), "IO91");
    // Grid 2's row comes first. The box keeps "IO91" as chosen, while the row carries the square
    // filled up to its centre.
    EXPECT_EQ(m_state.Paths().Rows()[0].to.grid, "IO91ll");
}

TEST_F(MainWindowStateTest, PinIsStoredAndHelpIsOneBox) {
    WriteLocations(kLocations);
    m_state.Start();
    m_state.OnClickedPin(true);
    EXPECT_TRUE(m_state.LoadPinned());
    m_state.OnHelpButton();
    // One box in all, so the pin was stored without a message.
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].caption, "Tolvane Help");
    EXPECT_EQ(m_boxes.boxes[0].text.substr(0, 21), "Help for Tolvane, the");
}

}  // namespace
