// SPDX-License-Identifier: GPL-3.0-or-later
// The rotator's worker against Hamlib's rotctld: its simulated rotator turns
// about 6 degrees a second from 0, so the turns here are short ones.
#include "rotator/rotator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "rotator/rotator_messages.h"
#include "tests/rotator/odd_rotctld.h"
#include "tests/support/rotctld.h"

using namespace tolvane;
using namespace std::chrono_literals;

namespace {

// Drives a Rotator against a running Rotctld, or an OddRotctld with a fixed answer, and checks
// what Status() and the listeners report. Use, Turn and Stop only hand over a wish; its outcome
// shows up later, while DeliverUntil keeps calling WaitForChange. Each test therefore waits for a
// condition before it reads the status that depends on it. Tests that turn first wait for
// Connected, except those that check a turn asked for without a connection.
constexpr RotatorTiming kQuick{100ms, 300ms};

// The text has to parse, because the result is dereferenced without a check.
RotatorAddress Address(const std::string& text) {
    return *ParseRotatorAddress(text).address;
}

// Delivers the rotator's news until `done` holds; false when it does not
// within `limit`.
bool DeliverUntil(Rotator& rotator, const std::function<bool()>& done,
                  std::chrono::milliseconds limit = 10s) {
    // A steady clock, so that setting the system's time neither cuts the wait short nor stretches
    // it.
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tried before the clock, so one that already holds succeeds without waiting.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        // Waits in slices of at most 50 ms, so that `done` is tried again even when no news comes;
        // the minimum keeps the last slice from running past the limit.
        rotator.WaitForChange(std::min(end, std::chrono::steady_clock::now() + 50ms));
    }
    return true;
}

// Asks for a heading as well as the link, so that a test may dereference the heading once this
// holds.
bool Connected(const Rotator& rotator) {
    return rotator.Status().link == RotatorLinkState::kConnected && rotator.Status().heading;
}

TEST(Rotator, TurnsAndTellsWhenTheTurnEnds) {
    Rotctld rotctld;
    ASSERT_TRUE(rotctld.Running());
    // Atomic because the wake callback may run on the worker's thread while the test runs on its
    // own.
    std::atomic<int> wakes{0};
    Rotator rotator([&] { ++wakes; }, kQuick);
    // Declared before the subscription and so destroyed after it: the listener's reference stays
    // valid for as long as the subscription lives.
    std::vector<RotatorChanges> heard;
    const auto subscription =
        rotator.Listen([&](const RotatorChanges& changes) { heard.push_back(changes); });

    rotator.Use(Address(rotctld.Address()));
    ASSERT_TRUE(DeliverUntil(rotator, [&] { return Connected(rotator); }))
        << rotator.Status().error;
    EXPECT_EQ(rotator.Status().Name(), rotctld.Address());
    EXPECT_EQ(rotator.Status().range.max, 450.0);
    EXPECT_EQ(*rotator.Status().heading, 0.0);

    rotator.Turn(363.0);  // 3 degrees, the short way
    ASSERT_TRUE(DeliverUntil(rotator, [&] { return rotator.Status().target.has_value(); }));
    // The target is given as a compass bearing, 363 - 360 = 3, even though 363 itself lies inside
    // the range that ends at 450. At about 6 degrees a second the turn takes half a second, long
    // enough for the wait above to see the target before it is cleared.
    EXPECT_DOUBLE_EQ(*rotator.Status().target, 3.0);
    bool arrived = false;
    // Looks through all the news heard so far, as the arrival may come in any of the deliveries
    // and later ones need not repeat it.
    ASSERT_TRUE(DeliverUntil(rotator, [&] {
        for (const RotatorChanges& changes : heard) {
            arrived |= changes.arrived;
        }
        return arrived;
    }));
    EXPECT_FALSE(rotator.Status().target);
    EXPECT_NEAR(*rotator.Status().heading, 3.0, kArrivalTolerance);
    // Asks rotctld itself, so that the position does not rest on the Rotator's own report alone.
    const std::optional<double> read = rotctld.HeadingByRotctl();
    ASSERT_TRUE(read);
    EXPECT_NEAR(*read, 3.0, kArrivalTolerance);
    EXPECT_GT(wakes.load(), 0);
    EXPECT_TRUE(rotator.Status().error.empty());
}

TEST(Rotator, TurnsTheLongPathTheNearWayAndStops) {
    Rotctld rotctld;
    ASSERT_TRUE(rotctld.Running());
    Rotator rotator({}, kQuick);
    rotator.Use(Address(rotctld.Address()));
    ASSERT_TRUE(DeliverUntil(rotator, [&] { return Connected(rotator); }));

    // 232.4 from 0 is nearer through the west: the azimuth is -127.6.
    rotator.Turn(232.4);
    // A heading below -1 proves the direction: a turn through the east would count up from 0.
    ASSERT_TRUE(DeliverUntil(rotator, [&] {
        return rotator.Status().heading && *rotator.Status().heading < -1.0;
    })) << rotator.Status().error;
    // Target and heading use different scales here: the target stays the bearing asked for, 232.4,
    // while the heading runs down towards 232.4 - 360 = -127.6.
    EXPECT_DOUBLE_EQ(*rotator.Status().target, 232.4);

    rotator.Stop();
    ASSERT_TRUE(DeliverUntil(rotator, [&] { return !rotator.Status().target; }));
    const std::optional<double> stopped = rotctld.HeadingByRotctl();
    // A rotator still turning would move about 2.4 degrees in 400 ms, so two equal readings show
    // that it stands still.
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(rotctld.HeadingByRotctl(), stopped);
    // Two failed readings would also compare equal above; this rules that out before the value is
    // used.
    ASSERT_TRUE(stopped);
    EXPECT_LT(*stopped, 0.0);
    EXPECT_TRUE(rotator.Status().error.empty());
}

