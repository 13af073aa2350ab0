// SPDX-License-Identifier: GPL-3.0-or-later
// The window and the rotator, against Hamlib's own rotctld with its simulated
// rotator (it turns about 6 degrees a second from 0): Turn, the results
// list's rotator items, the antenna label, the map's antenna line and the
// Rotator dialog, each in the window's modal loop as the program runs it.
#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "resources/resource_ids.h"
#include "rotator/rotator_messages.h"
#include "tests/support/control_of.h"
#include "tests/support/modal_script.h"
#include "tests/support/rotctld.h"
#include "tests/ui/gui_fixture.h"
#include "tests/ui/main_window_run.h"
#include "ui/main/rotator_dlg.h"
#include "ui/main/tolvane_dlg.h"
#include "ui/map/map_canvas.h"
#include "ui/map/map_dlg.h"
#include "widgets/report_list.h"

using namespace tolvane;

namespace {

// Home (FN31pr) is current; B1 (FN42ll) is a beacon.
const char* const kLocations =
    "CurSel: 0\r\n"
    "Home,FN31pr,41.729,72.708,0\r\n"
    "B1,FN42ll,42.479,71.042,1\r\n";

// From Home's own coordinates, FO42's short path is at 5.4 degrees (a turn of a
// second or so from 0) and its long path at 185.2.
constexpr const char* kNearNorth = "FO42";
constexpr double kNearNorthBearing = 5.39;

using Item = PopupChoice::Item;

constexpr int kWaitMs = 15000;

class RotatorWindowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(m_rotctld.Running());
        WriteFile("Tolv.dat", kLocations);
    }

    RotatorAddress RotctldAddress() const {
        return *ParseRotatorAddress(m_rotctld.Address()).address;
    }

    static void Run(CTolvaneDlg& dialog, std::vector<Step> steps) {
        EXPECT_TRUE(RunMainWindow(dialog, std::move(steps)));
    }
    static QString Antenna(const QWidget& dialog) {
        return ControlOf<QLabel>(&dialog, IDC_ANTENNA)->text();
    }
    // Waits, the window running, until the antenna label says `text`.
    static bool AntennaSays(const QWidget& dialog, const QString& text) {
        return QTest::qWaitFor([&] { return Antenna(dialog) == text; }, kWaitMs);
    }
    static bool TurnEnds(const QWidget& dialog) {
        return QTest::qWaitFor([&] { return !Antenna(dialog).contains("turning"); }, kWaitMs);
    }
    // A right-click on a row of the results list, answered with `item`
    // (empty: with none, the menu is closed).
    static std::vector<Item> RightClickRow(QWidget& dialog, int row, const QString& item) {
        auto* list = ControlOf<ReportListView>(&dialog, IDC_RESULTS);
        QWidget* viewport = list->viewport();
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        PopupChoice choice(item);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        EXPECT_EQ(choice.Chosen(), !item.isEmpty()) << item.toStdString();
        return choice.Items();
    }

    Rotctld m_rotctld;
};

