// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane-path's rotator options against Hamlib's rotctld and its simulated
// rotator, which turns about 6 degrees a second from 0: the places are
// chosen for short turns. From 0,0 the short path to 10,1 is 5.7 degrees,
// and so is the long path to -10,-1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "path_cli/path_cli.h"
#include "rotator/rotator_messages.h"
#include "settings/registry_settings.h"
#include "tests/support/rotctld.h"
#include "tests/support/temp_dir.h"

using namespace tolvane;

namespace {

// What one run left behind. The two streams are kept apart, so a test can require that a failed
// run prints nothing on standard output.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class RotatorCli : public testing::Test {
protected:
    // Runs the command inside the test process, with string streams in place of the console and an
    // empty standard input. It is given m_dir as its directory, so a Tolv.dat written there before
    // the call is the one the run sees.
    Outcome Invoke(std::vector<std::string> arguments) const {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        Outcome run;
        run.status = RunPathCli(arguments, {in, out, err, m_dir.Path()});
        run.out = out.str();
        run.err = err.str();
        return run;
    }
    // The bearing printed, as a number.
    static double Printed(const Outcome& run) { return std::strtod(run.out.c_str(), nullptr); }

    // googletest builds a new fixture for each test, so what one test saves does not carry over to
    // the next.
    TempConfigHome m_config;
    TempDir m_dir;
};

TEST_F(RotatorCli, RefusesOptionsThatDoNotGoTogether) {
    // Each row breaks one rule and names the message it must bring. No rotctld is started here, so
    // the refusals have to come from the arguments alone.
    const struct {
        std::vector<std::string> arguments;
        const char* err;
    } cases[] = {
        {{"--turn", "sideways", "JN58td"}, "--turn must be short or long, not 'sideways'"},
        {{"--turn"}, "option '--turn' needs a value"},
        {{"--rotator", "localhost", "--heading"},
         "--rotator: the rotator 'localhost' is neither HOST:PORT nor MODEL@DEVICE[,SPEED]"},
        {{"--rotator", "localhost:4533"}, "--rotator needs --turn or --heading"},
        {{"--no-wait", "JN58td"}, "--no-wait needs --turn"},
        {{"--turn-timeout", "5", "JN58td"}, "--turn-timeout needs --turn"},
        {{"--turn", "short", "--turn-timeout", "0", "JN58td"},
         "--turn-timeout must be a number of seconds from 1 to 3600, not '0'"},
        {{"--turn", "short", "--turn-timeout=1.5", "JN58td"},
         "--turn-timeout must be a number of seconds from 1 to 3600, not '1.5'"},
        {{"--turn", "short", "--turn-timeout", "99999999999", "JN58td"},
         "--turn-timeout must be a number of seconds from 1 to 3600, not '99999999999'"},
        {{"--heading", "JN58td"}, "--heading takes no PLACE"},
        {{"--heading", "--turn", "long", "JN58td"},
         "--turn prints the heading reached: --heading does not apply"},
        {{"--turn", "short", "--format", "csv", "JN58td"},
         "--turn prints a bearing: --format does not apply"},
        {{"--batch", "--turn", "short"},
         "--batch does not turn the antenna: the rotator's options do not apply"},
        {{"--heading=yes"}, "option '--heading' takes no value"},
    };
    for (const auto& c : cases) {
        const Outcome run = Invoke(c.arguments);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.out, "");
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // "starts with" test. The newline fixes the end of the message, while further lines may
        // follow it.
        EXPECT_EQ(run.err.rfind("tolvane-path: " + std::string(c.err) + "\n", 0), 0u) << run.err;
    }
}

TEST_F(RotatorCli, TurnsToTheShortAndTheLongPathAndPrintsTheHeadingReached) {
    Rotctld rotctld;
    ASSERT_TRUE(rotctld.Running());
    const struct {
        const char* path;
        const char* place;
    } turns[] = {{"short", "10,1"}, {"long", "-10,-1"}};
    // The place 10,1 lies at 5.7 degrees. The short path to -10,-1 is 185.7, so the long path is
    // 185.7 - 180 = 5.7 again, and the second turn starts about where the first ended. A long path
    // taken as the short one would miss by 180 degrees.
    for (const auto& turn : turns) {
        const Outcome run = Invoke(
            {"--rotator", rotctld.Address(), "--turn", turn.path, "--from", "0,0", turn.place});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_NEAR(Printed(run), 5.7, 1.0) << run.out;
        // Asks the rotator through rotctl as well, so the printed heading is checked against a
        // reading the command did not make.
        const std::optional<double> read = rotctld.HeadingByRotctl();
        ASSERT_TRUE(read);
        EXPECT_NEAR(*read, 5.7, 1.0);
    }
    const Outcome heading = Invoke({"--rotator", rotctld.Address(), "--heading"});
    EXPECT_EQ(heading.status, 0) << heading.err;
    EXPECT_NEAR(Printed(heading), 5.7, 1.0) << heading.out;
}

