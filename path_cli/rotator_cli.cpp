// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_cli/rotator_cli.h"

#include <chrono>
#include <ostream>

#include "path_cli/path_cli.h"
#include "path_cli/path_options.h"
#include "path_cli/path_table.h"
#include "rotator/rotator.h"
#include "rotator/rotator_messages.h"
#include "settings/registry_settings.h"
#include "text/message_quote.h"
#include "text/number_text.h"

namespace tolvane {

namespace {

// Reads and checks the command line's rotator options, then connects to a rotator to print its
// heading, or to turn it and wait until it arrives. RunHeading and RunTurn begin alike:
// ChosenRotator finds the address, and Connect opens the rotator and waits for a first heading.
// Waiting goes through WaitFor, which delivers the rotator's news and tests a condition on its
// status after each piece. Options must pass ReadRotatorOption before a run, because ChosenRotator
// relies on the address having parsed. Standard output gets only the bearing; failures go to the
// error stream.
constexpr const char* kPrefix = "tolvane-path: ";
// How long the rotator may take to be opened and read once: Hamlib's
// calls are bounded by their reply timeout, a connection by this.
constexpr std::chrono::seconds kOpenWait{10};
// How long a rotator told to stop may take to say it has.
constexpr std::chrono::seconds kStopWait{5};
constexpr int kMaxTurnTimeoutSeconds = 3600;
// How much of a wrong value a message quotes.
constexpr std::size_t kQuotedMost = 40;

using Clock = std::chrono::steady_clock;

std::string Bearing(double degrees) {
    std::string text;
    AppendBearing(text, degrees, 1);
    return text;
}

// Returns the exit status, so that a caller can tell the failure and return it in one statement.
// ChosenRotator uses only the message.
int Fail(const PathCliStreams& streams, const std::string& message) {
    streams.err << kPrefix << message << '\n';
    return kPathExitUnreadable;
}

// The rotator of --rotator, else the saved one; nothing (with the message
// told) when there is none.
std::optional<RotatorAddress> ChosenRotator(const RotatorOptions& options,
                                            const PathCliStreams& streams) {
    RotatorAddress address;
    if (options.address) {
        // Dereferenced without a test because ReadRotatorOption stores the text only after it has
        // parsed. Code that fills in `address` another way must check it first.
        address = *ParseRotatorAddress(*options.address).address;  // read when parsed
    } else {
        address = RegistrySettings().LoadRotator();
    }
    if (address.kind == RotatorKind::kNone) {
        // The message is told here, so callers return the status on an empty result without a
        // message of their own.
        Fail(streams, rotator_message::NoRotator() + " Give one with --rotator ROTATOR.");
        return std::nullopt;
    }
    return address;
}

// Delivers the rotator's news until `done` holds or `deadline` passes;
// whether it held.
template <class Done>
bool WaitFor(Rotator& rotator, Clock::time_point deadline, Done done) {
    // The condition is tested before the clock, so news that arrives just at the deadline still
    // counts. `done` must depend on something the rotator's news changes, or the loop only runs
    // out the time.
    while (!done()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        rotator.WaitForChange(deadline);
    }
    return true;
}

// Opens the rotator and reads its heading; false (told) when it fails.
bool Connect(Rotator& rotator, const RotatorAddress& address, const PathCliStreams& streams) {
    rotator.Use(address);
    // Held by reference: the conditions below read the status anew after each wait, where a copy
    // would never change.
    const RotatorStatus& status = rotator.Status();
    const bool settled = WaitFor(rotator, Clock::now() + kOpenWait, [&] {
        // A connection alone is not enough, since RunHeading dereferences the heading without a
        // test. A failed link ends the wait at once instead of using up the ten seconds.
        return (status.link == RotatorLinkState::kConnected && status.heading) ||
               status.link == RotatorLinkState::kFailed;
    });
    if (!settled) {
        Fail(streams, rotator_message::NoAnswer(RotatorName(address),
                                                int(std::chrono::milliseconds(kOpenWait).count())));
        return false;
    }
    if (status.link == RotatorLinkState::kFailed) {
        Fail(streams, status.error);
        return false;
    }
    return true;
}

void Print(const PathCliStreams& streams, double degrees) {
    streams.out << Bearing(degrees) << '\n';
    // Flushed so that a script reading through a pipe gets the number at once.
    streams.out.flush();
}

}  // namespace

// The options that take a value dereference it without a test, so the caller must have made sure
// that --rotator, --turn and --turn-timeout came with one.
std::optional<std::string> ReadRotatorOption(std::string_view name,
                                             const std::optional<std::string>& value,
                                             RotatorOptions& options) {
    if (name == "--rotator") {
        // Parsed here only to tell a wrong address before anything is opened; the text is what is
        // kept, and ChosenRotator parses it again.
        const ParsedRotatorAddress parsed = ParseRotatorAddress(*value);
        if (!parsed.address) {
            return "--rotator: " + parsed.error;
        }
        options.address = *value;
    } else if (name == "--turn") {
        if (*value != "short" && *value != "long") {
            return "--turn must be short or long, not " +
                   QuoteForMessage(*value, kQuotedMost, "'", "'");
        }
        options.turn = *value == "short" ? TurnPath::kShort : TurnPath::kLong;
    } else if (name == "--turn-timeout") {
        int seconds = 0;
        for (const char c : *value) {
            // The limit is tested before the next digit is added, so the value never exceeds 3600
            // * 10 + 9 and cannot overflow. "40000" reaches 4000 after four digits and becomes -1
            // at the fifth. A sign or a point gives -1 too.
            seconds = (c < '0' || c > '9' || seconds > kMaxTurnTimeoutSeconds)
                          ? -1
                          : seconds * 10 + (c - '0');
            if (seconds < 0) {
                break;
            }
        }
        // Values just past the limit, such as 3601, leave the loop as they are and are refused
        // here, as is 0.
        if (value->empty() || seconds < 1 || seconds > kMaxTurnTimeoutSeconds) {
            return "--turn-timeout must be a number of seconds from 1 to " +
                   std::to_string(kMaxTurnTimeoutSeconds) + ", not " +
                   QuoteForMessage(*value, kQuotedMost, "'", "'");
        }
        options.timeoutSeconds = seconds;
    } else if (name == "--no-wait") {
        options.wait = false;
    } else if (name == "--heading") {
        options.heading = true;
    } else {
        return std::nullopt;
    }
    return std::string();
}

// Tells only the first conflict found. The order matters, because later tests rely on what earlier
// ones have ruled out.
std::string CheckRotatorOptions(const RotatorOptions& options, bool placesGiven, bool formatGiven,
                                const std::string& mode) {
    if (!options.Any()) {
        return {};
    }
    if (!mode.empty()) {
        return mode + " does not turn the antenna: the rotator's options do not apply";
    }
    if (options.heading && options.turn) {
        return "--turn prints the heading reached: --heading does not apply";
    }
    if (!options.turn && (!options.wait || options.timeoutSeconds)) {
        return std::string(!options.wait ? "--no-wait" : "--turn-timeout") + " needs --turn";
    }
    // Only --rotator can be left by now: the test above has ruled out --no-wait and --turn-timeout
    // without --turn.
    if (!options.turn && !options.heading) {
        return "--rotator needs --turn or --heading";
    }
    if (options.heading && placesGiven) {
        return "--heading takes no PLACE";
    }
    if (formatGiven) {
        // Exactly one of --turn and --heading is set at this point, so naming one or the other is
        // enough.
        return std::string(options.turn ? "--turn" : "--heading") +
               " prints a bearing: --format does not apply";
    }
    return {};
}

int RunHeading(const RotatorOptions& options, const PathCliStreams& streams) {
    const std::optional<RotatorAddress> address = ChosenRotator(options, streams);
    if (!address) {
        return kPathExitUnreadable;
    }
    Rotator rotator;
    if (!Connect(rotator, *address, streams)) {
        return kPathExitUnreadable;
    }
    // Connect returned true, so there is a heading. It is an azimuth of the rotator and is turned
    // into a bearing before it is printed.
    Print(streams, BearingOfAzimuth(*rotator.Status().heading));
    return kPathExitSuccess;
}

int RunTurn(const RotatorOptions& options, const TableRow& row, const PathCliStreams& streams) {
    const bool longPath = options.turn == TurnPath::kLong;
    const std::optional<PathResult>& path = longPath ? row.longPath : row.path;
    // Checked before the rotator is chosen or opened, so a row without the path asked for never
    // reaches the hardware.
    if (!path) {
        return Fail(streams, std::string("there is no ") + (longPath ? "long" : "short") +
                                 " path from " + row.from + " to " + row.to + " to turn to");
    }
    const double bearing = path->bearing;
    const std::optional<RotatorAddress> address = ChosenRotator(options, streams);
    if (!address) {
        return kPathExitUnreadable;
    }
    Rotator rotator;
    if (!Connect(rotator, *address, streams)) {
        return kPathExitUnreadable;
    }
    const RotatorStatus& status = rotator.Status();
    const std::string name = status.Name();

    rotator.Turn(bearing);
    bool arrived = false;
    // The turn counts as taken up once a target shows or the antenna has arrived; an error or a
    // lost link ends this first wait as well.
    auto settled = [&] {
        return arrived || status.target || !status.error.empty() ||
               status.link != RotatorLinkState::kConnected;
    };
    const int seconds = options.timeoutSeconds.value_or(kDefaultTurnTimeoutSeconds);
    // The time runs from here, so waiting for the turn to be taken up uses part of the user's
    // seconds.
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    // `arrived` is only ever set, never cleared, so a later change without an arrival does not
    // undo it. The listener writes to a local and must not outlive this call.
    const auto subscription =
        rotator.Listen([&](const RotatorChanges& changes) { arrived |= changes.arrived; });
    if (!WaitFor(rotator, Clock::now() + kOpenWait, settled)) {
        return Fail(streams, rotator_message::NoAnswer(
                                 name, int(std::chrono::milliseconds(kOpenWait).count())));
    }
    // Comes before the --no-wait branch, so that no bearing is printed for a turn that gave an
    // error.
    if (!status.error.empty()) {
        return Fail(streams, status.error);
    }
    if (!options.wait) {
        Print(streams, bearing);
        return kPathExitSuccess;
    }
    // The target going away ends the wait too, since nothing is then left to wait for.
    auto ended = [&] { return arrived || !status.error.empty() || !status.target; };
    if (!WaitFor(rotator, deadline, ended)) {
        // Without this the antenna could go on turning after the program has given up.
        rotator.Stop();
        // The result is ignored on purpose: the failure is told either way, and the wait only lets
        // the heading in the message come from after the stop.
        WaitFor(rotator, Clock::now() + kStopWait, [&] { return !status.target; });
        if (!status.error.empty() || !status.heading) {
            return Fail(streams, status.error);
        }
        return Fail(streams, rotator_message::NotReachedWithin(name, bearing, seconds,
                                                               BearingOfAzimuth(*status.heading)));
    }
    if (!status.error.empty() || !status.heading) {
        return Fail(streams, status.error);
    }
    // Prints the heading last read, not the bearing asked for, so the two can differ a little.
    Print(streams, BearingOfAzimuth(*status.heading));
    return kPathExitSuccess;
}

// The default of 120 seconds is written out here and must be changed together with
// kDefaultTurnTimeoutSeconds.
std::string RotatorHelpText() {
    return "  --rotator ROTATOR the rotator for --turn and --heading: HOST:PORT for a\n"
           "                    rotctld (Hamlib's), MODEL@DEVICE[,SPEED] for a rotator\n"
           "                    on this machine (202@/dev/ttyUSB0,9600); default: the\n"
           "                    one chosen in Tolvane\n"
           "  --turn short|long turn the antenna to the first row's short or long path,\n"
           "                    wait until it points there within 1 degree, and print\n"
           "                    the heading reached\n"
           "  --no-wait         with --turn: print the bearing once it is sent\n"
           "  --turn-timeout SECONDS\n"
           "                    with --turn: give up (and stop the rotator) after\n"
           "                    SECONDS (default 120)\n"
           "  --heading         print where the antenna points\n";
}

}  // namespace tolvane
