// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_cli/path_options.h"

#include <array>
#include <string_view>

#include "resources/version.h"

namespace tolvane {

namespace {

// Turns the words of the command line into one PathOptions or one error sentence, and builds the
// help, version and usage texts. ParsePathOptions walks the arguments once: what IsOption turns
// down becomes a place, and the rest is looked up in kOptionRules, whose functions store the value
// and note in Given what was asked for. CheckCombination judges the whole set after the walk, so
// the options may come in any order, and it alone selects the batch or ADIF action. Help and
// version end the walk at once, before that check.
constexpr std::string_view kProgram = "tolvane-path";

// An argument that starts with '-' and goes on with a digit or a point is a
// negative number (a southern latitude), not an option.
bool IsOption(std::string_view argument) {
    // A lone "-" is too short to be an option and so counts as a place, while "--" does pass as
    // one and is dealt with by the parser. "-41.7,174.8" has a digit second and "-.5,10" a point,
    // so both are places.
    if (argument.size() < 2 || argument[0] != '-') {
        return false;
    }
    const char next = argument[1];
    return !((next >= '0' && next <= '9') || next == '.');
}

// What the options given say beyond PathOptions itself: which were given,
// for the checks of what goes together.
struct Given {
    // The options alone can't tell this: "--format text" stores the value that is there by
    // default, and only the flag shows that it was typed.
    bool batch = false;
    bool adif = false;
    bool format = false;
    bool beacons = false;
    bool units = false;
};

// One option: its names, whether it takes a value, and what it does; an
// error sentence when the value is wrong.
struct OptionRule {
    std::string_view name;
    // Empty for an option without a short form.
    std::string_view shortName;
    // The parser refuses a missing or an unwanted value by this flag before it calls apply, so an
    // option without a value gets an empty string there.
    bool takesValue;
    // A plain function pointer, so the lambdas in the table can't capture anything: all they
    // change comes in through the arguments. An empty string means success.
    std::string (*apply)(PathOptions& options, Given& given, const std::string& value);
};

// The match is exact, so "CSV" is refused. On an error neither the options nor the flag are
// touched; when the option is repeated, the last value stands.
std::string SetFormat(PathOptions& options, Given& given, const std::string& value) {
    constexpr std::array<std::pair<std::string_view, PathFormat>, 3> kFormats = {
        {{"text", PathFormat::kText}, {"csv", PathFormat::kCsv}, {"json", PathFormat::kJson}}};
    for (const auto& [name, format] : kFormats) {
        if (value == name) {
            options.format = format;
            given.format = true;
            return {};
        }
    }
    return "--format must be text, csv or json, not '" + value + "'";
}

// kWindow is not in the list: miles and kilometres together can be had only by leaving --units
// out.
std::string SetUnits(PathOptions& options, Given& given, const std::string& value) {
    constexpr std::array<std::pair<std::string_view, PathUnits>, 3> kUnits = {
        {{"km", PathUnits::kKilometres},
         {"mi", PathUnits::kMiles},
         {"nmi", PathUnits::kNauticalMiles}}};
    for (const auto& [name, units] : kUnits) {
        if (value == name) {
            options.units = units;
            given.units = true;
            return {};
        }
    }
    return "--units must be km, mi or nmi, not '" + value + "'";
}

// The options, in the order --help lists them.
const OptionRule kOptionRules[] = {
    {"--from", "", true,
     [](PathOptions& o, Given&, const std::string& v) {
         // An empty value, as in "--from=", still fills the optional, so it counts as given.
         o.from = v;
         return std::string();
     }},
    {"--locations", "", true,
     [](PathOptions& o, Given&, const std::string& v) {
         o.locations = v;
         return std::string();
     }},
    {"--no-beacons", "", false,
     [](PathOptions& o, Given& g, const std::string&) {
         o.beacons = false;
         g.beacons = true;
         return std::string();
     }},
    {"--format", "", true, SetFormat},
    {"--units", "", true, SetUnits},
    {"--batch", "", false,
     [](PathOptions&, Given& g, const std::string&) {
         // Only noted here. The action is set by CheckCombination once the conflicts are ruled
         // out, so a later --adif can't silently replace it.
         g.batch = true;
         return std::string();
     }},
    {"--adif", "", true,
     [](PathOptions& o, Given& g, const std::string& v) {
         o.adif = v;
         // `adif` is a plain string, so this flag, not the name's being empty, says whether the
         // option was given.
         g.adif = true;
         return std::string();
     }},
    {"--output", "-o", true,
     [](PathOptions& o, Given&, const std::string& v) {
         o.output = v;
         return std::string();
     }},
    {"--only-missing", "", false,
     [](PathOptions& o, Given&, const std::string&) {
         o.onlyMissing = true;
         return std::string();
     }},
    {"--from-overrides", "", false,
     [](PathOptions& o, Given&, const std::string&) {
         o.fromOverrides = true;
         return std::string();
     }},
    {"--verbose", "", false,
     [](PathOptions& o, Given&, const std::string&) {
         o.verbose = true;
         return std::string();
     }},
    {"--rotator", "", true,
     [](PathOptions& o, Given&, const std::string& v) {
         // The rotator options are all read by ReadRotatorOption, which fills the rotator part.
         // Its result is dereferenced without a test, so the name passed must be one for which it
         // returns a sentence, empty or not.
         return *ReadRotatorOption("--rotator", v, o.rotator);
     }},
    {"--turn", "", true,
     [](PathOptions& o, Given&, const std::string& v) {
         return *ReadRotatorOption("--turn", v, o.rotator);
     }},
    {"--no-wait", "", false,
     [](PathOptions& o, Given&, const std::string&) {
         // nullopt tells the reader that the option came without a value, which an empty string
         // would not.
         return *ReadRotatorOption("--no-wait", std::nullopt, o.rotator);
     }},
    {"--turn-timeout", "", true,
     [](PathOptions& o, Given&, const std::string& v) {
         return *ReadRotatorOption("--turn-timeout", v, o.rotator);
     }},
    {"--heading", "", false,
     [](PathOptions& o, Given&, const std::string&) {
         return *ReadRotatorOption("--heading", std::nullopt, o.rotator);
     }},
};

// Names must match whole: "--form" does not find --format. The pointer leads into the static table
// and stays valid for the whole run; null means no such option.
const OptionRule* RuleNamed(std::string_view name) {
    for (const OptionRule& rule : kOptionRules) {
        // Without the test for an empty short name, an empty `name` would match the first rule
        // that has none.
        if (name == rule.name || (!rule.shortName.empty() && name == rule.shortName)) {
            return &rule;
        }
    }
    return nullptr;
}

// The options stay empty on every refusal, which is how a caller tells an error from a result.
ParsedPathOptions Refuse(std::string error) {
    return {std::nullopt, std::move(error)};
}

// What the options given cannot do together; empty when they can.
std::string CheckCombination(PathOptions& options, const Given& given) {
    // The first check that fails gives the sentence, so the order decides what the user reads when
    // several things are wrong.
    if (given.batch && given.adif) {
        return "--batch and --adif cannot be used together";
    }
    // Empty for plain rows. Both flags can't be set here, so the order of the two tests does not
    // matter.
    const char* logMode = given.batch ? "--batch" : given.adif ? "--adif" : "";
    if (std::string error =
            CheckRotatorOptions(options.rotator, !options.places.empty(), given.format, logMode);
        !error.empty()) {
        return error;
    }
    // The explicit bool is needed: an optional does not convert to one by itself inside a braced
    // list.
    const std::pair<bool, const char*> logOnly[] = {{bool(options.output), "--output"},
                                                    {options.onlyMissing, "--only-missing"},
                                                    {options.fromOverrides, "--from-overrides"},
                                                    {options.verbose, "--verbose"}};
    for (const auto& [set, name] : logOnly) {
        if (set && !given.adif) {
            return std::string(name) + " applies to --adif only";
        }
    }
    // Reached only with --adif, since the loop above refuses --from-overrides without it.
    if (options.fromOverrides && !options.from) {
        return "--from-overrides needs --from PLACE";
    }
    // Plain rows end here with the action left at kPaths; places, format, units and beacons are
    // all free to combine.
    if (!given.batch && !given.adif) {
        return {};
    }
    const std::string mode = given.batch ? "--batch" : "--adif";
    // Both log modes get their places from the input, so the first one typed is quoted back.
    if (!options.places.empty()) {
        return mode + " takes no PLACE ('" + options.places.front() + "')";
    }
    if (given.format) {
        return mode + (given.batch ? " always writes CSV" : " writes the log itself") +
               ": --format does not apply";
    }
    if (given.beacons) {
        return mode + " writes no beacons: --no-beacons does not apply";
    }
    // --batch lets --units through, because its distance columns can change with the unit.
    if (given.adif && given.units) {
        return "--adif writes DISTANCE in kilometres, as ADIF defines it: --units does not apply";
    }
    // Set last, so the action changes only for a combination that passed every check.
    options.action = given.batch ? PathOptions::Action::kBatch : PathOptions::Action::kAdif;
    return {};
}

}  // namespace

ParsedPathOptions ParsePathOptions(const std::vector<std::string>& arguments) {
    PathOptions options;
    Given given;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Places and options may be mixed. After "--" everything is a place, even "--batch", which
        // lets a saved location's name start with a dash.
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
        // The first '=' splits: "--adif=a=b.adi" gives the name "--adif" and the value "a=b.adi".
        // In "--from=" the value is present but empty, so the next argument is not taken for it.
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        // Kept out of the table because they end the parsing: later arguments are not looked at
        // and combinations not checked, so "--batch --adif x --help" still gives the help. An
        // error before them is reported first.
        if (name == "-h" || name == "--help" || name == "-v" || name == "--version") {
            if (value) {
                return Refuse("option '" + name + "' takes no value");
            }
            options.action = name == "-h" || name == "--help" ? PathOptions::Action::kHelp
                                                              : PathOptions::Action::kVersion;
            return {options, {}};
        }
        const OptionRule* rule = RuleNamed(name);
        if (rule == nullptr) {
            return Refuse("unknown option '" + name + "'");
        }
        if (rule->takesValue && !value) {
            if (i + 1 == arguments.size()) {
                return Refuse("option '" + name + "' needs a value");
            }
            // The next argument is taken whatever it looks like, so "--output --batch" names a
            // file "--batch". Moving `i` on keeps it from being read again as an option or a
            // place.
            value = arguments[++i];
        } else if (!rule->takesValue && value) {
            return Refuse("option '" + name + "' takes no value");
        }
        if (std::string error = rule->apply(options, given, value.value_or("")); !error.empty()) {
            return Refuse(std::move(error));
        }
    }
    // Only now are all places and flags known.
    if (std::string error = CheckCombination(options, given); !error.empty()) {
        return Refuse(std::move(error));
    }
    return {options, {}};
}

