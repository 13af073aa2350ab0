// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane-path's command line: what to compute, from where, and how to print
// it; the help and version texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "path_cli/rotator_cli.h"
#include "resources/exit_status.h"

namespace tolvane {

// The exit statuses of tolvane-path.
enum PathExitStatus : int {
    kPathExitSuccess = kExitSuccess,
    // a place, a line, a record, a file or a rotator could not be read
    kPathExitUnreadable = kExitUnreadable,
    kPathExitUsage = kExitUsage,  // the command line itself is wrong
};

enum class PathFormat { kText, kCsv, kJson };

// The unit of the distance columns: both miles and kilometres as the window
// shows them, or one unit alone.
enum class PathUnits { kWindow, kKilometres, kMiles, kNauticalMiles };

struct PathOptions {
    enum class Action {
        kPaths,    // rows from --from to each PLACE and to the beacons
        kBatch,    // --batch: lines FROM TO on standard input
        kAdif,     // --adif FILE: the log with its paths
        kHelp,     // --help
        kVersion,  // --version
    };
    Action action = Action::kPaths;
    std::optional<std::string> from;
    std::vector<std::string> places;
    std::optional<std::string> locations;  // --locations FILE
    bool beacons = true;
    PathFormat format = PathFormat::kText;
    PathUnits units = PathUnits::kWindow;
    std::string adif;                   // --adif: a file name, or "-" for standard input
    std::optional<std::string> output;  // --output FILE
    bool onlyMissing = false;           // --only-missing
    bool fromOverrides = false;         // --from-overrides
    bool verbose = false;               // --verbose
    RotatorOptions rotator;
};

struct ParsedPathOptions {
    std::optional<PathOptions> options;
    std::string error;  // when there are none: what is wrong, one sentence
};

// `arguments` are argv[1] onwards.
ParsedPathOptions ParsePathOptions(const std::vector<std::string>& arguments);

std::string PathHelpText();
std::string PathVersionText();
// What a usage error prints on standard error.
std::string PathUsageText(const std::string& error);

}  // namespace tolvane
