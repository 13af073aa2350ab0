// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/rotator_azimuth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rotator/rotator_messages.h"

using namespace tolvane;

namespace {

TEST(RotatorAzimuth, SendsTheReachableAzimuthNearestTheHeading) {
    const struct {
        double bearing;
        double heading;
        AzimuthRange range;
        double azimuth;
    } cases[] = {
        // A rotator with its stop in the south counts the west negative.
        {232.4, 0.0, {-180, 180}, -127.6},
        {232.4, 170.0, {-180, 180}, -127.6},
        {52.4, -170.0, {-180, 180}, 52.4},
        {180.0, 90.0, {-180, 180}, 180.0},
        {180.0, -90.0, {-180, 180}, -180.0},
        // With an overlap, the short way round from where it stands.
        {52.4, 400.0, {0, 450}, 412.4},
        {52.4, 200.0, {0, 450}, 52.4},
        {52.4, 232.4, {0, 450}, 52.4},  // 180 both ways: the lower
        {80.0, 449.0, {0, 450}, 440.0},
        {0.0, 359.0, {0, 450}, 360.0},
        {0.0, 10.0, {0, 450}, 0.0},
        {232.4, 0.0, {0, 360}, 232.4},
        {360.0, 300.0, {0, 360}, 360.0},
        {-10.0, 0.0, {0, 360}, 350.0},
        {725.0, 0.0, {0, 360}, 5.0},
        // Hamlib's simulated rotator: -180 to 450.
        {232.4, 0.0, {-180, 450}, -127.6},
        {232.4, 100.0, {-180, 450}, 232.4},
        {10.0, 350.0, {-180, 450}, 370.0},
        // A float limit a hair inside its degree still takes the end.
        {90.0, 0.0, {-90.0f, 89.99997f}, 89.99997f},
    };
    for (const auto& c : cases) {
        const auto azimuth = AzimuthToSend(c.bearing, c.heading, c.range);
        ASSERT_TRUE(azimuth) << c.bearing << " from " << c.heading;
        EXPECT_NEAR(*azimuth, c.azimuth, 1e-9) << c.bearing << " from " << c.heading;
    }
}

TEST(RotatorAzimuth, SendsNothingOutsideTheRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(AzimuthToSend(232.4, 0.0, {0, 180}));
    EXPECT_FALSE(AzimuthToSend(181.0, 0.0, {-90, 90}));
    EXPECT_FALSE(AzimuthToSend(nan, 0.0, {0, 360}));
    EXPECT_FALSE(AzimuthToSend(10.0, nan, {0, 360}));
    EXPECT_FALSE(AzimuthToSend(10.0, 0.0, {360, 0}));
    EXPECT_FALSE(AzimuthToSend(10.0, 0.0, {0, std::numeric_limits<double>::infinity()}));
    EXPECT_EQ(rotator_message::OutOfReach("127.0.0.1:4533", 232.4, {0, 180}),
              "The rotator 127.0.0.1:4533 turns from 0.0\u00b0 to 180.0\u00b0 only: it cannot "
              "point to 232.4\u00b0.");
}

TEST(RotatorAzimuth, ReadsAnAzimuthAsABearing) {
    EXPECT_DOUBLE_EQ(BearingOfAzimuth(-127.6), 232.4);
    EXPECT_DOUBLE_EQ(BearingOfAzimuth(412.4), 52.4);
    EXPECT_DOUBLE_EQ(BearingOfAzimuth(360.0), 0.0);
    EXPECT_DOUBLE_EQ(BearingOfAzimuth(-1e-17), 0.0);
    EXPECT_EQ(DegreesText(-0.01), "0.0\u00b0");
    EXPECT_EQ(DegreesText(232.44), "232.4\u00b0");
}

}  // namespace
