// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane --map-image, run as a user runs it: the real program, with no
// display at all.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSvgRenderer>

#include "map/map_file_format.h"
#include "tests/ui/gui_fixture.h"

using namespace tolvane;

namespace {

class MapImageTest : public GuiTest {
protected:
    // Runs the program in the test's working directory with no display.
    int RunProgram(const QStringList& arguments) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QString::fromLatin1(name));
        }
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(WorkingDirectory().string()));
        program.start(QStringLiteral(TOLVANE_PROGRAM), arguments);
        EXPECT_TRUE(program.waitForFinished(60'000));
        m_errors = program.readAllStandardError().toStdString();
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }
    QString Path(const char* name) const {
        return QString::fromStdString((WorkingDirectory() / name).string());
    }
    std::string m_errors;
};

TEST_F(MapImageTest, WritesTheMapOfTheCurrentLocationWithoutADisplay) {
    WriteFile("Tolv.dat",
              "CurSel: 0\r\nHome,FN31pr,41.714,72.727,0\r\nB2,IO91wm,51.521,0.125,1\r\n");
    ASSERT_EQ(RunProgram({"--map-image", "home.png", "--size", "400"}), 0) << m_errors;
    EXPECT_EQ(QImage(Path("home.png")).size(), QSize(400, 400));
    ASSERT_EQ(RunProgram({"--map-image=home.svg"}), 0) << m_errors;
    EXPECT_TRUE(QSvgRenderer(Path("home.svg")).isValid());
    EXPECT_EQ(QSvgRenderer(Path("home.svg")).viewBox(),
              QRect(0, 0, kDefaultMapImagePixels, kDefaultMapImagePixels));
    ASSERT_EQ(RunProgram({"--map-image", "home.pdf"}), 0) << m_errors;
    QFile pdf(Path("home.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
}

TEST_F(MapImageTest, WithoutASavedLocationItSaysSoAndWritesNothing) {
    EXPECT_EQ(RunProgram({"--map-image", "home.png"}), 1);
    EXPECT_NE(m_errors.find("no saved location"), std::string::npos) << m_errors;
    EXPECT_FALSE(QFile::exists(Path("home.png")));
    EXPECT_EQ(RunProgram({"--map-image", "home.gif"}), 2);
    EXPECT_NE(m_errors.find("'home.gif' is not a .png, .svg or .pdf file"), std::string::npos);
}

}  // namespace
