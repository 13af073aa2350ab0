// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "resources/exit_status.h"
#include "ui/main/tolvane_app.h"
#include "ui/map/map_image.h"
#include "widgets/message_box.h"
#include "widgets/program_icon.h"

using namespace tolvane;

int main(int argc, char* argv[]) {
    // Read before QApplication exists: --help and --version must work
    // without a display, and a refused option must not open a window.
    const CommandLine commandLine =
        ParseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    switch (commandLine.action) {
        case CommandLine::Action::kPrintHelp:
            std::fputs(HelpText().c_str(), stdout);
            return 0;
        case CommandLine::Action::kPrintVersion:
            std::fputs(VersionText().c_str(), stdout);
            return 0;
        case CommandLine::Action::kRefuse:
            std::fputs(RefusalText(commandLine).c_str(), stderr);
            return kExitUsage;
        case CommandLine::Action::kWriteMap:
            return WriteMapImage(argc, argv, commandLine.mapImage, commandLine.mapPixels);
        case CommandLine::Action::kRunWindow:
            break;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    QApplication::setDesktopFileName(QStringLiteral("tolvane"));
    // Every window without an icon of its own (the message boxes) shows this one.
    QApplication::setWindowIcon(ProgramIcon());
    UseQtMessageBoxes();

    // The program's one window runs in its own modal loop: when InitInstance
    // returns, the program is over.
    CTolvaneApp app(commandLine.rotator);
    app.InitInstance();
    return 0;
}
