// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>

#include "registry/registry.h"
#include "resources/resource_ids.h"
#include "settings/registry_settings.h"
#include "tests/support/control_of.h"
#include "tests/support/hover_text.h"
#include "tests/support/modal_script.h"
#include "tests/ui/gui_fixture.h"
#include "tests/ui/main_window_run.h"
#include "tests/ui/program_run.h"
#include "ui/common/window_placement.h"
#include "ui/main/about_dlg.h"
#include "ui/main/tolvane_app.h"
#include "ui/main/tolvane_dlg.h"
#include "widgets/report_list.h"
#include "widgets/tooltips.h"

using namespace tolvane;

namespace {

// Home (FN31pr), B1 (FN42ll, beacon), Away (EM79ll), B2 (IO91wm, beacon), each
// at its grid's centre.
const char* const kFourLocations =
    "CurSel: 0\r\n"
    "Home,FN31pr,41.729,72.708,0\r\n"
    "B1,FN42ll,42.479,71.042,1\r\n"
    "Away,EM79ll,39.479,85.042,0\r\n"
    "B2,IO91wm,51.521,0.125,1\r\n";

using Row = std::vector<std::string>;

class MainWindowTest : public GuiTest {
protected:
    // Runs the window as the program does, in its modal loop, with `steps`
    // as the user's actions; the last step closes it.
    static void Run(CTolvaneDlg& dialog, std::vector<Step> steps) {
        RunMainWindow(dialog, std::move(steps));
    }

    static void Close(QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }

    static QLineEdit* Edit(const QWidget& dialog, int id) {
        return ControlOf<QLineEdit>(&dialog, id);
    }
    static QCheckBox* Check(const QWidget& dialog, int id) {
        return ControlOf<QCheckBox>(&dialog, id);
    }
    static QComboBox* Combo(const QWidget& dialog, int id) {
        return ControlOf<QComboBox>(&dialog, id);
    }
    static QString Label(const QWidget& dialog, int id) {
        return ControlOf<QLabel>(&dialog, id)->text();
    }

    static std::vector<Row> Rows(const QWidget& dialog) {
        const auto* list = ControlOf<ReportListView>(&dialog, IDC_RESULTS);
        std::vector<Row> rows;
        for (int row = 0; row < list->ItemCount(); ++row) {
            Row cells;
            for (int column = 0; column < 6; ++column) {
                cells.push_back(list->ItemText(row, column).toStdString());
            }
            rows.push_back(cells);
        }
        return rows;
    }

    static std::vector<std::string> RecentGrids(const QWidget& dialog) {
        std::vector<std::string> grids;
        const QComboBox* recent = Combo(dialog, IDC_RECENT);
        for (int i = 0; i < recent->count(); ++i) {
            grids.push_back(recent->itemText(i).toStdString());
        }
        return grids;
    }

