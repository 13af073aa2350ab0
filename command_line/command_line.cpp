// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "map/map_file_format.h"
#include "resources/version.h"

namespace tolvane {

namespace {

struct QtOption {
    std::string_view name;  // without the leading '-'
    bool takesValue;
};

// The options QApplication and its platform plug-ins read themselves. Kept
// here so that a mistyped option of ours is refused while these still reach
// Qt; Qt takes each with one '-' or two, and a value either as the next
// argument or after '='.
constexpr std::array kQtOptions = {
    QtOption{"platform", true},
    QtOption{"platformpluginpath", true},
    QtOption{"platformtheme", true},
    QtOption{"plugin", true},
    QtOption{"qwindowgeometry", true},
    QtOption{"qwindowicon", true},
    QtOption{"qwindowtitle", true},
    QtOption{"session", true},
    QtOption{"display", true},
    QtOption{"geometry", true},
    QtOption{"title", true},
    QtOption{"icon", true},
    QtOption{"name", true},
    QtOption{"style", true},
    QtOption{"stylesheet", true},
    QtOption{"qmljsdebugger", true},
    QtOption{"reverse", false},
    QtOption{"widgetcount", false},
    QtOption{"nograb", false},
    QtOption{"dograb", false},
    QtOption{"sync", false},
};

const QtOption* FindQtOption(std::string_view argument) {
    if (argument.starts_with("--")) {
        argument.remove_prefix(2);
    } else if (argument.starts_with("-")) {
        argument.remove_prefix(1);
    } else {
        return nullptr;
    }
    const std::string_view name = argument.substr(0, argument.find('='));
    const auto found = std::find_if(kQtOptions.begin(), kQtOptions.end(),
                                    [name](const QtOption& option) { return option.name == name; });
    return found == kQtOptions.end() ? nullptr : &*found;
}

constexpr std::string_view kMapImageOption = "--map-image";
constexpr std::string_view kSizeOption = "--size";
constexpr std::string_view kRotatorOption = "--rotator";

// An option of ours that takes a value, as "--name value" or "--name=value".
// True when `arguments[i]` is that option; `value` is then its value, or
// nothing when it has none, and `i` moves past it.
bool TakeValue(const std::vector<std::string>& arguments, std::size_t& i, std::string_view name,
               std::optional<std::string>& value) {
    const std::string_view argument = arguments[i];
    if (argument == name) {
        value.reset();
        if (i + 1 < arguments.size()) {
            value = arguments[++i];
        }
        return true;
    }
    if (argument.starts_with(name) && argument.size() > name.size() &&
        argument[name.size()] == '=') {
        value = std::string(argument.substr(name.size() + 1));
        return true;
    }
    return false;
}

CommandLine Doing(CommandLine::Action action) {
    CommandLine line;
    line.action = action;
    return line;
}

CommandLine Refused(std::string argument, std::string problem = {}) {
    CommandLine refused = Doing(CommandLine::Action::kRefuse);
    refused.refused = std::move(argument);
    refused.problem = std::move(problem);
    return refused;
}

CommandLine MissingValue(std::string option) {
    CommandLine refused = Refused(std::move(option));
    refused.missingValue = true;
    return refused;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    std::optional<std::string> mapImage;
    std::optional<std::string> size;
    std::optional<std::string> rotator;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            return Doing(CommandLine::Action::kPrintHelp);
        }
        if (argument == "-v" || argument == "--version") {
            return Doing(CommandLine::Action::kPrintVersion);
        }
        std::string_view ours;
        std::optional<std::string>* value = nullptr;
        if (TakeValue(arguments, i, kMapImageOption, mapImage)) {
            ours = kMapImageOption;
            value = &mapImage;
        } else if (TakeValue(arguments, i, kSizeOption, size)) {
            ours = kSizeOption;
            value = &size;
        } else if (TakeValue(arguments, i, kRotatorOption, rotator)) {
            ours = kRotatorOption;
            value = &rotator;
        }
        if (value != nullptr) {
            if (!*value || (*value)->empty()) {
                return MissingValue(std::string(ours));
            }
            continue;
        }
        const QtOption* qtOption = FindQtOption(argument);
        if (qtOption == nullptr) {
            return Refused(argument);
        }
        if (qtOption->takesValue && argument.find('=') == std::string::npos) {
            if (i + 1 == arguments.size()) {
                return MissingValue(argument);
            }
            ++i;
        }
    }
    if (!mapImage) {
        if (size) {
            return Refused(std::string(kSizeOption), "goes with --map-image");
        }
        CommandLine line;
        if (rotator) {
            const ParsedRotatorAddress parsed = ParseRotatorAddress(*rotator);
            if (!parsed.address) {
                return Refused(*rotator, "is no rotator: " + parsed.error);
            }
            line.rotator = parsed.address;
        }
        return line;
    }
    if (rotator) {
        return Refused(std::string(kRotatorOption), "goes with the window, not --map-image");
    }
    CommandLine line = Doing(CommandLine::Action::kWriteMap);
    line.mapImage = *mapImage;
    line.mapPixels = kDefaultMapImagePixels;
    if (!MapFileFormatOf(line.mapImage)) {
        return Refused(line.mapImage, "is not a .png, .svg or .pdf file");
    }
    if (size) {
        int pixels = 0;
        const auto [end, error] =
            std::from_chars(size->data(), size->data() + size->size(), pixels);
        if (error != std::errc() || end != size->data() + size->size() ||
            pixels < kSmallestMapImagePixels || pixels > kLargestMapImagePixels) {
            return Refused(*size, "is not a size from " + std::to_string(kSmallestMapImagePixels) +
                                      " to " + std::to_string(kLargestMapImagePixels) + " pixels");
        }
        line.mapPixels = pixels;
    }
    return line;
}