TEST(Rotator, ReportsARotatorThatStopsAnsweringMidTurn) {
    Rotctld rotctld;
    ASSERT_TRUE(rotctld.Running());
    Rotator rotator({}, kQuick);
    rotator.Use(Address(rotctld.Address()));
    ASSERT_TRUE(DeliverUntil(rotator, [&] { return Connected(rotator); }));
    // 100 degrees take about 17 seconds, so the kill below, soon after 0.5 degrees, falls well
    // inside the turn.
    rotator.Turn(100.0);
    ASSERT_TRUE(DeliverUntil(
        rotator, [&] { return rotator.Status().heading && *rotator.Status().heading > 0.5; }));

    rotctld.Kill();
    ASSERT_TRUE(DeliverUntil(
        rotator, [&] { return rotator.Status().link == RotatorLinkState::kFailed; }, 5s));
    // The error joins two sentences: what happened to the connection, and which turn it cut short.
    EXPECT_EQ(rotator.Status().error, rotator_message::ConnectionLost(rotctld.Address()) + " " +
                                          rotator_message::WhileTurning(100.0));
    EXPECT_FALSE(rotator.Status().target);
    EXPECT_FALSE(rotator.Status().heading);
    // The check above builds its expected text with the same functions the code has for it; this
    // one pins the actual words, with a fixed address.
    EXPECT_EQ(rotator_message::ConnectionLost("127.0.0.1:4533") + " " +
                  rotator_message::WhileTurning(100.0),
              "The rotator 127.0.0.1:4533 stopped answering: the connection was lost. It was "
              "turning to 100.0\u00b0.");
}

TEST(Rotator, ReportsAPortWhereNothingListensAndConnectsOnceSomethingDoes) {
    // Started only to obtain a port number that nothing listens on once it is killed.
    Rotctld rotctld;
    ASSERT_TRUE(rotctld.Running());
    const int port = rotctld.Port();
    rotctld.Kill();
    const std::string address = "127.0.0.1:" + std::to_string(port);

    Rotator rotator({}, kQuick);
    const auto start = std::chrono::steady_clock::now();
    rotator.Use(Address(address));
    // Asked for before any connection exists. The failure drops the wish: no target is left once
    // the link has failed.
    rotator.Turn(10.0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);  // the caller never waits
    ASSERT_TRUE(
        DeliverUntil(rotator, [&] { return rotator.Status().link == RotatorLinkState::kFailed; }));
    EXPECT_EQ(rotator.Status().error, rotator_message::NothingListening(address));
    EXPECT_FALSE(rotator.Status().target);

    // The same port is served again and Use is not called a second time, so the connection below
    // has to come from the worker's own retry, which also clears the error.
    Rotctld again(port);
    ASSERT_TRUE(again.Running());
    ASSERT_TRUE(DeliverUntil(rotator, [&] { return Connected(rotator); }));
    EXPECT_TRUE(rotator.Status().error.empty());
}

TEST(Rotator, ReportsAHeadingOutOfRange) {
    // Answers with a heading of 999.5, beyond the upper end of -180 to 450, so the worker has to
    // report it as an error.
    OddRotctld odd("999.50\n0.00\n");
    Rotator rotator({}, kQuick);
    rotator.Use(Address(odd.Address()));
    ASSERT_TRUE(DeliverUntil(rotator, [&] { return !rotator.Status().error.empty(); }));
    EXPECT_EQ(rotator.Status().error,
              rotator_message::HeadingOutOfRange(odd.Address(), 999.5, {-180, 450}));
}

// Turning with no rotator chosen is told as an error, yet the link stays kNone and does not become
// kFailed: nothing was tried.
TEST(Rotator, WithoutARotatorSaysSo) {
    Rotator rotator({}, kQuick);
    rotator.Use(RotatorAddress{});
    rotator.Turn(10.0);
    ASSERT_TRUE(DeliverUntil(rotator, [&] { return !rotator.Status().error.empty(); }));
    EXPECT_EQ(rotator.Status().link, RotatorLinkState::kNone);
    EXPECT_EQ(rotator.Status().error, "No rotator is set.");
}

// A worker in a call that takes long does not hold up the owner's going.
TEST(Rotator, GoesWithoutWaitingLongForASilentRotator) {
    // Given no answer to send, unlike the one above that sends a heading.
    OddRotctld silent(std::nullopt);
    const auto start = std::chrono::steady_clock::now();
    {
        // The inner scope ends the Rotator's life before the time is taken, so its destructor is
        // part of what is measured.
        Rotator rotator({}, kQuick);
        rotator.Use(Address(silent.Address()));
        // Gives the worker time to get into its call before the owner goes.
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

}  // namespace
