// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane-path and the rotator: --rotator ROTATOR (without it, the rotator
// chosen in Tolvane's settings), --turn short|long to the first row's
// bearing, --no-wait, --turn-timeout SECONDS, and --heading. Each prints one
// number, the bearing in degrees with one decimal; a rotator that cannot be
// reached or does not get there is told on standard error, naming it, with
// exit status 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

struct PathCliStreams;
struct TableRow;

enum class TurnPath { kShort, kLong };

struct RotatorOptions {
    std::optional<std::string> address;  // --rotator
    std::optional<TurnPath> turn;        // --turn
    bool wait = true;                    // --no-wait clears it
    std::optional<int> timeoutSeconds;
    bool heading = false;  // --heading

    bool Any() const { return address || turn || !wait || timeoutSeconds || heading; }
};

// How long --turn waits for the rotator to get there, unless told.
inline constexpr int kDefaultTurnTimeoutSeconds = 120;

// Reads the option `name`, with its value when it takes one. Nothing when it
// is none of the rotator's; else the error (empty: read).
std::optional<std::string> ReadRotatorOption(std::string_view name,
                                             const std::optional<std::string>& value,
                                             RotatorOptions& options);
// The rotator options beside the rest of the command line: what is wrong,
// one sentence; empty when nothing is.
std::string CheckRotatorOptions(const RotatorOptions& options, bool placesGiven, bool formatGiven,
                                const std::string& mode);

// --heading: prints where the antenna points. Returns the exit status.
int RunHeading(const RotatorOptions& options, const PathCliStreams& streams);
// --turn: turns to `row`'s short or long path and prints the heading
// reached (--no-wait: the bearing it turns to, once sent).
int RunTurn(const RotatorOptions& options, const TableRow& row, const PathCliStreams& streams);

// The options' lines in tolvane-path's help.
std::string RotatorHelpText();

}  // namespace tolvane
