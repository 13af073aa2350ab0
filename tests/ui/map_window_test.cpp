// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "geodesy/grid_square.h"
#include "tests/support/modal_script.h"
#include "tests/ui/gui_fixture.h"
#include "ui/map/map_canvas.h"
#include "ui/map/map_window.h"

using namespace tolvane;

namespace {

class MapWindowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        window_ = std::make_unique<MapWindow>();
        window_->SetCentre(GridToLatLon("FN31pr"), QStringLiteral("FN31pr"),
                           QStringLiteral("Home"));
        window_->SetPaths({{GridToLatLon("FN31pr"), GridToLatLon("JN58td"), std::nullopt,
                            std::nullopt, "JN58td", false}});
        window_->resize(700, 760);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override {
        window_.reset();
        GuiTest::TearDown();
    }

    // Where a grid's centre lies on the canvas.
    QPoint PixelOf(const char* grid) const {
        const MapScene& scene = window_->scene();
        const PixelPoint pixel =
            scene.frame().ToPixels(scene.projection().Forward(GridToLatLon(grid)));
        return {qRound(pixel.x), qRound(pixel.y)};
    }

    std::unique_ptr<MapWindow> window_;
};

TEST_F(MapWindowTest, HoverTellsTheGridBearingAndDistanceAndAClickMakesItGrid2) {
    QSignalSpy clicked(window_.get(), &MapWindow::GridClicked);
    MapCanvas* canvas = window_->canvas();
    QTest::mouseMove(canvas, PixelOf("JN58td"));
    const QString status = window_->StatusText();
    EXPECT_TRUE(status.startsWith(QStringLiteral("JN58"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("km"))) << status.toStdString();

    QTest::mouseClick(canvas, Qt::LeftButton, {}, PixelOf("IO91wm"));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_TRUE(clicked.at(0).at(0).toString().startsWith(QStringLiteral("IO91")));

    // Beyond the rim there is nothing to say, and nothing to click.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(clicked.count(), 1);

    window_->SetDistanceUnit(DistanceUnit::Miles);
    QTest::mouseMove(canvas, PixelOf("JN58td") + QPoint(1, 0));
    EXPECT_TRUE(window_->StatusText().contains(QStringLiteral(" mi")));
}

TEST_F(MapWindowTest, TheKeyboardZoomsAboutTheCentreAndClosesTheWindow) {
    MapCanvas* canvas = window_->canvas();
    canvas->setFocus();
    EXPECT_TRUE(canvas->hasFocus());
    const double kmPerPixel = window_->scene().frame().kmPerPixel();
    QTest::keyClick(canvas, Qt::Key_Plus);
    QTest::keyClick(canvas, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(canvas->zoom(), 2.0);
    EXPECT_NEAR(window_->scene().frame().kmPerPixel(), kmPerPixel / 2.0, 1e-9);
    QTest::keyClick(canvas, Qt::Key_Minus);
    EXPECT_NEAR(canvas->zoom(), kMapZoomStep, 1e-12);
    QTest::keyClick(canvas, Qt::Key_0);
    EXPECT_EQ(canvas->zoom(), kMinMapZoom);
    QTest::keyClick(canvas, Qt::Key_Minus);  // no further out than the whole world
    EXPECT_EQ(canvas->zoom(), kMinMapZoom);

    QTest::keyClick(canvas, Qt::Key_Escape);
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(MapWindowTest, LayersCanBeTurnedOff) {
    auto* fields = window_->findChild<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(fields, nullptr);
    const QImage before = window_->canvas()->grab().toImage();
    fields->click();
    EXPECT_FALSE(window_->canvas()->layersShown().fields);
    EXPECT_NE(window_->canvas()->grab().toImage(), before);
}

TEST_F(MapWindowTest, ExportAsksForAFileAndASizeAndWritesIt) {
    const QString path = QString::fromStdString((WorkingDirectory() / "home.svg").string());
    ModalScript chooseFile({[&](QWidget* dialog) {
                               auto* name = dialog->findChild<QLineEdit*>();
                               ASSERT_NE(name, nullptr);
                               name->setText(path);
                               QTest::keyClick(name, Qt::Key_Return);
                           }},
                           "export file");
    ModalScript chooseSize(
        {[&](QWidget* dialog) {
            auto* size = dialog->findChild<QSpinBox*>();
            ASSERT_NE(size, nullptr);
            size->setValue(300);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        }},
        "export size");
    chooseFile.Start();
    QTimer::singleShot(0, [&] { chooseSize.Start(); });
    window_->OnExport();
    EXPECT_TRUE(chooseFile.Done());
    EXPECT_TRUE(chooseSize.Done());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("viewBox=\"0 0 300 300\""));
}

}  // namespace
