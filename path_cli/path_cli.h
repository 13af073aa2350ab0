// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane-path as a function: the program's main hands it the command line
// and its streams, and tests call it the same way. It only ever reads the
// saved locations; it never writes or converts Tolv.dat.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "files/replace_file.h"

namespace tolvane {

struct PathCliStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    // Where Tolv.dat is looked for, and relative file names start.
    std::filesystem::path workingDirectory = ".";
    // The steps of --output's file replacement; null: the real ones. Tests
    // give failing ones, to show what a full disk leaves.
    FileReplaceSteps* replaceSteps = nullptr;
};

// `arguments` are argv[1] onwards. Returns the exit status (path_options.h).
int RunPathCli(const std::vector<std::string>& arguments, const PathCliStreams& streams);

}  // namespace tolvane
