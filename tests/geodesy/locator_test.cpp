// SPDX-License-Identifier: GPL-3.0-or-later
#include "geodesy/locator.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tolvane;

namespace {

TEST(Locator, SixCharactersAreTheWindowsGridSquares) {
    for (const char* text : {"FN31pr", "jn58TD", "AA00aa", "RR99xx"}) {
        const std::optional<Locator> locator = ReadLocator(text);
        ASSERT_TRUE(locator) << text;
        const std::optional<LatLon> window = DecodeGrid(text);
        EXPECT_EQ(locator->centre.lat, window->lat);
        EXPECT_EQ(locator->centre.lon, window->lon);
    }
    EXPECT_EQ(ReadLocator("jn58TD")->text, "JN58td");
}

TEST(Locator, AFieldOrASquareIsItsTrueCentreAsGiven) {
    // Not subsquare "ll" (the window's padding rule for saved grids): FN31
    // spans 72 to 74 degrees W and 41 to 42 N; FN 60 to 80 W, 40 to 50 N.
    const struct {
        const char* text;
        const char* normal;
        double lat;
        double lon;
    } cases[] = {
        {"fn31", "FN31", 41.5, 73.0},   {"FN", "FN", 45.0, 70.0},       {"jn", "JN", 45.0, -10.0},
        {"AA00", "AA00", -89.5, 179.0}, {"RR99", "RR99", 89.5, -179.0}, {"Jj00", "JJ00", 0.5, -1.0},
    };
    for (const auto& c : cases) {
        const std::optional<Locator> locator = ReadLocator(c.text);
        ASSERT_TRUE(locator) << c.text;
        EXPECT_EQ(locator->text, c.normal);
        EXPECT_EQ(locator->centre.lat, c.lat) << c.text;
        EXPECT_EQ(locator->centre.lon, c.lon) << c.text;
    }
}

TEST(Locator, LongerOnesNameTheCentreOfTheirCell) {
    // Longitude west positive. FN31pr spans 72 deg 45' to 72 deg 40' W and
    // 41 deg 42.5' to 41 deg 45' N; its extended square 45 is the fifth of
    // ten cells 0.5' wide from the west and the sixth of ten 0.25' high
    // from the south; each later pair cuts its cell again.
    const struct {
        const char* text;
        const char* normal;
        double lat;
        double lon;
    } cases[] = {
        {"FN31pr45", "FN31pr45", 41.0 + (42.5 + 5 * 0.25 + 0.5 * 0.25) / 60.0,
         72.0 + (45.0 - 4 * 0.5 - 0.5 * 0.5) / 60.0},
        {"fn31PR45AX", "FN31pr45ax",
         41.0 + (42.5 + 5 * 0.25 + 23 * (0.25 / 24) + 0.5 * (0.25 / 24)) / 60.0,
         72.0 + (45.0 - 4 * 0.5 - 0 * (0.5 / 24) - 0.5 * (0.5 / 24)) / 60.0},
        {"FN31pr45ax09", "FN31pr45ax09",
         41.0 + (42.5 + 5 * 0.25 + 23 * (0.25 / 24) + 9 * (0.25 / 240) + 0.5 * (0.25 / 240)) / 60.0,
         72.0 + (45.0 - 4 * 0.5 - 0 * (0.5 / 24) - 0 * (0.5 / 240) - 0.5 * (0.5 / 240)) / 60.0},
    };
    for (const auto& c : cases) {
        const std::optional<Locator> locator = ReadLocator(c.text);
        ASSERT_TRUE(locator) << c.text;
        EXPECT_EQ(locator->text, c.normal);
        EXPECT_NEAR(locator->centre.lat, c.lat, 1e-12) << c.text;
        EXPECT_NEAR(locator->centre.lon, c.lon, 1e-12) << c.text;
    }
}

TEST(Locator, RefusesWhatIsNotOne) {
    for (const char* text :
         {"", "F", "SN", "FS", "F1", "FN3", "FNA1", "FN31p", "FN31pr4", "FN31prA5", "FN31pr45ay",
          "FN31pr45a", "FN31pr45ax0a", "FN31pr45ax0912", "SN31pr45"}) {
        EXPECT_FALSE(ReadLocator(text)) << text;
    }
}

}  // namespace
