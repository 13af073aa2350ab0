// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_cli/path_options.h"

#include <string_view>

#include "resources/version.h"

namespace tolvane {

namespace {

constexpr std::string_view kProgram = "tolvane-path";

// An argument that starts with '-' and goes on with a digit or a point is a
// negative number (a southern latitude), not an option.
bool IsOption(std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '-') {
        return false;
    }
    const char next = argument[1];
    return !((next >= '0' && next <= '9') || next == '.');
}

std::optional<PathFormat> FormatNamed(std::string_view name) {
    if (name == "text") {
        return PathFormat::kText;
    }
    if (name == "csv") {
        return PathFormat::kCsv;
    }
    if (name == "json") {
        return PathFormat::kJson;
    }
    return std::nullopt;
}

ParsedPathOptions Refuse(std::string error) {
    return {std::nullopt, std::move(error)};
}

}  // namespace

ParsedPathOptions ParsePathOptions(const std::vector<std::string>& arguments) {
    PathOptions options;
    bool batch = false;
    bool adif = false;
    bool formatGiven = false;
    bool beaconsGiven = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || !IsOption(argument)) {
            options.places.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Options with a value take it after '=' or as the next argument.
        std::string name = argument;
        std::optional<std::string> value;
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const bool takesValue = name == "--from" || name == "--locations" || name == "--format" ||
                                name == "--adif" || RotatorOptionTakesValue(name);
        if (takesValue && !value) {
            if (i + 1 == arguments.size()) {
                return Refuse("option '" + name + "' needs a value");
            }
            value = arguments[++i];
        } else if (!takesValue && value) {
            return Refuse("option '" + name + "' takes no value");
        }

        if (name == "-h" || name == "--help") {
            options.action = PathOptions::Action::kHelp;
            return {options, {}};
        }
        if (name == "-v" || name == "--version") {
            options.action = PathOptions::Action::kVersion;
            return {options, {}};
        }
        if (name == "--from") {
            options.from = *value;
        } else if (name == "--locations") {
            options.locations = *value;
        } else if (name == "--format") {
            const std::optional<PathFormat> format = FormatNamed(*value);
            if (!format) {
                return Refuse("--format must be text, csv or json, not '" + *value + "'");
            }
            options.format = *format;
            formatGiven = true;
        } else if (name == "--adif") {
            options.adif = *value;
            adif = true;
        } else if (name == "--batch") {
            batch = true;
        } else if (name == "--no-beacons") {
            options.beacons = false;
            beaconsGiven = true;
        } else if (auto error = ReadRotatorOption(name, value, options.rotator)) {
            if (!error->empty()) {
                return Refuse(*error);
            }
        } else {
            return Refuse("unknown option '" + name + "'");
        }
    }

    if (batch && adif) {
        return Refuse("--batch and --adif cannot be used together");
    }
    const std::string rotatorError =
        CheckRotatorOptions(options.rotator, !options.places.empty(), formatGiven,
                            batch  ? "--batch"
                            : adif ? "--adif"
                                   : "");
    if (!rotatorError.empty()) {
        return Refuse(rotatorError);
    }
    if (batch || adif) {
        const std::string mode = batch ? "--batch" : "--adif";
        if (!options.places.empty()) {
            return Refuse(mode + " takes no PLACE ('" + options.places.front() + "')");
        }
        if (formatGiven) {
            return Refuse(mode + (batch ? " always writes CSV" : " writes the log itself") +
                          ": --format does not apply");
        }
        if (beaconsGiven) {
            return Refuse(mode + " writes no beacons: --no-beacons does not apply");
        }
        if (batch && options.from) {
            return Refuse("--batch reads both ends from each line: --from does not apply");
        }
        options.action = batch ? PathOptions::Action::kBatch : PathOptions::Action::kAdif;
    }
    return {options, {}};
}

std::string PathHelpText() {
    return "Usage: tolvane-path [--from PLACE] [OPTION]... [PLACE]...\n"
           "       tolvane-path --batch [--locations FILE]\n"
           "       tolvane-path --adif FILE [--from PLACE] [--locations FILE]\n"
           "       tolvane-path --turn short|long [--rotator SPEC] [--from PLACE] [PLACE]\n"
           "       tolvane-path --heading [--rotator SPEC]\n"
           "Bearing, reverse bearing, distance and long path between places, exact on the\n"
           "Clarke 1866 spheroid: the rows of Tolvane's window, for scripts and logs.\n"
           "\n"
           "Prints a row from the --from PLACE to each PLACE given, then to every saved\n"
           "beacon. Without --from, the rows start from the current saved location.\n"
           "\n"
           "A PLACE is\n"
           "  a grid square of 4, 6 or 8 characters (FN31, FN31pr, FN31pr45), in any case;\n"
           "  LAT,LON in decimal degrees, north and east positive (41.714,-72.727), or\n"
           "    with N, S, E or W after the number (41.714N,72.727W);\n"
           "  the name of a saved location: exact, else in any case.\n"
           "\n"
           "Options:\n"
           "  --from PLACE      where the rows start\n"
           "  --locations FILE  the saved locations (default: Tolv.dat in the working\n"
           "                    directory); only read, never written\n"
           "  --no-beacons      leave out the rows to the saved beacons\n"
           "  --format FORMAT   text (the default: aligned, two decimals), csv or json\n"
           "                    (three decimals); columns from, to, bearing, reverse,\n"
           "                    miles, km, lp_bearing, lp_km (the long path)\n"
           "  --batch           read lines \"FROM TO\" (white space or a comma between)\n"
           "                    on standard input, write one CSV line each\n"
           "  --adif FILE       write the ADIF log FILE (- for standard input) with\n"
           "                    DISTANCE (km) and ANT_AZ (degrees) set on every record\n"
           "                    whose two ends are known; ANT_PATH L gets the long path\n" +
           RotatorHelpText() +
           "  -h, --help        print this help and exit\n"
           "  -v, --version     print the version and exit\n"
           "\n"
           "Exit status: 0 on success, 1 when a place, a line, a record or a file could\n"
           "not be read or the rotator could not be reached or did not get there, 2 for\n"
           "a wrong command line.\n";
}

std::string PathVersionText() {
    return std::string(kProgram) + " (Tolvane) " + kTolvaneVersion + "\n";
}

std::string PathUsageText(const std::string& error) {
    return std::string(kProgram) + ": " + error + "\nTry '" + std::string(kProgram) +
           " --help' for the options.\n";
}

}  // namespace tolvane
