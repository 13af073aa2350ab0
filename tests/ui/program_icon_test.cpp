// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon is drawn from its SVG at the size and scale asked for:
// sharp on a screen scaled by 2, not a small bitmap blown up.
#include "widgets/program_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "tests/support/modal_script.h"
#include "tests/ui/gui_fixture.h"
#include "ui/main/about_dlg.h"

using namespace tolvane;

namespace {

TEST(ProgramIcon, IsDrawnAtEverySizeAndScaleAskedFor) {
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 48, 256}) {
        for (const qreal scale : {1.0, 2.0}) {
            const QImage drawn = icon.pixmap(QSize(size, size), scale).toImage();
            EXPECT_EQ(drawn.size(), QSize(size, size) * scale) << size << " at " << scale;
            // The globe fills the middle; the corners stay transparent.
            EXPECT_EQ(qAlpha(drawn.pixel(drawn.width() / 2, drawn.height() / 2)), 255);
            EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0);
        }
    }
    // At 64 pixels it is drawn anew, not the 32-pixel picture enlarged.
    const QImage sharp = icon.pixmap(QSize(64, 64)).toImage();
    const QImage blown = icon.pixmap(QSize(32, 32)).toImage().scaled(64, 64);
    EXPECT_NE(sharp, blown);
}

class ProgramIconWindowTest : public GuiTest {};

TEST_F(ProgramIconWindowTest, EveryDialogShowsIt) {
    ModalScript script({[](QWidget* dialog) {
        EXPECT_FALSE(dialog->windowIcon().isNull());
        EXPECT_EQ(dialog->windowIcon().pixmap(QSize(64, 64)).toImage(),
                  ProgramIcon().pixmap(QSize(64, 64)).toImage());
        dialog->close();
    }});
    script.Start();
    CAboutDlg().DoModal();
    EXPECT_TRUE(script.Done());
}

}  // namespace