    // Types into a field key by key, as a user would.
    static void Type(QLineEdit* field, const char* keys) { QTest::keyClicks(field, keys); }
    static void Erase(QLineEdit* field, int count) {
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(field, Qt::Key_Backspace);
        }
    }
    static void Click(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    static void Click(QWidget& dialog, int buttonId) {
        QTest::mouseClick(ControlOf<QPushButton>(&dialog, buttonId), Qt::LeftButton);
    }
    static void Choose(QComboBox* combo, int entry) {
        combo->setCurrentIndex(entry);
        emit combo->activated(entry);
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const RecordedMessageBox& box : m_boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }
};

const Row kJn58tdRow = {"FN31pr", "JN58td", "52.37", "297.69", "3947.75", "6353.28"};
const Row kB1Row = {"FN31pr", "FN42ll (B)", "58.30", "239.42", "100.09", "161.07"};
const Row kB2Row = {"FN31pr", "IO91wm (B)", "52.24", "288.61", "3373.90", "5429.77"};

TEST_F(MainWindowTest, TypedGridsGiveTheFarStationAndEveryBeacon) {
    WriteFile("Tolv.dat", kFourLocations);
    CTolvaneDlg dialog(m_settings);
    Run(dialog, {[&] {
                     Click(Check(dialog, IDC_USE));  // Grid 1 becomes the user's to type
                     ASSERT_FALSE(Check(dialog, IDC_USE)->isChecked());
                     EXPECT_TRUE(Rows(dialog).empty());

                     QLineEdit* grid1 = Edit(dialog, IDC_GRID1);
                     QLineEdit* grid2 = Edit(dialog, IDC_GRID2);
                     Type(grid1, "fn31pr");
                     EXPECT_EQ(grid1->text(), "FN31PR");
                     Type(grid2, "JN58TD");
                     EXPECT_EQ(Rows(dialog), (std::vector<Row>{kJn58tdRow, kB1Row, kB2Row}));
                     EXPECT_EQ(Label(dialog, IDC_LATLON1), "41.729 N, 72.708 W");
                     EXPECT_EQ(Label(dialog, IDC_LATLON2), "48.146 N, 11.625 E");

                     // Fewer than six characters: the beacons only, and no position
                     // beside an unfinished grid.
                     Erase(grid2, 1);
                     EXPECT_EQ(Rows(dialog), (std::vector<Row>{kB1Row, kB2Row}));
                     EXPECT_EQ(Label(dialog, IDC_LATLON2), "");
                     Erase(grid2, 1);  // JN58 is a grid: the label follows it
                     EXPECT_EQ(Label(dialog, IDC_LATLON2), "48.479 N, 10.958 E");
                     Erase(grid2, 1);
                     EXPECT_EQ(Rows(dialog), (std::vector<Row>{kB1Row, kB2Row}));
                     EXPECT_EQ(Label(dialog, IDC_LATLON2), "");
                     Erase(grid2, 3);
                     EXPECT_EQ(Rows(dialog), (std::vector<Row>{kB1Row, kB2Row}));
                     EXPECT_EQ(Label(dialog, IDC_LATLON1), "41.729 N, 72.708 W");
                     EXPECT_EQ(Label(dialog, IDC_LATLON2), "");

                     Type(grid2, "FN42");
                     EXPECT_EQ(grid2->text(), "FN42");
                     EXPECT_EQ(Rows(dialog).at(0).at(1), "FN42ll");

                     Erase(grid2, 4);
                     Type(grid2, "FN31PR");  // the same grid as Grid 1
                     EXPECT_EQ(Rows(dialog).at(0),
                               (Row{"FN31pr", "FN31pr", "0.00", "0.00", "0.00", "0.00"}));
                     EXPECT_EQ(Label(dialog, IDC_LATLON1), "41.729 N, 72.708 W");
                     EXPECT_EQ(Label(dialog, IDC_LATLON2), "41.729 N, 72.708 W");
                     EXPECT_TRUE(m_boxes.empty());
                 },
                 [&] { Close(dialog); }});
}

TEST_F(MainWindowTest, BadGridsAreToldAndLeaveTheList) {
    WriteFile("Tolv.dat", kFourLocations);
    CTolvaneDlg dialog(m_settings);
    Run(dialog, {[&] {
                     Click(Check(dialog, IDC_USE));
                     QLineEdit* grid1 = Edit(dialog, IDC_GRID1);
                     QLineEdit* grid2 = Edit(dialog, IDC_GRID2);

                     // Grid 1 empty: Grid 2 changes nothing.
                     Type(grid2, "JN58TD");
                     EXPECT_TRUE(Rows(dialog).empty());
                     Erase(grid2, 6);

                     Type(grid1, "FN31PR");
                     const std::vector<Row> beaconsOnly = Rows(dialog);
                     ASSERT_EQ(beaconsOnly.size(), 2u);
                     Type(grid2, "FN2");
                     EXPECT_TRUE(m_boxes.empty());
                     Type(grid2, "X");
                     ASSERT_EQ(Messages(), std::vector<std::string>{"Bad format for Grid2"});
                     EXPECT_EQ(m_boxes[0].caption, "Tolvane Status");
                     EXPECT_EQ(Rows(dialog), beaconsOnly);

                     // Six characters, one of them outside ASCII: refused like any
                     // other.
                     Erase(grid2, 4);
                     Type(grid2, "FN31P");
                     QKeyEvent eAcute(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier,
                                      QString::fromUtf8("\u00e9"));
                     QApplication::sendEvent(grid2, &eAcute);
                     EXPECT_EQ(grid2->text(), QString::fromUtf8("FN31P\u00c9"));
                     EXPECT_EQ(Messages().back(), "Bad format for Grid2");
                     EXPECT_EQ(Rows(dialog), beaconsOnly);

                     // A bad Grid 1 is told at every keystroke in either field, from
                     // the fourth character (the padding rule) on.
                     Erase(grid2, 4);
                     m_boxes.clear();
                     Erase(grid1, 6);
                     Type(grid1, "SN31PR");
                     Type(grid2, "A");
                     EXPECT_EQ(Messages(), (std::vector<std::string>{"Bad format for Grid1",
                                                                     "Bad format for Grid1",
                                                                     "Bad format for Grid1"}));
                 },
                 [&] { Close(dialog); }});
}

TEST_F(MainWindowTest, UseTakesTheCurrentLocationAndItsOwnCoordinates) {
    WriteFile("Tolv.dat",
              "CurSel: 0\r\nHome,FN31pr,41.714,72.727,0\r\nB1,FN42ll,42.479,71.042,1\r\n");
    CTolvaneDlg dialog(m_settings);
    Run(dialog, {[&] {
                     QLineEdit* grid1 = Edit(dialog, IDC_GRID1);
                     EXPECT_TRUE(Check(dialog, IDC_USE)->isChecked());
                     EXPECT_TRUE(grid1->isReadOnly());
                     EXPECT_EQ(grid1->text(), "FN31pr");
                     EXPECT_EQ(Edit(dialog, IDC_MYGRID)->text(), "FN31pr");
                     EXPECT_EQ(Edit(dialog, IDC_MYLATLON)->text(), "41.714 N, 72.727 W");
                     EXPECT_EQ(Rows(dialog).size(), 1u);  // B1 alone: Grid 2 is empty
                     // The position of the grid in each field, from the start.
                     EXPECT_EQ(Label(dialog, IDC_LATLON1), "41.714 N, 72.727 W");
                     EXPECT_EQ(Label(dialog, IDC_LATLON2), "");

                     Type(Edit(dialog, IDC_GRID2), "JN58TD");
                     EXPECT_EQ(Rows(dialog).at(0),
                               (Row{"FN31pr", "JN58td", "52.36", "297.68", "3949.15", "6355.54"}));
                     EXPECT_EQ(Label(dialog, IDC_LATLON1), "41.714 N, 72.727 W");

                     Click(Check(dialog, IDC_USE));
                     EXPECT_EQ(grid1->text(), "");
                     EXPECT_FALSE(grid1->isReadOnly());
                     EXPECT_TRUE(Rows(dialog).empty());
                     EXPECT_EQ(Label(dialog, IDC_LATLON1), "");  // Grid 1 is empty now

                     Click(Check(dialog, IDC_USE));
                     EXPECT_TRUE(grid1->isReadOnly());
                     EXPECT_EQ(Rows(dialog).size(), 2u);
                     EXPECT_EQ(Label(dialog, IDC_LATLON1), "41.714 N, 72.727 W");
                 },
                 [&] { Close(dialog); }});
}

TEST_F(MainWindowTest, ReadOnlyFieldsAreDrawnOnTheWindowsBackground) {
    WriteFile("Tolv.dat", kFourLocations);
    CTolvaneDlg dialog(m_settings);
    auto background = [&](int id) { return Edit(dialog, id)->palette().color(QPalette::Base); };
    Run(dialog, {[&] {
                     const QColor window = dialog.palette().color(QPalette::Window);
                     const QColor typing = Edit(dialog, IDC_GRID2)->palette().color(QPalette::Base);
                     ASSERT_NE(window, typing);
                     for (int id : {IDC_MYLATLON, IDC_MYGRID, IDC_GRID1}) {
                         EXPECT_TRUE(Edit(dialog, id)->isReadOnly()) << id;
                         EXPECT_EQ(background(id), window) << id;
                     }
                     Click(Check(dialog, IDC_USE));  // Grid 1 becomes a field to type into
                     EXPECT_FALSE(Edit(dialog, IDC_GRID1)->isReadOnly());
                     EXPECT_EQ(background(IDC_GRID1), typing);
                     Click(Check(dialog, IDC_USE));
                     EXPECT_EQ(background(IDC_GRID1), window);
                 },
                 [&] { Close(dialog); }});
}

TEST_F(MainWindowTest, ChoosingALocationMakesItCurrentAndSavesAtOnce) {
    WriteFile("Tolv.dat", kFourLocations);
    CTolvaneDlg dialog(m_settings);
    Run(dialog, {[&] {
                     QComboBox* locations = Combo(dialog, IDC_LOCATION);
                     ASSERT_EQ(locations->count(), 2);
                     EXPECT_EQ(locations->itemText(0), "Home, FN31pr");
                     EXPECT_EQ(locations->itemText(1), "Away, EM79ll");
                     EXPECT_EQ(locations->currentIndex(), 0);

                     Choose(locations, 1);
                     EXPECT_EQ(dialog.Locations().CurrentIndex(), 2);
                     EXPECT_EQ(Edit(dialog, IDC_MYGRID)->text(), "EM79ll");
                     EXPECT_EQ(Edit(dialog, IDC_MYLATLON)->text(), "39.479 N, 85.042 W");
                     EXPECT_EQ(Edit(dialog, IDC_GRID1)->text(), "EM79ll");
                     EXPECT_EQ(Rows(dialog).at(0).at(0), "EM79ll");
                     EXPECT_EQ(ReadFile("Tolv.dat").substr(0, 11), "CurSel: 2\r\n");
                 },
                 [&] { Close(dialog); }});
}

TEST_F(MainWindowTest, ACurrentIndexBeyondTheListShowsTheFirstLocation) {
    for (const char* index : {"7", "-1"}) {
        WriteFile("Tolv.dat",
                  std::string("CurSel: ") + index +
                      "\r\nB1,FN42ll,42.479,71.042,1\r\nHome,FN31pr,41.729,72.708,0\r\n");
        CTolvaneDlg dialog(m_settings);
        Run(dialog, {[&] {
                         EXPECT_EQ(dialog.Locations().CurrentIndex(), 0) << index;
                         EXPECT_EQ(Edit(dialog, IDC_MYGRID)->text(), "FN42ll") << index;
                         // The first location is a beacon: no combo entry is selected.
                         EXPECT_EQ(Combo(dialog, IDC_LOCATION)->currentIndex(), -1) << index;
                     },
                     [&] { Close(dialog); }});
    }
}

TEST_F(MainWindowTest, AMissingFileIsToldOnceAndTheWindowStartsEmpty) {
    CTolvaneDlg dialog(m_settings);
    Run(dialog,
        {[&] {
             ASSERT_EQ(Messages(), std::vector<std::string>{
                                       "Invalid or missing TOLV.DAT file. Use setup to create."});
             EXPECT_EQ(m_boxes[0].caption, "Tolvane Status");
             EXPECT_EQ(dialog.windowTitle(), "Tolvane 1.01");
             EXPECT_TRUE(Check(dialog, IDC_USE)->isChecked());
             EXPECT_FALSE(Check(dialog, IDC_PIN)->isChecked());
             EXPECT_EQ(Combo(dialog, IDC_RECENT)->count(), 0);
             EXPECT_EQ(Combo(dialog, IDC_LOCATION)->count(), 0);
             EXPECT_TRUE(Rows(dialog).empty());
             const auto* list = ControlOf<ReportListView>(&dialog, IDC_RESULTS);
             QStringList headings;
             for (int column = 0; column < 6; ++column) {
                 headings << list->ColumnHeading(column);
             }
             EXPECT_EQ(headings, (QStringList{"From", "To", "Bearing", "Reverse", "Miles", "kM"}));
             EXPECT_FALSE(std::filesystem::exists(WorkingDirectory() / "Tolv.dat"));
             EXPECT_EQ(dialog.focusWidget(), Edit(dialog, IDC_GRID2));
         },
         [&] { Close(dialog); }});
}

TEST_F(MainWindowTest, AFailedSaveIsToldOnceInWholeSentencesAndKeepsTheChoice) {
    WriteFile("Tolv.dat", kFourLocations);
    CTolvaneDlg dialog(m_settings);
    Run(dialog, {[&] {
                     // Nothing can replace a folder that has taken the file's place.
                     std::filesystem::remove(WorkingDirectory() / "Tolv.dat");
                     std::filesystem::create_directory(WorkingDirectory() / "Tolv.dat");

                     QComboBox* locations = Combo(dialog, IDC_LOCATION);
                     Choose(locations, 1);
                     ASSERT_EQ(m_boxes.size(), 1u);
                     const std::string path = (WorkingDirectory() / "Tolv.dat").string();
                     EXPECT_EQ(m_boxes[0].text.rfind("Could not save " + path + ": ", 0), 0u)
                         << m_boxes[0].text;
                     EXPECT_NE(m_boxes[0].text.find(".\nYour change is shown on screen, but it "
                                                    "is not in the file yet."),
                               std::string::npos)
                         << m_boxes[0].text;
                     // The choice is on screen.
                     EXPECT_EQ(Edit(dialog, IDC_MYGRID)->text(), "EM79ll");
                     EXPECT_EQ(dialog.Locations().CurrentIndex(), 2);

                     Choose(locations, 0);  // failing again: not told again
                     EXPECT_EQ(m_boxes.size(), 1u);
                     EXPECT_EQ(dialog.Locations().size(), 4u);
                     EXPECT_EQ(dialog.Locations().CurrentIndex(), 0);
                 },
                 [&] { Close(dialog); }});
}

TEST_F(MainWindowTest, RecentlyUsedGridsKeepTheTenNewestAndSurviveARestart) {
    std::vector<std::string> saved;
    CTolvaneDlg dialog(m_settings);
    Run(dialog, {[&] {
                     m_boxes.clear();
                     QLineEdit* grid2 = Edit(dialog, IDC_GRID2);
                     QComboBox* recent = Combo(dialog, IDC_RECENT);
                     auto save = [&](const char* grid) {
                         grid2->clear();
                         Type(grid2, grid);
                         Click(dialog, IDC_SAVE);
                     };

                     Click(dialog, IDC_SAVE);  // Grid 2 empty: nothing
                     EXPECT_TRUE(RecentGrids(dialog).empty());

                     const char* grids[] = {"AA00", "BB11", "CC22", "DD33", "EE44", "FF55",
                                            "GG66", "HH77", "II88", "JJ99", "KK00"};
                     for (const char* grid : grids) {
                         save(grid);
                     }
                     EXPECT_EQ(recent->count(), 10);
                     EXPECT_EQ(RecentGrids(dialog).front(), "KK00");
                     EXPECT_EQ(RecentGrids(dialog).back(), "BB11");
                     EXPECT_EQ(recent->currentText(), "KK00");

                     save("KK00");  // already at the head: nothing changes
                     EXPECT_EQ(RecentGrids(dialog).front(), "KK00");
                     save("BB11");  // the oldest of ten comes back to the head
                     EXPECT_EQ(RecentGrids(dialog).front(), "BB11");
                     EXPECT_EQ(recent->count(), 10);
                     // One of the nine newest: the list behind the combo is trimmed to
                     // nine, the combo keeps showing ten and nothing is stored.
                     save("EE44");
                     EXPECT_EQ(recent->count(), 10);
                     EXPECT_EQ(m_settings.LoadMruList().size(), 10u);
                     save("ZZ00");
                     EXPECT_EQ(recent->count(), 10);  // nine kept behind the new head
                     EXPECT_EQ(RecentGrids(dialog).front(), "ZZ00");

                     // Choosing an entry puts it into Grid 2 and recomputes.
                     grid2->clear();
                     Choose(recent, 1);
                     EXPECT_EQ(grid2->text(), "BB11");
                     saved = RecentGrids(dialog);
                 },
                 [&] { Close(dialog); }});

    CTolvaneDlg restarted(m_settings);
    Run(restarted, {[&] {
                        EXPECT_EQ(RecentGrids(restarted), saved);
                        EXPECT_EQ(Combo(restarted, IDC_RECENT)->currentIndex(), 0);
                        EXPECT_EQ(Edit(restarted, IDC_GRID2)->text(), "");
                    },
                    [&] { Close(restarted); }});
    for (const std::string& message : Messages()) {
        EXPECT_EQ(message, "Invalid or missing TOLV.DAT file. Use setup to create.");
    }
}

TEST_F(MainWindowTest, LetterCaseTellsRecentGridsApart) {
    // Typed letters become upper case, so the lower-case twin comes from the
    // stored list.
    m_settings.SaveMruList({"fn31pr"});
    CTolvaneDlg dialog(m_settings);
    Run(dialog, {[&] {
                     Type(Edit(dialog, IDC_GRID2), "FN31PR");
                     Click(dialog, IDC_SAVE);
                     EXPECT_EQ(RecentGrids(dialog), (std::vector<std::string>{"FN31PR", "fn31pr"}));
                 },
                 [&] { Close(dialog); }});
    EXPECT_EQ(m_settings.LoadMruList(), (std::list<std::string>{"FN31PR", "fn31pr"}));
}

TEST_F(MainWindowTest, PlacementComesBackExactly) {
    WriteFile("Tolv.dat", kFourLocations);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    WindowRect closedAt;
    RunProgram({[&](CTolvaneDlg& dialog) {
                    dialog.move(screen.left() + 40, screen.top() + 30);
                    closedAt = CaptureNormalRect(&dialog);
                },
                [&](CTolvaneDlg& dialog) { Close(dialog); }});
    EXPECT_EQ(m_settings.ReadPlacement(kMainWindowSection), closedAt);

    RunProgram(
        {[&](CTolvaneDlg& dialog) {
             EXPECT_EQ(CaptureNormalRect(&dialog), closedAt);

             // A rectangle wholly outside every screen is not applied.
             const QPoint before = dialog.pos();
             const WindowRect farAway = {screen.right() + 5000, 0, screen.right() + 5600, 400};
             EXPECT_FALSE(ApplyNormalRect(&dialog, farAway));
             EXPECT_EQ(dialog.pos(), before);
         },
         [&](CTolvaneDlg& dialog) { Close(dialog); }});
}

// Pin used to recreate the native window, which hides it, and hiding a dialog
// ends its modal loop: one click closed the program.
TEST_F(MainWindowTest, PinKeepsTheRunningWindowOpenWhereItIsAndIsStoredAtOnce) {
    WriteFile("Tolv.dat", kFourLocations);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QPoint placedAt;
    WindowRect closedAt;
    auto stillShown = [&](CTolvaneDlg& dialog) {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        EXPECT_EQ(dialog.pos(), placedAt);
        EXPECT_EQ(dialog.focusWidget(), Check(dialog, IDC_PIN));  // where the click put it
    };
    auto pinned = [](CTolvaneDlg& dialog) {
        const bool flag = dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        EXPECT_EQ(dialog.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), flag);
        return flag;
    };
    RunProgram({[&](CTolvaneDlg& dialog) {
                    dialog.move(screen.left() + 60, screen.top() + 50);
                    placedAt = dialog.pos();
                    EXPECT_FALSE(pinned(dialog));
                    Click(Check(dialog, IDC_PIN));
                },
                [&](CTolvaneDlg& dialog) {
                    stillShown(dialog);
                    EXPECT_TRUE(pinned(dialog));
                    EXPECT_TRUE(m_settings.LoadPinned());
                    Click(Check(dialog, IDC_PIN));
                },
                [&](CTolvaneDlg& dialog) {
                    stillShown(dialog);
                    EXPECT_FALSE(pinned(dialog));
                    EXPECT_FALSE(m_settings.LoadPinned());
                    Click(Check(dialog, IDC_PIN));
                    closedAt = CaptureNormalRect(&dialog);
                },
                [&](CTolvaneDlg& dialog) { Close(dialog); }});
    EXPECT_EQ(m_settings.ReadPlacement(kMainWindowSection), closedAt);

