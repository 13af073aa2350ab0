// SPDX-License-Identifier: GPL-3.0-or-later
// The command line is read before any window system: what each argument
// list does.
#include <gtest/gtest.h>

#include "command_line/command_line.h"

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
        {{}, Action::kRunWindow, ""},
        {{"--help"}, Action::kPrintHelp, ""},
        {{"-h"}, Action::kPrintHelp, ""},
        {{"--version"}, Action::kPrintVersion, ""},
        {{"-platform", "offscreen", "--version"}, Action::kPrintVersion, ""},
        // Qt's own, with one dash or two, the value apart or after '='.
        {{"-platform", "xcb", "-style", "fusion"}, Action::kRunWindow, ""},
        {{"--style=fusion", "-reverse", "-display", ":1"}, Action::kRunWindow, ""},
        // Anything else is refused, and named.
        {{"--frobnicate"}, Action::kRefuse, "--frobnicate"},
        {{"-style", "fusion", "-x"}, Action::kRefuse, "-x"},
        {{"Tolv.dat"}, Action::kRefuse, "Tolv.dat"},
        {{"-platform"}, Action::kRefuse, "-platform"},  // its value is missing
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.arguments);
        EXPECT_EQ(line.refused, c.refused) << testing::PrintToString(c.arguments);
    }
}

TEST(CommandLineTest, TheMapIsWrittenToAFileOfAKnownKindAtASensibleSize) {
    const struct {
        std::vector<std::string> arguments;
        const char* file;
        int pixels;
    } written[] = {
        {{"--map-image", "home.png"}, "home.png", 1000},
        {{"--map-image=Home.SVG", "--size", "500"}, "Home.SVG", 500},
        {{"--size=10000", "-platform", "offscreen", "--map-image", "a/b.pdf"}, "a/b.pdf", 10000},
    };
    for (const auto& w : written) {
        const CommandLine line = ParseCommandLine(w.arguments);
        EXPECT_EQ(line.action, Action::kWriteMap) << testing::PrintToString(w.arguments);
        EXPECT_EQ(line.mapImage, w.file);
        EXPECT_EQ(line.mapPixels, w.pixels);
    }
    const Case refused[] = {
        {{"--map-image"}, Action::kRefuse, "--map-image"},
        {{"--map-image="}, Action::kRefuse, "--map-image"},
        {{"--map-image", "home.jpg"}, Action::kRefuse, "home.jpg"},
        {{"--map-image", "png"}, Action::kRefuse, "png"},
        {{"--map-image", "home.png", "--size", "99"}, Action::kRefuse, "99"},
        {{"--map-image", "home.png", "--size=10001"}, Action::kRefuse, "10001"},
        {{"--map-image", "home.png", "--size", "5e2"}, Action::kRefuse, "5e2"},
        {{"--size", "500"}, Action::kRefuse, "--size"},
        {{"--map-image", "home.png", "extra"}, Action::kRefuse, "extra"},
    };
    for (const Case& c : refused) {
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.arguments);
        EXPECT_EQ(line.refused, c.refused) << testing::PrintToString(c.arguments);
    }
    EXPECT_EQ(RefusalText(ParseCommandLine({"--map-image", "home.jpg"})),
              "tolvane: 'home.jpg' is not a .png, .svg or .pdf file\n"
              "Try 'tolvane --help' for the options Tolvane knows.\n");
    EXPECT_NE(HelpText().find("--map-image FILE"), std::string::npos);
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

TEST(CommandLineTest, ARotatorForThisRunIsReadAsTolvanePathReadsIt) {
    const struct {
        std::vector<std::string> arguments;
        const char* address;  // null: no rotator given
    } read[] = {
        {{}, nullptr},
        {{"--rotator", "127.0.0.1:4533"}, "127.0.0.1:4533"},
        {{"--rotator=202@/dev/ttyUSB0,9600", "-style", "fusion"}, "202@/dev/ttyUSB0,9600"},
        {{"--rotator", "none"}, "none"},
    };
    for (const auto& r : read) {
        const CommandLine line = ParseCommandLine(r.arguments);
        ASSERT_EQ(line.action, Action::kRunWindow) << testing::PrintToString(r.arguments);
        ASSERT_EQ(line.rotator.has_value(), r.address != nullptr);
        if (r.address != nullptr) {
            EXPECT_EQ(RotatorAddressText(*line.rotator), r.address);
        }
    }
    const Case refused[] = {
        {{"--rotator"}, Action::kRefuse, "--rotator"},
        {{"--rotator", "localhost:0"}, Action::kRefuse, "localhost:0"},
        {{"--rotator", "x@"}, Action::kRefuse, "x@"},
        {{"--rotator", "localhost:4533", "--map-image", "a.png"}, Action::kRefuse, "--rotator"},
    };
    for (const Case& c : refused) {
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.arguments);
        EXPECT_EQ(line.refused, c.refused) << testing::PrintToString(c.arguments);
    }
    EXPECT_EQ(RefusalText(ParseCommandLine({"--rotator", "localhost:0"})),
              "tolvane: 'localhost:0' is no rotator: the rotator's port '0' is not a number "
              "from 1 to 65535\nTry 'tolvane --help' for the options Tolvane knows.\n");
}

}  // namespace