std::string HelpText() {
    return "Usage: tolvane [--rotator ROTATOR] [QT-OPTION]...\n"
           "       tolvane --map-image FILE [--size PIXELS]\n"
           "       tolvane --help | --version\n"
           "Bearing and distance between Maidenhead grid squares, for radio amateurs.\n"
           "\n"
           "  --map-image FILE  write the map of the current saved location (north up,\n"
           "                    the whole world) to FILE, a .png, .svg or .pdf, and\n"
           "                    exit; needs no window and no display\n"
           "  --size PIXELS     the map's side, 100 to 10000 (default 1000)\n"
           "  --rotator ROTATOR turn the antenna with this rotator for this run, the\n"
           "                    saved choice staying as it is: HOST:PORT for a rotctld,\n"
           "                    MODEL@DEVICE[,SPEED] for a Hamlib model on a serial\n"
           "                    port (202@/dev/ttyUSB0,9600), none for no rotator\n"
           "  -h, --help        print this help and exit\n"
           "  -v, --version     print the version and exit\n"
           "\n"
           "Qt's own options work too, for example -platform xcb, -style fusion,\n"
           "-display :1 or -reverse.\n"
           "\n"
           "Saved locations are kept in Tolv.dat in the working directory: the folder\n"
           "Tolvane is started from. Started from the desktop menu, Tolvane starts in\n"
           "your home folder, so the file is ~/Tolv.dat; start it from a terminal in\n"
           "another folder to keep another set of locations there. The window's place,\n"
           "Pin and the recently used grids are kept in $XDG_CONFIG_HOME/tolvane/user.reg\n"
           "(normally ~/.config/tolvane/user.reg).\n";
}

std::string VersionText() {
    return std::string("Tolvane ") + kTolvaneVersion + "\n";
}

std::string RefusalText(const CommandLine& refused) {
    std::string what;
    if (!refused.problem.empty()) {
        what = "'" + refused.refused + "' " + refused.problem;
    } else if (refused.missingValue) {
        what = "option '" + refused.refused + "' needs a value";
    } else if (refused.refused.starts_with("-")) {
        what = "unknown option '" + refused.refused + "'";
    } else {
        what = "unexpected argument '" + refused.refused + "'";
    }
    return "tolvane: " + what + "\nTry 'tolvane --help' for the options Tolvane knows.\n";
}

}  // namespace tolvane
