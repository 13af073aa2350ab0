// SPDX-License-Identifier: GPL-3.0-or-later
// The command line is read before any window system: what each argument
// list does.
#include <gtest/gtest.h>

#include "ui/main/command_line.h"

using namespace tolvane;

namespace {

using Action = CommandLine::Action;

struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string refused;
};

TEST(CommandLineTest, OurOptionsQtsOptionsAndEverythingElse) {
    const Case cases[] = {
        {{}, Action::RunWindow, ""},
        {{"--help"}, Action::PrintHelp, ""},
        {{"-h"}, Action::PrintHelp, ""},
        {{"--version"}, Action::PrintVersion, ""},
        {{"-platform", "offscreen", "--version"}, Action::PrintVersion, ""},
        // Qt's own, with one dash or two, the value apart or after '='.
        {{"-platform", "xcb", "-style", "fusion"}, Action::RunWindow, ""},
        {{"--style=fusion", "-reverse", "-display", ":1"}, Action::RunWindow, ""},
        // Anything else is refused, and named.
        {{"--frobnicate"}, Action::Refuse, "--frobnicate"},
        {{"-style", "fusion", "-x"}, Action::Refuse, "-x"},
        {{"Tolv.dat"}, Action::Refuse, "Tolv.dat"},
        {{"-platform"}, Action::Refuse, "-platform"},  // its value is missing
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.arguments);
        EXPECT_EQ(line.refused, c.refused) << testing::PrintToString(c.arguments);
    }
}

TEST(CommandLineTest, RefusalsSayWhatWasWrongAndPointToHelp) {
    EXPECT_EQ(RefusalText(ParseCommandLine({"--frobnicate"})),
              "tolvane: unknown option '--frobnicate'\n"
              "Try 'tolvane --help' for the options Tolvane knows.\n");
    EXPECT_NE(RefusalText(ParseCommandLine({"-style"})).find("option '-style' needs a value"),
              std::string::npos);
    EXPECT_NE(RefusalText(ParseCommandLine({"Tolv.dat"})).find("unexpected argument 'Tolv.dat'"),
              std::string::npos);
    EXPECT_NE(HelpText().find("Started from the desktop menu"), std::string::npos);
}

}  // namespace