    // Started pinned, it can be unpinned and keeps running.
    RunProgram({[&](CTolvaneDlg& dialog) {
                    EXPECT_TRUE(Check(dialog, IDC_PIN)->isChecked());
                    EXPECT_TRUE(pinned(dialog));
                    placedAt = dialog.pos();
                    Click(Check(dialog, IDC_PIN));
                },
                [&](CTolvaneDlg& dialog) {
                    stillShown(dialog);
                    EXPECT_FALSE(pinned(dialog));
                    EXPECT_FALSE(m_settings.LoadPinned());
                    closedAt = CaptureNormalRect(&dialog);
                },
                [&](CTolvaneDlg& dialog) { Close(dialog); }});
    const auto stored = m_settings.ReadPlacement(kMainWindowSection);
    EXPECT_EQ(stored, closedAt);
    EXPECT_GT(stored->right - stored->left, 0);
}

TEST_F(MainWindowTest, AnyStoredPinnedValueStartsPinnedAndIsStoredAsOne) {
    {
        auto key = RegistryKey::OpenForWriting("Software\\Ferrowen\\Tolvane\\1.00");
        ASSERT_TRUE(key);
        const uint32_t five = 5;
        key->SetValue("Pinned", REG_DWORD, &five, sizeof five);
    }
    CTolvaneDlg dialog(m_settings);
    Run(dialog, {[&] {
                     EXPECT_TRUE(Check(dialog, IDC_PIN)->isChecked());
                     EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                 },
                 [&] { Close(dialog); }});
    const auto key = RegistryKey::OpenForReading("Software\\Ferrowen\\Tolvane\\1.00");
    ASSERT_TRUE(key);
    uint32_t stored = 0;
    uint32_t size = sizeof stored;
    ASSERT_EQ(key->QueryValue("Pinned", nullptr, &stored, &size), RegStatus::kOk);
    EXPECT_EQ(stored, 1u);
}

