// SPDX-License-Identifier: GPL-3.0-or-later
// Views come and go while their owner lives, and the other way round.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "listeners/change_listeners.h"

using namespace tolvane;

TEST(ChangeListenersTest, ListenersHearEachChangeUntilTheirSubscriptionEndsInEitherOrder) {
    std::string heard;
    auto owner = std::make_unique<ChangeListeners<char>>();
    auto first = owner->Listen([&](char c) { heard += std::string("1") + c; });
    std::optional<ChangeListeners<char>::Subscription> second =
        owner->Listen([&](char c) { heard += std::string("2") + c; });
    // A listener that ends another's listening while a change is told: the
    // other hears no later change.
    auto third = owner->Listen([&](char) { second.reset(); });
    auto fourth = owner->Listen([&](char c) { heard += std::string("4") + c; });
    owner->Notify('a');
    owner->Notify('b');
    EXPECT_EQ(heard, "1a2a4a1b4b");

    first.Cancel();
    owner->Notify('c');
    EXPECT_EQ(heard, "1a2a4a1b4b4c");

    // The owner goes first: the views' subscriptions end without harm.
    owner.reset();
    fourth = {};
}
