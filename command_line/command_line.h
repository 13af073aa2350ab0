// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, read before any window system is touched, so
// that --help and --version work without a display. Qt's own options
// (-platform, -style, ...) are left for QApplication.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rotator/rotator_address.h"

namespace tolvane {

struct CommandLine {
    enum class Action {
        kRunWindow,     // no option of ours: open the window
        kPrintHelp,     // --help
        kPrintVersion,  // --version
        kWriteMap,      // --map-image FILE [--size PIXELS]: no window
        kRefuse,        // an option nobody knows, or a stray argument
    };
    Action action = Action::kRunWindow;
    std::string refused;        // the argument that was refused
    bool missingValue = false;  // it is an option that needs a value, given none
    std::string problem;        // what else is wrong with it, when something is

    std::string mapImage;  // WriteMap: the file, .png, .svg or .pdf
    int mapPixels = 0;     // WriteMap: its side

    // RunWindow: --rotator ROTATOR, the rotator for this run instead of the
    // one chosen in the settings (which stay as they are).
    std::optional<RotatorAddress> rotator;
};

// `arguments` are argv[1] onwards.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What --help prints: usage, options, and where the files are kept.
std::string HelpText();
// What --version prints: "Tolvane 1.01".
std::string VersionText();
// What a refused command line prints (to standard error), naming --help.
std::string RefusalText(const CommandLine& refused);

}  // namespace tolvane