TEST_F(RotatorWindowTest, TurnTurnsToGrid2sShortPathAndTheLabelFollows) {
    m_settings.SaveRotator(RotctldAddress());
    CTolvaneDlg dialog(m_settings);
    Run(dialog,
        {[&] {
             auto* turn = ControlOf<QPushButton>(&dialog, IDC_TURN);
             EXPECT_TRUE(ControlOf<QLabel>(&dialog, IDC_ANTENNA)->isVisible());
             EXPECT_TRUE(AntennaSays(dialog, "Antenna: 0\u00b0")) << Antenna(dialog).toStdString();
             EXPECT_FALSE(turn->isEnabled());  // no Grid 2 yet
             QTest::keyClicks(ControlOf<QLineEdit>(&dialog, IDC_GRID2), kNearNorth);
             ASSERT_TRUE(turn->isEnabled());

             // Alt+T (the offscreen platform activates no window by itself).
             QApplication::setActiveWindow(&dialog);
             QTest::keyClick(&dialog, Qt::Key_T, Qt::AltModifier);
             EXPECT_TRUE(QTest::qWaitFor(
                 [&] { return Antenna(dialog).endsWith(", turning to 5.4\u00b0"); }, kWaitMs))
                 << Antenna(dialog).toStdString();
             ASSERT_TRUE(TurnEnds(dialog)) << Antenna(dialog).toStdString();

             const std::optional<double> heading = m_rotctld.HeadingByRotctl();
             ASSERT_TRUE(heading);
             EXPECT_NEAR(*heading, kNearNorthBearing, 1.0);
             const QString whole = QString::number(std::lround(*heading)) + "\u00b0";
             EXPECT_EQ(Antenna(dialog), "Antenna: " + whole);
             // What a screen reader hears as the turn ends.
             EXPECT_EQ(QString::fromStdString(dialog.Antenna().Announcement()),
                       "Antenna at " + whole + ".");

             // The map draws the antenna where it points, and follows it.
             QTest::mouseClick(ControlOf<QPushButton>(&dialog, IDC_MAP), Qt::LeftButton);
             const auto* map = dialog.findChild<CMapDlg*>();
             ASSERT_NE(map, nullptr);
             EXPECT_NEAR(map->Canvas()->AntennaHeading().value_or(-1.0), *heading, 1.0);
             EXPECT_FALSE(map->Canvas()->AntennaTarget());
             ASSERT_TRUE(m_rotctld.CommandByRotctl("P 10 0"));
             EXPECT_TRUE(QTest::qWaitFor(
                 [&] { return map->Canvas()->AntennaHeading().value_or(0.0) > 9.0; }, kWaitMs));
         },
         [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }});
}

TEST_F(RotatorWindowTest, EveryRowTurnsToItsShortOrLongPathAndStops) {
    CTolvaneDlg dialog(m_settings);
    dialog.UseRotatorForThisRun(RotctldAddress());
    Run(dialog,
        {[&] {
             ASSERT_TRUE(AntennaSays(dialog, "Antenna: 0\u00b0")) << Antenna(dialog).toStdString();
             QTest::keyClicks(ControlOf<QLineEdit>(&dialog, IDC_GRID2), kNearNorth);
             // The beacon's row (the second) offers its own paths.
             const std::vector<Item> items =
                 RightClickRow(dialog, 1, "Turn to long path (225.0\u00b0)");
             EXPECT_EQ(items, (std::vector<Item>{{"Turn to short path (58.3\u00b0)", true},
                                                 {"Turn to long path (225.0\u00b0)", true},
                                                 {"Stop", true}}));
             EXPECT_TRUE(QTest::qWaitFor(
                 [&] { return Antenna(dialog).endsWith(", turning to 225.0\u00b0"); }, kWaitMs))
                 << Antenna(dialog).toStdString();
             // Grid 2's row, then Stop: the antenna stays where it stopped.
             RightClickRow(dialog, 0, "Turn to short path (5.4\u00b0)");
             EXPECT_TRUE(QTest::qWaitFor(
                 [&] { return Antenna(dialog).endsWith(", turning to 5.4\u00b0"); }, kWaitMs));
             RightClickRow(dialog, 0, "Stop");
             ASSERT_TRUE(TurnEnds(dialog)) << Antenna(dialog).toStdString();
             EXPECT_TRUE(QString::fromStdString(dialog.Antenna().Announcement())
                             .startsWith("Antenna stopped at "));
         },
         [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }});
    // The rotator of this run is not kept.
    EXPECT_EQ(m_settings.LoadRotator().kind, RotatorKind::kNone);
}

TEST_F(RotatorWindowTest, WithoutARotatorNothingTurnsAndNoLabelShows) {
    CTolvaneDlg dialog(m_settings);
    Run(dialog, {[&] {
                     QTest::keyClicks(ControlOf<QLineEdit>(&dialog, IDC_GRID2), kNearNorth);
                     EXPECT_FALSE(ControlOf<QPushButton>(&dialog, IDC_TURN)->isEnabled());
                     EXPECT_FALSE(ControlOf<QLabel>(&dialog, IDC_ANTENNA)->isVisible());
                     const std::vector<Item> items = RightClickRow(dialog, 0, "");
                     EXPECT_EQ(items, (std::vector<Item>{{"Turn to short path (5.4\u00b0)", false},
                                                         {"Turn to long path (185.2\u00b0)", false},
                                                         {"Stop", false}}));
                 },
                 [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }});
}