TEST_F(MainWindowTest, EnterDoesNothingAnywhereAndEscCloses) {
    WriteFile("Tolv.dat", kFourLocations);
    CTolvaneDlg dialog(m_settings);
    std::vector<Row> rows;
    Run(dialog, {[&] {
                     Type(Edit(dialog, IDC_GRID2), "JN58TD");
                     rows = Rows(dialog);
                     for (int id : {IDC_GRID2, IDCANCEL, IDC_SAVE, IDC_HELPBUTTON}) {
                         QWidget* control = ControlOf<QWidget>(&dialog, id);
                         control->setFocus();
                         QTest::keyClick(control, Qt::Key_Return);
                         QTest::keyClick(control, Qt::Key_Enter);
                     }
                 },
                 [&] {
                     EXPECT_TRUE(m_boxes.empty());
                     EXPECT_TRUE(RecentGrids(dialog).empty());
                     EXPECT_EQ(Rows(dialog), rows);
                     QTest::keyClick(Edit(dialog, IDC_GRID2), Qt::Key_Escape);
                 }});
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(MainWindowTest, HelpShowsItsFiveParagraphsEveryTime) {
    WriteFile("Tolv.dat", kFourLocations);
    CTolvaneDlg dialog(m_settings);
    Run(dialog, {[&] {
                     Click(dialog, IDC_HELPBUTTON);
                     Click(dialog, IDC_HELPBUTTON);
                 },
                 [&] { Close(dialog); }});
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].text, m_boxes[1].text);
    EXPECT_EQ(m_boxes[0].caption, "Tolvane Help");
    EXPECT_EQ(m_boxes[1].caption, "Tolvane Help");
    const std::string& text = m_boxes[0].text;
    EXPECT_EQ(
        text.rfind("Help for Tolvane, the windows Bearing and Distance program\n\t\tby Dunmere "
                   "and Ferrowen\n\nThis program was developed",
                   0),
        0u);
    EXPECT_NE(text.find("Windows 7 and higher.\nIf you already have"), std::string::npos);
    EXPECT_NE(text.find("multiple locations to be saved.\n\nYou may then"), std::string::npos);
    EXPECT_NE(text.find("is entered (Grid1).\n\nFollow the on screen"), std::string::npos);
    const std::string last = "when hovering over certain data fields.";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST_F(MainWindowTest, HoverTextsAreAskedForPerControl) {
    WriteFile("Tolv.dat", kFourLocations);
    CTolvaneDlg dialog(m_settings);
    Run(dialog,
        {[&] {
             auto hover = [&](int id) { return HoverText(ControlOf<QWidget>(&dialog, id)); };
             EXPECT_EQ(hover(IDC_SAVE), "Click here to save current Grid2 to Recently Used list.");
             const QString listTip = hover(IDC_RESULTS);
             for (QWidget* window : QApplication::topLevelWidgets()) {
                 if (window->inherits("QTipLabel")) {
                     // wrapped, plus the tip's frame
                     EXPECT_LE(window->width(), kToolTipMaxWidth + 2 * 8);
                 }
             }
             EXPECT_TRUE(listTip.contains("recently used grids list.\n\nIf a Grid2"))
                 << listTip.toStdString();
             EXPECT_EQ(hover(IDC_SETUP), "Add or edit location items that you use");
             for (int id :
                  {IDC_MYLATLON, IDC_LATLON1, IDC_LATLON2, IDC_HELPBUTTON, IDC_PIN, IDCANCEL}) {
                 EXPECT_EQ(hover(id), "") << id;
             }
         },
         [&] { Close(dialog); }});
}

