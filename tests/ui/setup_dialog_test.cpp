// SPDX-License-Identifier: GPL-3.0-or-later
// Locations Setup and the location editor, run as the program runs them: the
// main window's Setup button opens Setup in its own modal loop, Setup opens
// the editor in another, and message boxes come on top.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "geodesy/grid_square.h"
#include "resources/resource_ids.h"
#include "tests/support/control_of.h"
#include "tests/support/modal_script.h"
#include "tests/ui/gui_fixture.h"
#include "ui/main/tolvane_dlg.h"
#include "ui/setup/edit_dlg.h"
#include "ui/setup/setup_dlg.h"
#include "widgets/message_box.h"
#include "widgets/report_list.h"

using namespace tolvane;

namespace {

const char* const kHomeBeaconCabin =
    "CurSel: 2\r\n"
    "Home,FN31pr,41.729,72.708,0\r\n"
    "Beacon 1,FN42ll,42.479,71.042,1\r\n"
    "Cabin,QF56od,-33.900,-151.200,0\r\n";

using Row = std::vector<std::string>;
using DialogStep = std::function<void(QWidget& dialog)>;

class SetupTest : public GuiTest {
protected:
    // Runs the main window; its first step opens Setup, which `steps` drive.
    // The main window closes when Setup has closed.
    void RunSetup(std::vector<DialogStep> steps,
                  const std::function<void(CTolvaneDlg&)>& afterSetup = {}) {
        CTolvaneDlg window(m_settings);
        std::vector<ModalScript::Step> setupSteps;
        for (DialogStep& step : steps) {
            setupSteps.push_back([step = std::move(step)](QWidget* dialog) { step(*dialog); });
        }
        ModalScript setup(std::move(setupSteps), "Setup");
        ModalScript main({[&](QWidget*) {
                              setup.Start();
                              QTest::mouseClick(ControlOf<QPushButton>(&window, IDC_SETUP),
                                                Qt::LeftButton);
                          },
                          [&](QWidget*) {
                              if (afterSetup) {
                                  afterSetup(window);
                              }
                              QTest::keyClick(&window, Qt::Key_Escape);
                          }},
                         "main window");
        main.Start();
        window.DoModal();
    }

    // Drives the editor that the next step opens.
    static std::unique_ptr<ModalScript> Editor(std::vector<DialogStep> steps) {
        std::vector<ModalScript::Step> editSteps;
        for (DialogStep& step : steps) {
            editSteps.push_back([step = std::move(step)](QWidget* dialog) { step(*dialog); });
        }
        auto script = std::make_unique<ModalScript>(std::move(editSteps), "editor");
        script->Start();
        return script;
    }

