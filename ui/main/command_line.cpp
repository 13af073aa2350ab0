// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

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

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            return {CommandLine::Action::PrintHelp, {}};
        }
        if (argument == "-v" || argument == "--version") {
            return {CommandLine::Action::PrintVersion, {}};
        }
        const QtOption* qtOption = FindQtOption(argument);
        if (qtOption == nullptr) {
            return {CommandLine::Action::Refuse, argument};
        }
        if (qtOption->takesValue && argument.find('=') == std::string::npos) {
            if (i + 1 == arguments.size()) {
                return {CommandLine::Action::Refuse, argument, true};
            }
            ++i;
        }
    }
    return {};
}

std::string HelpText() {
    return "Usage: tolvane [QT-OPTION]...\n"
           "       tolvane --help | --version\n"
           "Bearing and distance between Maidenhead grid squares, for radio amateurs.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "  -v, --version  print the version and exit\n"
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
    if (refused.missingValue) {
        what = "option '" + refused.refused + "' needs a value";
    } else if (refused.refused.starts_with("-")) {
        what = "unknown option '" + refused.refused + "'";
    } else {
        what = "unexpected argument '" + refused.refused + "'";
    }
    return "tolvane: " + what + "\nTry 'tolvane --help' for the options Tolvane knows.\n";
}

}  // namespace tolvane