TEST_F(MainWindowTest, HoveringOverARowShowsItsLongPathFirst) {
    WriteFile("Tolv.dat", kFourLocations);
    CTolvaneDlg dialog(m_settings);
    Run(dialog, {[&] {
                     Type(Edit(dialog, IDC_GRID2), "JN58TD");
                     // The pointer on the first row: Grid 2's.
                     const QString tip = HoverText(ControlOf<QWidget>(&dialog, IDC_RESULTS));
                     EXPECT_TRUE(tip.startsWith("Long path: bearing 232.64, reverse "))
                         << tip.toStdString();
                     EXPECT_TRUE(tip.contains(" kM\n\nThis list Shows bearing"))
                         << tip.toStdString();
                 },
                 [&] { Close(dialog); }});
}

TEST_F(MainWindowTest, AboutShowsTheVersionWithFourSpacesFromTheWindowMenu) {
    WriteFile("Tolv.dat", kFourLocations);
    CTolvaneDlg dialog(m_settings);
    QString version;
    bool referenceShown = false;
    auto readAbout = [&](QWidget* about) {
        EXPECT_EQ(about->windowTitle(), "About Tolvane");
        version = ControlOf<QLabel>(about, IDC_VERSION)->text();
        for (const QLabel* label : about->findChildren<QLabel*>()) {
            referenceShown |= label->text() ==
                              "Calculations taken directly from:\n\n"
                              "   Thomas, P.D., 1970, Spheroidal Geodesics,\n"
                              "    reference systems, & local geometry, U.S. Naval\n"
                              "    Oceanographic Office SP-138, 165 pp.";
        }
    };
    Run(dialog, {[&] {
                     // Right-click on the window's background: its menu, then About.
                     ModalScript about({readAbout, [](QWidget* box) { Close(*box); }}, "About");
                     about.Start();
                     PopupChoice choice("&About Tolvane...");
                     QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(300, 300),
                                             dialog.mapToGlobal(QPoint(300, 300)));
                     QApplication::sendEvent(&dialog, &event);
                     EXPECT_TRUE(choice.Chosen());
                 },
                 [&] {
                     // Any window-menu command from 16 to 31 opens it.
                     ModalScript about({[](QWidget* box) { Close(*box); }}, "About");
                     about.Start();
                     dialog.OnSysCommand(0x001F);
                 },
                 [&] { Close(dialog); }});
    EXPECT_EQ(version, "Tolvane    Version 1.01");
    EXPECT_TRUE(referenceShown);
}

