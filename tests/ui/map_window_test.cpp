// SPDX-License-Identifier: GPL-3.0-or-later
// The map as the program runs it: a modeless window beside the main window,
// whose modal loop runs the whole time; the user types, selects, clicks the
// map and opens it again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include "geodesy/grid_square.h"
#include "resources/resource_ids.h"
#include "tests/support/comma_locale.h"
#include "tests/support/control_of.h"
#include "tests/support/hover_text.h"
#include "tests/support/modal_script.h"
#include "tests/ui/gui_fixture.h"
#include "tests/ui/program_run.h"
#include "ui/main/tolvane_dlg.h"
#include "ui/map/map_canvas.h"
#include "ui/map/map_dlg.h"
#include "widgets/report_list.h"

using namespace tolvane;

namespace {

// Home (FN31pr), B1 (FN42ll, beacon), Away (EM79ll), B2 (IO91wm, beacon).
const char* const kFourLocations =
    "CurSel: 0\r\n"
    "Home,FN31pr,41.729,72.708,0\r\n"
    "B1,FN42ll,42.479,71.042,1\r\n"
    "Away,EM79ll,39.479,85.042,0\r\n"
    "B2,IO91wm,51.521,0.125,1\r\n";

class MapWindowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        WriteFile("Tolv.dat", kFourLocations);
    }

    // Runs the main window in its modal loop with `steps` as the user's
    // actions, then closes it.
    void Run(std::vector<std::function<void()>> steps) {
        std::vector<ModalScript::Step> script;
        for (auto& step : steps) {
            script.push_back([step = std::move(step)](QWidget*) { step(); });
        }
        script.push_back([this](QWidget*) { QTest::keyClick(&m_main, Qt::Key_Escape); });
        ModalScript run(std::move(script), "main window");
        run.Start();
        m_main.DoModal();
        EXPECT_TRUE(run.Done());
    }

    CMapDlg* Map() const { return m_main.findChild<CMapDlg*>(); }
    QLineEdit* Grid2() const { return ControlOf<QLineEdit>(&m_main, IDC_GRID2); }

    // Where a grid's centre lies on the map.
    QPoint PixelOf(const char* grid) const {
        const MapScene& scene = Map()->Scene();
        const PixelPoint pixel =
            scene.Frame().ToPixels(scene.Projection().Forward(GridToLatLon(grid)));
        return {qRound(pixel.x), qRound(pixel.y)};
    }

    // The pointer resting on the map at `at`. Sent to the map itself: on the
    // offscreen screen the main window, made first, would take it where the
    // two overlap.
    static void Hover(QWidget* map, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, map->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(map, &move);
    }

    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const MapPath& path : Map()->Scene().Paths()) {
            labels.push_back(path.label);
        }
        return labels;
    }

    CTolvaneDlg m_main{m_settings};
};

TEST_F(MapWindowTest, OpensBesideTheMainWindowAndFollowsEveryKeystrokeAndSelect) {
    Run({[&] {
             EXPECT_EQ(Map(), nullptr);
             QTest::mouseClick(ControlOf<QPushButton>(&m_main, IDC_MAP), Qt::LeftButton);
             ASSERT_NE(Map(), nullptr);
             EXPECT_TRUE(Map()->isVisible());
             EXPECT_EQ(Map()->windowTitle(), "Tolvane Map");
             EXPECT_EQ(QApplication::activeModalWidget(), &m_main);  // still running
             EXPECT_EQ(Map()->Scene().Projection().Centre().lat, 41.729);
             EXPECT_EQ(Labels(), (std::vector<std::string>{"B1", "B2"}));

             QTest::keyClicks(Grid2(), "JN58T");
             EXPECT_EQ(Labels(), (std::vector<std::string>{"B1", "B2"}));  // unfinished
             QTest::keyClicks(Grid2(), "D");
             EXPECT_EQ(Labels(), (std::vector<std::string>{"JN58td", "B1", "B2"}));
             const MapPoint munich = Map()->Scene().Projection().Forward(GridToLatLon("JN58td"));
             EXPECT_NEAR(Map()->Scene().Paths()[0].end.x, munich.x, 1e-9);
         },
         [&] {
             // Select another location: the map moves its centre there.
             auto* select = ControlOf<QComboBox>(&m_main, IDC_LOCATION);
             select->setCurrentIndex(1);
             emit select->activated(1);
             EXPECT_EQ(Map()->Scene().Projection().Centre().lat, 39.479);
             EXPECT_EQ(Map()->Scene().Projection().Centre().lon, 85.042);
         }});
}