// Written by hand, not made from kOptionRules, so a change to an option there must be repeated
// here. The rotator lines come from RotatorHelpText and are joined in before --help.
std::string PathHelpText() {
    return "Usage: tolvane-path [--from PLACE] [OPTION]... [PLACE]...\n"
           "       tolvane-path --batch [--from PLACE] [--units UNIT] [--locations FILE]\n"
           "       tolvane-path --adif FILE [--output FILE] [--from PLACE] [OPTION]...\n"
           "       tolvane-path --turn short|long [--rotator ROTATOR] [--from PLACE] [PLACE]\n"
           "       tolvane-path --heading [--rotator ROTATOR]\n"
           "Bearing, reverse bearing, distance and long path between places, exact on the\n"
           "Clarke 1866 spheroid: the rows of Tolvane's window, for scripts and logs.\n"
           "\n"
           "Prints a row from the --from PLACE to each PLACE given, then to every saved\n"
           "beacon. Without --from, the rows start from the current saved location.\n"
           "\n"
           "A PLACE is\n"
           "  a grid square of 2 to 12 characters (FN, FN31, FN31pr, FN31pr45), in any\n"
           "    case: the centre of the field, square or smaller cell it names;\n"
           "  LAT,LON, north and east positive: decimal degrees (41.714,-72.727), with\n"
           "    N, S, E or W before or after (41.714N,72.727W), degrees and minutes as\n"
           "    logs write them (\"N041 42.840,W072 43.620\"), or degrees, minutes and\n"
           "    seconds (\"41 42 50.4N,72 43 37.2W\", 41d42'50.4\"N,...);\n"
           "  the name of a saved location: exact, else in any case.\n"
           "\n"
           "Options:\n"
           "  --from PLACE      where the rows start\n"
           "  --locations FILE  the saved locations (default: Tolv.dat in the working\n"
           "                    directory); only read, never written\n"
           "  --no-beacons      leave out the rows to the saved beacons\n"
           "  --format FORMAT   text (the default: aligned, two decimals), csv or json\n"
           "                    (three decimals); columns from, to, name, bearing,\n"
           "                    reverse, miles, km, lp_bearing, lp_km (the long path)\n"
           "  --units UNIT      distances in km, mi (statute miles) or nmi (nautical\n"
           "                    miles) alone, instead of both miles and km\n"
           "  --batch           read lines \"FROM TO\" (white space or a comma between;\n"
           "                    quote a place with spaces) on standard input, write one\n"
           "                    CSV line each; with --from, a line may give TO alone\n"
           "  --adif FILE       write the ADIF log FILE (.adi, or .adx XML; - for\n"
           "                    standard input) with DISTANCE (km) and ANT_AZ (degrees)\n"
           "                    set on every record whose two ends are known; ANT_PATH\n"
           "                    L gets the long path\n"
           "  -o, --output FILE write the log to FILE instead of standard output,\n"
           "                    replacing it only once the whole log is written; FILE\n"
           "                    may be the log itself. Never redirect the output onto\n"
           "                    the log (> log.adi): the shell empties it first\n"
           "  --only-missing    fill DISTANCE and ANT_AZ only where a record lacks them\n"
           "  --from-overrides  the --from place is the station of every record,\n"
           "                    whatever its own MY_ fields say\n"
           "  --verbose         list every record left without its figures: call, date,\n"
           "                    time and why\n" +
           RotatorHelpText() +
           "  -h, --help        print this help and exit\n"
           "  -v, --version     print the version and exit\n"
           "\n"
           "Exit status: 0 on success, 1 when a place, a line, a record or a file could\n"
           "not be read or the rotator could not be reached or did not get there, 2 for\n"
           "a wrong command line.\n";
}

std::string PathVersionText() {
    // The name is turned into a std::string first, so that the + after it joins strings.
    return std::string(kProgram) + " (Tolvane) " + kTolvaneVersion + "\n";
}

// The sentence comes without a line end: "unknown option '--x'" becomes "tolvane-path: unknown
// option '--x'", then the hint on a second line.
std::string PathUsageText(const std::string& error) {
    return std::string(kProgram) + ": " + error + "\nTry '" + std::string(kProgram) +
           " --help' for the options.\n";
}

}  // namespace tolvane