TEST_F(RotatorWindowTest, ALostRotatorIsToldBesideTheLabel) {
    CTolvaneDlg dialog(m_settings);
    dialog.UseRotatorForThisRun(RotctldAddress());
    Run(dialog, {[&] {
                     ASSERT_TRUE(AntennaSays(dialog, "Antenna: 0\u00b0"));
                     m_rotctld.Kill();
                     ASSERT_TRUE(AntennaSays(dialog, "Antenna: not connected"));
                     const QString why = ControlOf<QLabel>(&dialog, IDC_ANTENNA)->toolTip();
                     EXPECT_TRUE(why.contains(QString::fromStdString(m_rotctld.Address())))
                         << why.toStdString();
                 },
                 [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }});
    // Nobody asked for a turn: the label says it, no box interrupts.
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(RotatorWindowTest, ARotatorLostMidTurnIsToldInABox) {
    CTolvaneDlg dialog(m_settings);
    dialog.UseRotatorForThisRun(RotctldAddress());
    Run(dialog,
        {[&] {
             ASSERT_TRUE(AntennaSays(dialog, "Antenna: 0\u00b0"));
             QTest::keyClicks(ControlOf<QLineEdit>(&dialog, IDC_GRID2), "JN58TD");
             QTest::mouseClick(ControlOf<QPushButton>(&dialog, IDC_TURN), Qt::LeftButton);
             ASSERT_TRUE(QTest::qWaitFor(
                 [&] { return Antenna(dialog).contains("turning to 52.4\u00b0"); }, kWaitMs));
             m_rotctld.Kill();
             ASSERT_TRUE(QTest::qWaitFor([&] { return !m_boxes.empty(); }, kWaitMs));
             EXPECT_EQ(Antenna(dialog), "Antenna: not connected");
         },
         [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }});
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].text.find(m_rotctld.Address()), std::string::npos) << m_boxes[0].text;
    EXPECT_NE(m_boxes[0].text.find("It was turning to 52.4\u00b0."), std::string::npos)
        << m_boxes[0].text;
}