TEST_F(MapWindowTest, HoverNamesTheGridAndAClickMakesItGrid2) {
    Run({[&] {
        QTest::mouseClick(ControlOf<QPushButton>(&m_main, IDC_MAP), Qt::LeftButton);
        ASSERT_NE(Map(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Map()));
        MapCanvas* canvas = Map()->Canvas();
        Hover(canvas, PixelOf("JN58ll"));
        EXPECT_TRUE(Map()->StatusText().startsWith("JN58")) << Map()->StatusText().toStdString();
        EXPECT_TRUE(Map()->StatusText().contains(" km"));

        // A pixel is about 100 km across: the square is certain, the subsquare
        // is not.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, PixelOf("IO91ll"));
        EXPECT_TRUE(Grid2()->text().startsWith("IO91")) << Grid2()->text().toStdString();
        EXPECT_EQ(Labels().size(), 3u);  // the list and the map follow

        // Beyond the rim there is nothing to name or click.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(1, 1));
        EXPECT_TRUE(Grid2()->text().startsWith("IO91"));

        ControlOf<QCheckBox>(Map(), IDC_MAPMILES)->click();
        Hover(canvas, PixelOf("JN58ll") + QPoint(1, 1));
        EXPECT_TRUE(Map()->StatusText().contains(" mi"));
    }});
}

// Qt sets the C library's locale from the user's; a German user's decimal
// comma must not reach any number the windows show, nor the printed title.
TEST_F(MapWindowTest, UnderACommaLocaleEveryNumberKeepsItsPoint) {
    const CommaLocale german;
    ASSERT_TRUE(CommaLocale::WritesComma());
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto noComma = [](const QString& text) {
        EXPECT_FALSE(QRegularExpression(QStringLiteral("[0-9],[0-9]")).match(text).hasMatch())
            << text.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("[0-9][.][0-9]")).match(text).hasMatch())
            << text.toStdString();
    };
    Run({[&] {
        QTest::keyClicks(Grid2(), "JN58TD");
        noComma(ControlOf<QLabel>(&m_main, IDC_LATLON1)->text());
        noComma(ControlOf<QLabel>(&m_main, IDC_LATLON2)->text());
        noComma(ControlOf<QLineEdit>(&m_main, IDC_MYLATLON)->text());
        const auto* list = ControlOf<ReportListView>(&m_main, IDC_RESULTS);
        for (int column = 2; column < 6; ++column) {
            noComma(list->ItemText(0, column));
        }
        noComma(
            HoverText(ControlOf<QWidget>(&m_main, IDC_RESULTS)).section(QLatin1Char('\n'), 0, 0));
        noComma(list->RowsSummary());

        QTest::mouseClick(ControlOf<QPushButton>(&m_main, IDC_MAP), Qt::LeftButton);
        ASSERT_NE(Map(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Map()));
        Hover(Map()->Canvas(), PixelOf("JN58ll"));
        noComma(Map()->StatusText());
        noComma(Map()->PrintTitle().position);
    }});
    QLocale::setDefault(QLocale::c());
}

TEST_F(MapWindowTest, TheKeyboardOpensZoomsAndClosesItAndTheMenuOpensItAgain) {
    Run({[&] {
             // Alt+M on the main window (a mnemonic clicks its button a moment
             // later, as it shows the button pressed).
             QApplication::setActiveWindow(&m_main);
             QTest::keyClick(&m_main, Qt::Key_M, Qt::AltModifier);
             ASSERT_TRUE(QTest::qWaitFor([&] { return Map() != nullptr; }));
             ASSERT_TRUE(Map()->isVisible());
             // The window manager activates the window the program raised
             // (the offscreen platform has none).
             QApplication::setActiveWindow(Map());
             MapCanvas* canvas = Map()->Canvas();
             EXPECT_EQ(QApplication::focusWidget(), canvas);
             QTest::keyClick(canvas, Qt::Key_Plus);
             QTest::keyClick(canvas, Qt::Key_Plus);
             EXPECT_DOUBLE_EQ(canvas->Zoom(), 2.0);
             QTest::keyClick(canvas, Qt::Key_0);
             EXPECT_EQ(canvas->Zoom(), kMinMapZoom);
             Map()->move(120, 80);
             QTest::keyClick(canvas, Qt::Key_Escape);
             EXPECT_FALSE(Map()->isVisible());
             EXPECT_TRUE(m_main.isVisible());
         },
         [&] {
             // Right-click on the main window: its menu has the map too.
             CMapDlg* before = Map();
             PopupChoice choice("&Map...");
             QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(300, 300),
                                     m_main.mapToGlobal(QPoint(300, 300)));
             QApplication::sendEvent(&m_main, &event);
             EXPECT_TRUE(choice.Chosen());
             EXPECT_EQ(Map(), before);
             EXPECT_TRUE(Map()->isVisible());
             EXPECT_EQ(Map()->pos(), QPoint(120, 80));
         }});
}