    static ReportListView* List(QWidget& setup) {
        return ControlOf<ReportListView>(&setup, IDC_LOCATIONS);
    }
    static std::vector<Row> Rows(QWidget& setup) {
        std::vector<Row> rows;
        for (int row = 0; row < List(setup)->ItemCount(); ++row) {
            Row cells;
            for (int column = 0; column < 5; ++column) {
                cells.push_back(List(setup)->ItemText(row, column).toStdString());
            }
            rows.push_back(cells);
        }
        return rows;
    }
    static std::vector<int> SelectedRows(QWidget& setup) {
        std::vector<int> rows;
        for (const QModelIndex& index : List(setup)->selectionModel()->selectedRows()) {
            rows.push_back(index.row());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    static QPoint RowCentre(QWidget& setup, int row) {
        ReportListView* list = List(setup);
        return list->visualRect(list->model()->index(row, 0)).center();
    }
    static void ClickRow(QWidget& setup, int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(List(setup)->viewport(), Qt::LeftButton, modifiers,
                          RowCentre(setup, row));
    }
    // A right-click on the row, answered by choosing `item` from the menu.
    static QPoint RightClickRow(QWidget& setup, int row, const char* item) {
        QWidget* viewport = List(setup)->viewport();
        const QPoint at = RowCentre(setup, row);
        QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        PopupChoice choice(item);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        EXPECT_TRUE(choice.Chosen()) << item;
        return choice.OpenedAt();
    }
    static void Close(QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }
    static void Press(QWidget& dialog, int buttonId) {
        QTest::mouseClick(ControlOf<QPushButton>(&dialog, buttonId), Qt::LeftButton);
    }
    static void Fill(QWidget& editor, int id, const char* text) {
        QLineEdit* edit = ControlOf<QLineEdit>(&editor, id);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    static void Tick(QWidget& editor, int id) {
        QCheckBox* box = ControlOf<QCheckBox>(&editor, id);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const RecordedMessageBox& box : m_boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }
};

TEST_F(SetupTest, TheFirstRunWorksFromTheWindowAlone) {
    std::unique_ptr<ModalScript> editor;
    RunSetup({[&](QWidget& setup) {
                  EXPECT_EQ(Messages(),
                            std::vector<std::string>{
                                "Invalid or missing TOLV.DAT file. Use setup to create."});
                  EXPECT_TRUE(Rows(setup).empty());
                  editor = Editor({[](QWidget& edit) {
                                       Fill(edit, IDC_EDITNAME, "Home");
                                       Fill(edit, IDC_EDITGRID, "FN31pr");
                                   },
                                   [](QWidget& edit) { Press(edit, IDOK); }});
                  Press(setup, IDC_NEWLOCATION);
              },
              [&](QWidget& setup) {
                  EXPECT_EQ(Rows(setup),
                            (std::vector<Row>{{"Home", "No", "FN31pr", "41.729", "72.708"}}));
                  Close(setup);
              }},
             [&](CTolvaneDlg& window) {
                 EXPECT_EQ(ControlOf<QLineEdit>(&window, IDC_MYGRID)->text(), "FN31pr");
                 EXPECT_EQ(ControlOf<QLineEdit>(&window, IDC_GRID1)->text(), "FN31pr");
                 QTest::keyClicks(ControlOf<QLineEdit>(&window, IDC_GRID2), "JN58TD");
                 const auto* results = ControlOf<ReportListView>(&window, IDC_RESULTS);
                 ASSERT_EQ(results->ItemCount(), 1);
                 EXPECT_EQ(results->ItemText(0, 5), "6353.28");
             });
    EXPECT_EQ(ReadFile("Tolv.dat"), "CurSel: 0\r\nHome,FN31pr,41.729,72.708,0\r\n");
    EXPECT_EQ(m_boxes.size(), 1u);
}

TEST_F(SetupTest, ShowsEveryLocationInFiveColumnsWithTheCurrentOneSelected) {
    WriteFile("Tolv.dat", kHomeBeaconCabin);
    RunSetup({[&](QWidget& setup) {
        EXPECT_EQ(setup.windowTitle(), "Locations Setup");
        QStringList headings;
        for (int column = 0; column < 5; ++column) {
            headings << List(setup)->ColumnHeading(column);
        }
        EXPECT_EQ(headings, (QStringList{"Name", "Beacon", "Grid", "Latitude", "Longitude"}));
        EXPECT_EQ(Rows(setup), (std::vector<Row>{
                                   {"Home", "No", "FN31pr", "41.729", "72.708"},
                                   {"Beacon 1", "Yes", "FN42ll", "42.479", "71.042"},
                                   {"Cabin", "No", "QF56od", "33.900 S", "151.200 E"},
                               }));
        EXPECT_EQ(SelectedRows(setup), std::vector<int>{2});
        EXPECT_EQ(setup.focusWidget(), List(setup));
        // Enter does nothing.
        QTest::keyClick(List(setup), Qt::Key_Return);
        EXPECT_TRUE(setup.isVisible());
        Close(setup);
    }});
    EXPECT_EQ(ReadFile("Tolv.dat"), kHomeBeaconCabin);  // nothing changed, nothing written
}

TEST_F(SetupTest, NewLocationCancelledChangesNothingAndAcceptedIsSavedLast) {
    // LF line ends: any save would rewrite them as CR LF.
    const std::string file = "CurSel: 0\nHome,FN31pr,41.729,72.708,0\n";
    WriteFile("Tolv.dat", file);
    std::unique_ptr<ModalScript> editor;
    RunSetup(
        {[&](QWidget& setup) {
             editor = Editor({[](QWidget& edit) {
                 Fill(edit, IDC_EDITNAME, "Never");
                 Fill(edit, IDC_EDITGRID, "JN58td");
                 Press(edit, IDCANCEL);
             }});
             Press(setup, IDC_NEWLOCATION);
         },
         [&](QWidget& setup) {
             EXPECT_EQ(Rows(setup).size(), 1u);
             EXPECT_EQ(ReadFile("Tolv.dat"), file);
             editor = Editor({[](QWidget& edit) {
                 Fill(edit, IDC_EDITNAME, "Beacon");
                 Tick(edit, IDC_BEACON);
                 Fill(edit, IDC_EDITGRID, "jn58td");
                 Press(edit, IDOK);
             }});
             Press(setup, IDC_NEWLOCATION);
         },
         [&](QWidget& setup) {
             EXPECT_EQ(Rows(setup).back(), (Row{"Beacon", "Yes", "JN58td", "48.146", "11.625 E"}));
             EXPECT_EQ(SelectedRows(setup), std::vector<int>{0});
             Close(setup);
         }});
    EXPECT_EQ(ReadFile("Tolv.dat"),
              "CurSel: 0\r\nHome,FN31pr,41.729,72.708,0\r\nBeacon,JN58td,48.146,-11.625,1\r\n");
}

TEST_F(SetupTest, EditChangesTheRowInPlaceAndCancelLeavesIt) {
    WriteFile("Tolv.dat", kHomeBeaconCabin);
    std::unique_ptr<ModalScript> editor;
    RunSetup({[&](QWidget& setup) {
                  editor = Editor({[](QWidget& edit) {
                      EXPECT_EQ(ControlOf<QLineEdit>(&edit, IDC_EDITNAME)->text(), "Cabin");
                      EXPECT_EQ(ControlOf<QLineEdit>(&edit, IDC_EDITLAT)->text(), "33.900");
                      EXPECT_TRUE(ControlOf<QCheckBox>(&edit, IDC_SOUTH)->isChecked());
                      EXPECT_TRUE(ControlOf<QCheckBox>(&edit, IDC_EAST)->isChecked());
                      Fill(edit, IDC_EDITNAME, "Shack");
                      Fill(edit, IDC_EDITLAT, "91");
                      Press(edit, IDOK);  // refused: stays open with the text
                      EXPECT_EQ(ControlOf<QLineEdit>(&edit, IDC_EDITLAT)->text(), "91");
                      Press(edit, IDCANCEL);
                  }});
                  RightClickRow(setup, 2, "Edit");
              },
              [&](QWidget& setup) {
                  EXPECT_EQ(Rows(setup)[2][0], "Cabin");
                  EXPECT_EQ(Messages().back(), "Invalid Latitude. Must be 0 to 90 degrees");
                  editor = Editor({[](QWidget& edit) {
                      Fill(edit, IDC_EDITNAME, "Shack");
                      Press(edit, IDOK);
                  }});
                  RightClickRow(setup, 2, "Edit");
              },
              [&](QWidget& setup) {
                  EXPECT_EQ(Rows(setup)[2], (Row{"Shack", "No", LatLonToGrid(-33.9, -151.2),
                                                 "33.900 S", "151.200 E"}));
                  Close(setup);
              }});
    // Both coordinates were given, so the grid is computed from them.
    EXPECT_EQ(ReadFile("Tolv.dat"),
              "CurSel: 2\r\nHome,FN31pr,41.729,72.708,0\r\nBeacon 1,FN42ll,42.479,71.042,1\r\n"
              "Shack," +
                  LatLonToGrid(-33.9, -151.2) + ",-33.900,-151.200,0\r\n");
}

TEST_F(SetupTest, DeleteAsksThenRemovesAndTheCurrentLocationKeepsItsIdentity) {
    const struct {
        int current;
        int deleted;
        int currentAfter;
        const char* left;  // names, in order
    } cases[] = {
        {2, 1, 1, "Home Cabin"},      // behind the deleted one: follows it down
        {2, 2, 1, "Home Beacon 1"},   // the current one: the one before it
        {0, 0, 0, "Beacon 1 Cabin"},  // the first: the new first one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        std::string file = kHomeBeaconCabin;
        file[8] = char('0' + c.current);
        WriteFile("Tolv.dat", file);
        m_boxes.clear();
        m_answer = kIdYes;
        RunSetup({[&](QWidget& setup) {
            RightClickRow(setup, c.deleted, "Delete");
            std::string names;
            for (const Row& row : Rows(setup)) {
                names += (names.empty() ? "" : " ") + row[0];
            }
            EXPECT_EQ(names, c.left);
            EXPECT_EQ(SelectedRows(setup), std::vector<int>{c.currentAfter});
            Close(setup);
        }});
        ASSERT_EQ(m_boxes.size(), 1u);
        const char* names[] = {"Home", "Beacon 1", "Cabin"};
        EXPECT_EQ(m_boxes[0].text, std::string("Do you wish to remove ") + names[c.deleted] +
                                       " from the location list?");
        EXPECT_EQ(m_boxes[0].caption, "Tolvane Query.");
        EXPECT_EQ(m_boxes[0].flags, kMbYesNo | kMbIconInformation);  // Yes is the default
        EXPECT_EQ(ReadFile("Tolv.dat").substr(0, 11),
                  "CurSel: " + std::to_string(c.currentAfter) + "\r\n");
    }
}

TEST_F(SetupTest, DeleteAnsweredNoOrOfTheLastLocationChangesNothing) {
    WriteFile("Tolv.dat", kHomeBeaconCabin);
    m_answer = kIdNo;
    RunSetup({[&](QWidget& setup) {
        RightClickRow(setup, 1, "Delete");
        EXPECT_EQ(Rows(setup).size(), 3u);
        EXPECT_EQ(ReadFile("Tolv.dat"), kHomeBeaconCabin);
        Close(setup);
    }});

    WriteFile("Tolv.dat", "CurSel: 0\r\nHome,FN31pr,41.729,72.708,0\r\n");
    m_boxes.clear();
    RunSetup({[&](QWidget& setup) {
        RightClickRow(setup, 0, "Delete");
        EXPECT_EQ(Rows(setup).size(), 1u);
        Close(setup);
    }});
    EXPECT_EQ(Messages(), std::vector<std::string>{"Can not delete when list would be empty."});
}

TEST_F(SetupTest, CopyTakesTheUpperOfSeveralSelectedRows) {
    WriteFile("Tolv.dat", kHomeBeaconCabin);
    RunSetup({[&](QWidget& setup) {
        ClickRow(setup, 0);
        ClickRow(setup, 2, Qt::ControlModifier);
        ASSERT_EQ(SelectedRows(setup), (std::vector<int>{0, 2}));
        RightClickRow(setup, 2, "Copy");  // on the lower of the two
        ASSERT_EQ(Rows(setup).size(), 4u);
        EXPECT_EQ(Rows(setup)[3], (Row{"Home_C", "No", "FN31pr", "41.729", "72.708"}));
        EXPECT_EQ(SelectedRows(setup), std::vector<int>{2});  // refilled: the current row
        RightClickRow(setup, 3, "Copy");
        EXPECT_EQ(Rows(setup)[4][0], "Home_C_C");
        Close(setup);
    }});
    EXPECT_NE(ReadFile("Tolv.dat").find("Home_C_C,FN31pr,41.729,72.708,0\r\n"), std::string::npos);
}

// Closing makes the highlighted row current, and the file keeps it for the
// next start.
TEST_F(SetupTest, ClosingMakesTheHighlightedRowCurrentAndSavesIt) {
    WriteFile("Tolv.dat", kHomeBeaconCabin);
    RunSetup({[&](QWidget& setup) {
                 ClickRow(setup, 0);
                 Close(setup);  // Esc does what OK does
             }},
             [](CTolvaneDlg& window) {
                 EXPECT_EQ(window.Locations().CurrentIndex(), 0);
                 EXPECT_EQ(ControlOf<QLineEdit>(&window, IDC_MYGRID)->text(), "FN31pr");
             });
    EXPECT_EQ(ReadFile("Tolv.dat").substr(0, 11), "CurSel: 0\r\n");

    // A beacon can be made current too; then no Select entry is chosen.
    RunSetup({[&](QWidget& setup) {
                 ClickRow(setup, 1);
                 Press(setup, IDOK);
             }},
             [](CTolvaneDlg& window) {
                 EXPECT_EQ(window.Locations().CurrentIndex(), 1);
                 EXPECT_EQ(ControlOf<QLineEdit>(&window, IDC_MYGRID)->text(), "FN42ll");
             });
    EXPECT_EQ(ReadFile("Tolv.dat").substr(0, 11), "CurSel: 1\r\n");
}

TEST_F(SetupTest, TheMenuOpensBesideItsRowAndNotWithoutOne) {
    std::string file = "CurSel: 0\r\n";
    for (int i = 0; i < 60; ++i) {
        file += "Place " + std::to_string(i) + ",FN31pr,41.729,72.708,0\r\n";
    }
    WriteFile("Tolv.dat", file);
    RunSetup({[&](QWidget& setup) {
        ReportListView* list = List(setup);
        list->scrollToBottom();
        const int row = 58;
        const QRect rowOnScreen = list->RowScreenRect(row);
        const QPoint menuAt = RightClickRow(setup, row, "Copy");
        EXPECT_LE(std::abs(menuAt.y() - rowOnScreen.center().y()), rowOnScreen.height());
        EXPECT_EQ(Rows(setup).back()[0], "Place 58_C");

        // The context-menu key: beside the selected row.
        ClickRow(setup, list->indexAt(QPoint(5, 5)).row());
        PopupChoice choice("Edit");
        std::unique_ptr<ModalScript> editor = Editor({[](QWidget& edit) { Close(edit); }});
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              list->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(list->viewport(), &key);
        EXPECT_TRUE(choice.Chosen());
        const QRect selected = list->RowScreenRect(list->FirstSelectedRow());
        EXPECT_LE(std::abs(choice.OpenedAt().y() - selected.bottom()), selected.height());
        editor.reset();

        // Nothing selected: no menu.
        list->selectionModel()->clearSelection();
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                list->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(list->viewport(), &click);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        Close(setup);
    }});
}

TEST_F(SetupTest, AFailedSaveIsToldOnceAndTheListKeepsTheChange) {
    WriteFile("Tolv.dat", kHomeBeaconCabin);
    RunSetup({[&](QWidget& setup) {
        std::filesystem::remove(WorkingDirectory() / "Tolv.dat");
        std::filesystem::create_directory(WorkingDirectory() / "Tolv.dat");
        RightClickRow(setup, 0, "Copy");
        RightClickRow(setup, 0, "Copy");
        EXPECT_EQ(Rows(setup).size(), 5u);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_NE(m_boxes[0].text.find("Could not save " +
                                       (WorkingDirectory() / "Tolv.dat").string() + ": "),
                  std::string::npos);
        Close(setup);
    }});
    EXPECT_EQ(m_boxes.size(), 1u);
}

}  // namespace