class RotatorDialogTest : public RotatorWindowTest {
protected:
    static void Fill(QWidget& dialog, int id, const QString& text) {
        QLineEdit* edit = ControlOf<QLineEdit>(&dialog, id);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void ChooseKind(QWidget& dialog, RotatorKind kind) {
        QComboBox* box = ControlOf<QComboBox>(&dialog, IDC_ROTATORKIND);
        box->setCurrentIndex(int(kind));
        emit box->activated(int(kind));
    }
    static QString Result(QWidget& dialog) {
        return ControlOf<QLabel>(&dialog, IDC_ROTATORRESULT)->text();
    }
    static void Press(QWidget& dialog, int id) {
        QTest::mouseClick(ControlOf<QPushButton>(&dialog, id), Qt::LeftButton);
    }
};

TEST_F(RotatorDialogTest, TestSaysWhatItFoundAndOkKeepsTheChoice) {
    CTolvaneDlg dialog(m_settings);
    const QString port = QString::number(m_rotctld.Port());
    auto chooseRotctld = [&](QWidget* rotator) {
        EXPECT_EQ(rotator->windowTitle(), "Rotator");
        // None: nothing to fill in, nothing to test.
        EXPECT_EQ(ControlOf<QComboBox>(rotator, IDC_ROTATORKIND)->currentIndex(), 0);
        EXPECT_FALSE(ControlOf<QPushButton>(rotator, IDC_ROTATORTEST)->isEnabled());
        EXPECT_FALSE(ControlOf<QLineEdit>(rotator, IDC_ROTATORHOST)->isEnabled());

        // Hamlib's own list, with its dummy rotator.
        const QComboBox* models = ControlOf<QComboBox>(rotator, IDC_ROTATORMODEL);
        EXPECT_GE(models->findData(1), 0);
        EXPECT_GE(models->findData(202), 0);

        ChooseKind(*rotator, RotatorKind::kNetwork);
        EXPECT_TRUE(ControlOf<QLineEdit>(rotator, IDC_ROTATORHOST)->isEnabled());
        EXPECT_FALSE(ControlOf<QLineEdit>(rotator, IDC_ROTATORDEVICE)->isEnabled());
        Fill(*rotator, IDC_ROTATORHOST, "127.0.0.1");
        Fill(*rotator, IDC_ROTATORPORT, QString::number(FreePort()));
        Press(*rotator, IDC_ROTATORTEST);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Result(*rotator).startsWith("Nothing answers"); },
                                    kWaitMs))
            << Result(*rotator).toStdString();

        Fill(*rotator, IDC_ROTATORPORT, "x");
        Press(*rotator, IDC_ROTATORTEST);
        EXPECT_TRUE(Result(*rotator).startsWith("The rotator's port 'x' is not a number"))
            << Result(*rotator).toStdString();
        Press(*rotator, IDOK);  // refused: the dialog stays
        EXPECT_TRUE(rotator->isVisible());

        Fill(*rotator, IDC_ROTATORPORT, port);
        Press(*rotator, IDC_ROTATORTEST);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return Result(*rotator) == "Connected: the antenna points at 0.0\u00b0."; },
            kWaitMs))
            << Result(*rotator).toStdString();
        Press(*rotator, IDOK);
    };
    Run(dialog, {[&] {
                     EXPECT_FALSE(ControlOf<QLabel>(&dialog, IDC_ANTENNA)->isVisible());
                     ModalScript rotator({chooseRotctld}, "Rotator");
                     rotator.Start();
                     Press(dialog, IDC_ROTATOR);
                     EXPECT_TRUE(rotator.Done());
                     EXPECT_TRUE(AntennaSays(dialog, "Antenna: 0\u00b0"))
                         << Antenna(dialog).toStdString();
                 },
                 [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }});
    EXPECT_EQ(m_settings.LoadRotator(), RotctldAddress());
}

TEST_F(RotatorDialogTest, AModelOnADeviceIsChosenAndKeptWithTheRotctldPutAside) {
    RotatorAddress saved = RotctldAddress();
    m_settings.SaveRotator(saved);
    CRotatorDlg rotator(saved);
    std::vector<ModalScript::Step> steps = {[&](QWidget* shown) {
        EXPECT_EQ(ControlOf<QLineEdit>(shown, IDC_ROTATORHOST)->text(), "127.0.0.1");
        ChooseKind(*shown, RotatorKind::kDirect);
        EXPECT_FALSE(ControlOf<QLineEdit>(shown, IDC_ROTATORHOST)->isEnabled());
        Press(*shown, IDOK);
        EXPECT_EQ(Result(*shown), "Choose the rotator's model.");
        QComboBox* models = ControlOf<QComboBox>(shown, IDC_ROTATORMODEL);
        models->setCurrentIndex(models->findData(202));
        Press(*shown, IDOK);
        EXPECT_EQ(Result(*shown), "Type the rotator's device, such as /dev/ttyUSB0.");
        Fill(*shown, IDC_ROTATORDEVICE, "/dev/ttyUSB7");
        Fill(*shown, IDC_ROTATORSPEED, "9600");
        Press(*shown, IDC_ROTATORTEST);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return Result(*shown) ==
                       QString::fromStdString(rotator_message::NoDevice("/dev/ttyUSB7"));
            },
            kWaitMs))
            << Result(*shown).toStdString();
        Press(*shown, IDOK);
    }};
    ModalScript script(std::move(steps), "Rotator");
    script.Start();
    ASSERT_EQ(rotator.DoModal(), QDialog::Accepted);
    RotatorAddress expected = saved;
    expected.kind = RotatorKind::kDirect;
    expected.model = 202;
    expected.device = "/dev/ttyUSB7";
    expected.speed = 9600;
    EXPECT_EQ(rotator.Chosen(), expected);
}

}  // namespace