TEST_F(MapWindowTest, GrowsWithItsWindowAndExportsWhatItShows) {
    const QString path = QString::fromStdString((WorkingDirectory() / "home.svg").string());
    Run({[&] {
        QTest::mouseClick(ControlOf<QPushButton>(&m_main, IDC_MAP), Qt::LeftButton);
        ASSERT_NE(Map(), nullptr);
        // The map grows with the window; the buttons keep to its corner.
        auto* print = ControlOf<QPushButton>(Map(), IDC_MAPPRINT);
        const auto corner = [&] { return QPoint(Map()->width(), Map()->height()); };
        const QPoint gap = corner() - print->geometry().bottomRight();
        const QSize mapSize = Map()->Canvas()->size();
        Map()->resize(Map()->size() + QSize(200, 100));
        EXPECT_EQ(Map()->Canvas()->size(), mapSize + QSize(200, 100));
        EXPECT_EQ(corner() - print->geometry().bottomRight(), gap);
        // And never shrinks below the template's size.
        Map()->resize(100, 100);
        EXPECT_EQ(Map()->Canvas()->size(), mapSize);

        ModalScript chooseSize(
            {[&](QWidget* dialog) {
                dialog->findChild<QSpinBox*>()->setValue(300);
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            }},
            "export size");
        ModalScript chooseFile({[&](QWidget* dialog) {
                                   auto* name = dialog->findChild<QLineEdit*>();
                                   ASSERT_NE(name, nullptr);
                                   name->setText(path);
                                   chooseSize.Start();  // the size is asked next
                                   QTest::keyClick(name, Qt::Key_Return);
                               }},
                               "export file");
        chooseFile.Start();
        QTest::mouseClick(ControlOf<QPushButton>(Map(), IDC_MAPEXPORT), Qt::LeftButton);
        EXPECT_TRUE(chooseFile.Done());
        EXPECT_TRUE(chooseSize.Done());
    }});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("viewBox=\"0 0 300 300\""));
}

TEST_F(MapWindowTest, ExportTellsWhatItCouldNotWrite) {
    const QString path = QString::fromStdString((WorkingDirectory() / "home.jpg").string());
    Run({[&] {
        QTest::mouseClick(ControlOf<QPushButton>(&m_main, IDC_MAP), Qt::LeftButton);
        ASSERT_NE(Map(), nullptr);
        ModalScript chooseSize(
            {[&](QWidget* dialog) {
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            }},
            "export size");
        ModalScript chooseFile({[&](QWidget* dialog) {
                                   dialog->findChild<QLineEdit*>()->setText(path);
                                   chooseSize.Start();
                                   QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Return);
                               }},
                               "export file");
        chooseFile.Start();
        QTest::mouseClick(ControlOf<QPushButton>(Map(), IDC_MAPEXPORT), Qt::LeftButton);
        EXPECT_TRUE(chooseSize.Done());
    }});
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Could not write " + path.toStdString() +
                                   ".\nA map is written as a .png, .svg or .pdf file.");
    EXPECT_EQ(m_boxes[0].caption, "Export Map");
    EXPECT_FALSE(QFile::exists(path));
}

void CloseTheProgram(CTolvaneDlg& main) {
    QTest::keyClick(&main, Qt::Key_Escape);
}

TEST_F(MapWindowTest, ComesBackWhereItWasWhenItWasOpenAsTheProgramEnded) {
    QRect placed;  // the window's client area, as stored
    RunProgram({[&](CTolvaneDlg& main) {
                    QTest::mouseClick(ControlOf<QPushButton>(&main, IDC_MAP), Qt::LeftButton);
                    CMapDlg* map = main.findChild<CMapDlg*>();
                    ASSERT_NE(map, nullptr);
                    map->setGeometry(QRect(QPoint(40, 30), map->size() + QSize(60, 40)));
                    placed = map->geometry();
                },
                CloseTheProgram});
    EXPECT_TRUE(m_settings.LoadWindowOpen(kMapWindowSection));

    // It opens by itself, where it was, and the main window keeps running;
    // closed by the user, it stays closed next time.
    RunProgram({[](CTolvaneDlg&) {},  // a turn of the loop for it to open
                [&](CTolvaneDlg& main) {
                    CMapDlg* map = main.findChild<CMapDlg*>();
                    ASSERT_NE(map, nullptr);
                    EXPECT_TRUE(map->isVisible());
                    EXPECT_EQ(map->geometry(), placed);
                    EXPECT_EQ(QApplication::activeModalWidget(), &main);
                    map->close();
                },
                CloseTheProgram});
    EXPECT_FALSE(m_settings.LoadWindowOpen(kMapWindowSection));
    RunProgram({[](CTolvaneDlg&) {},
                [](CTolvaneDlg& main) { EXPECT_EQ(main.findChild<CMapDlg*>(), nullptr); },
                CloseTheProgram});
    EXPECT_EQ(m_settings.ReadPlacement(kMapWindowSection)->left, placed.left());
}

}  // namespace