TEST_F(RotatorCli, NoWaitReturnsOnceTheTurnIsSent) {
    Rotctld rotctld;
    ASSERT_TRUE(rotctld.Running());
    // From 0,0 to 0,90 is due east.
    const Outcome run = Invoke(
        {"--rotator", rotctld.Address(), "--turn", "short", "--no-wait", "--from", "0,0", "0,90"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The bearing asked for is printed here, not a heading reached: 90 degrees at about 6 a second
    // take some 15 seconds.
    EXPECT_EQ(run.out, "90.0\n");
    const std::optional<double> read = rotctld.HeadingByRotctl();
    ASSERT_TRUE(read);
    // Reaching 45 would take over 7 seconds, which leaves room for a slow machine.
    EXPECT_LT(*read, 45.0);  // still on its way
}

TEST_F(RotatorCli, GivesUpAfterTheTimeoutAndStopsTheRotator) {
    Rotctld rotctld;
    ASSERT_TRUE(rotctld.Running());
    // One second covers about 6 of the 90 degrees, so the timeout is sure to come first.
    const Outcome run = Invoke({"--rotator", rotctld.Address(), "--turn", "short", "--turn-timeout",
                                "1", "--from", "0,0", "0,90"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // Read after the command has returned. The expected message is built from this reading, so it
    // matches only if the rotator stands where the command reported it.
    const std::optional<double> stopped = rotctld.HeadingByRotctl();
    ASSERT_TRUE(stopped);
    EXPECT_EQ(run.err, "tolvane-path: " +
                           rotator_message::NotReachedWithin(rotctld.Address(), 90.0, 1, *stopped) +
                           "\n");
    // The expectation above takes its words from NotReachedWithin itself. Here they are spelled
    // out once with fixed numbers, including the singular "1 second".
    EXPECT_EQ(rotator_message::NotReachedWithin("127.0.0.1:4533", 90.0, 1, 6.0),
              "The rotator 127.0.0.1:4533 did not reach 90.0\u00b0 within 1 second; it was "
              "stopped at 6.0\u00b0.");
    EXPECT_LT(*stopped, 45.0);
    // Both readings must be equal to the last digit, which a rotator still turning would not give.
    EXPECT_EQ(rotctld.HeadingByRotctl(), stopped);
}

TEST_F(RotatorCli, NamesARotatorThatCannotBeReached) {
    const std::string closed = "127.0.0.1:" + std::to_string(FreePort());
    const Outcome heading = Invoke({"--rotator", closed, "--heading"});
    EXPECT_EQ(heading.status, 1);
    EXPECT_EQ(heading.out, "");
    EXPECT_EQ(heading.err, "tolvane-path: " + rotator_message::NothingListening(closed) + "\n");

    const Outcome turn = Invoke({"--rotator", closed, "--turn", "long", "--from", "0,0", "-10,-1"});
    EXPECT_EQ(turn.status, 1);
    // The heading and the turn meet the same closed port and must report it in the same words.
    EXPECT_EQ(turn.err, heading.err);

    // A place that cannot be read turns to nothing, not to the saved beacon
    // of the next row.
    WriteBytes(m_dir.Path() / "Tolv.dat", "CurSel: 0\r\nHome,JJ00,0,0,0\r\nBeacon,JJ01,1,0,1\r\n");
    const Outcome unread =
        Invoke({"--rotator", closed, "--turn", "short", "--from", "0,0", "XX99"});
    EXPECT_EQ(unread.status, 1);
    // Trying the closed port would bring this message. Its absence shows that the unreadable place
    // ends the run before the rotator is contacted.
    EXPECT_EQ(unread.err.find(rotator_message::NothingListening(closed)), std::string::npos)
        << unread.err;
}

TEST_F(RotatorCli, UsesTheSavedRotatorWithoutRotator) {
    // Has to run before SaveRotator below, while the settings still hold no rotator.
    const Outcome none = Invoke({"--heading"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "tolvane-path: No rotator is set. Give one with --rotator ROTATOR.\n");

    Rotctld rotctld;
    ASSERT_TRUE(rotctld.Running());
    RegistrySettings settings;
    settings.SaveRotator(*ParseRotatorAddress(rotctld.Address()).address);
    const Outcome heading = Invoke({"--heading"});
    EXPECT_EQ(heading.status, 0) << heading.err;
    // An exact match is possible because the simulated rotator starts at 0 and nothing has turned
    // it.
    EXPECT_EQ(heading.out, "0.0\n");
}

}  // namespace