// Every button and box of the window, as a user meets them in the running
// program: after each, the program still runs with its window shown.
TEST_F(MainWindowTest, EveryButtonAndBoxKeepsTheProgramRunning) {
    WriteFile("Tolv.dat", kFourLocations);
    m_settings.SaveMruList({"JN58td", "IO91wm"});
    std::vector<std::string> done;
    auto running = [&](CTolvaneDlg& dialog, const char* after) {
        EXPECT_TRUE(dialog.isVisible()) << after;
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog) << after;
        done.push_back(after);
    };
    auto closeNext = [](const char* name) {
        return std::make_unique<ModalScript>(
            std::vector<ModalScript::Step>{[](QWidget* box) { Close(*box); }}, name);
    };
    std::unique_ptr<ModalScript> nested;
    RunProgram({
        [&](CTolvaneDlg& dialog) { Click(Check(dialog, IDC_PIN)); },
        [&](CTolvaneDlg& dialog) { running(dialog, "Pin on"), Click(Check(dialog, IDC_PIN)); },
        [&](CTolvaneDlg& dialog) { running(dialog, "Pin off"), Click(Check(dialog, IDC_USE)); },
        [&](CTolvaneDlg& dialog) { running(dialog, "Use off"), Click(Check(dialog, IDC_USE)); },
        [&](CTolvaneDlg& dialog) {
            running(dialog, "Use on");
            Type(Edit(dialog, IDC_GRID2), "FN42");
            Click(dialog, IDC_SAVE);
        },
        [&](CTolvaneDlg& dialog) { running(dialog, "Save"), Choose(Combo(dialog, IDC_RECENT), 1); },
        [&](CTolvaneDlg& dialog) {
            running(dialog, "Recent");
            Choose(Combo(dialog, IDC_LOCATION), 1);
        },
        [&](CTolvaneDlg& dialog) { running(dialog, "Select"), Click(dialog, IDC_HELPBUTTON); },
        [&](CTolvaneDlg& dialog) {
            running(dialog, "Help");
            nested = closeNext("Setup");
            nested->Start();
            Click(dialog, IDC_SETUP);
        },
        [&](CTolvaneDlg& dialog) {
            running(dialog, "Setup");
            nested = closeNext("About");
            nested->Start();
            PopupChoice choice("&About Tolvane...");
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(300, 300),
                                    dialog.mapToGlobal(QPoint(300, 300)));
            QApplication::sendEvent(&dialog, &event);
        },
        [&](CTolvaneDlg& dialog) {
            running(dialog, "About");
            nested.reset();
            Click(dialog, IDCANCEL);  // Exit
        },
    });
    EXPECT_EQ(done.size(), 10u);
    EXPECT_TRUE(m_settings.ReadPlacement(kMainWindowSection));
}

}  // namespace
