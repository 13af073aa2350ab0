// SPDX-License-Identifier: GPL-3.0-or-later
#include "geodesy/grid_square.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

using namespace tolvane;

namespace {

struct ValidateCase {
    const char* text;
    bool accepted;
    const char* normalForm;  // when accepted
};

TEST(ValidateGrid, AcceptsGridSquaresAndPutsThemIntoNormalForm) {
    const ValidateCase cases[] = {
        {"fn31PR", true, "FN31pr"},   {"FN31pr", true, "FN31pr"},
        {"AA00aa", true, "AA00aa"},   {"rr99XX", true, "RR99xx"},
        {"SN31pr", false, ""},        {"FN3Apr", false, ""},
        {"FN31py", false, ""},        {"FN31p\x80", false, ""},
        {"\xC3\x89N31pr", false, ""}, {"FN31 r", false, ""},
        {"FN31", false, ""},          {"FN31p", false, ""},
        {"FN31prx", false, ""},       {"", false, ""},
        {"F\0N31p", false, ""},
    };
    for (const ValidateCase& c : cases) {
        std::string grid = c.text;
        EXPECT_EQ(ValidateGrid(grid), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(grid, c.normalForm);
        }
    }
}

TEST(PaddingRule, CompletesOnlyFourCharacterGrids) {
    const std::pair<const char*, const char*> cases[] = {
        {"FN31", "FN31ll"}, {"fn31", "fn31ll"}, {"FN3", "FN3"},
        {"FN31p", "FN31p"}, {"", ""},           {"FN31pr", "FN31pr"},
    };
    for (const auto& [text, padded] : cases) {
        std::string grid = text;
        ApplyPaddingRule(grid);
        EXPECT_EQ(grid, padded);
    }
    std::string padded = "FN31";
    ApplyPaddingRule(padded);
    EXPECT_TRUE(ValidateGrid(padded));
}

TEST(DecodeGrid, PadsChecksAndDecodesInOneStep) {
    const struct {
        const char* text;
        const char* grid;  // whose centre is expected; null when refused
    } cases[] = {
        {"FN31pr", "FN31pr"}, {"fn31PR", "FN31pr"}, {"FN31", "FN31ll"},  {"jn58", "JN58ll"},
        {"RR99xx", "RR99xx"}, {"FN3", nullptr},     {"FN31p", nullptr},  {"FN31prx", nullptr},
        {"", nullptr},        {"SN31", nullptr},    {"FN31py", nullptr}, {"FN31p\x80", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<LatLon> centre = DecodeGrid(c.text);
        if (c.grid == nullptr) {
            EXPECT_FALSE(centre.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(centre.has_value()) << c.text;
        const LatLon expected = GridToLatLon(c.grid);
        EXPECT_EQ(centre->lat, expected.lat) << c.text;
        EXPECT_EQ(centre->lon, expected.lon) << c.text;
    }
}

TEST(GridToLatLon, GivesTheCentreOfTheSubsquare) {
    const struct {
        const char* grid;
        double lat;
        double lon;
    } cases[] = {
        {"FN31pr", 41.0 + 43.75 / 60, 72.0 + 42.5 / 60},
        {"JN58td", 48.145833333333333, -11.625},
        {"AA00aa", -89.979166666666667, 179.95833333333333},
        {"RR99xx", 89.979166666666667, -179.95833333333333},
        {"FN20ll", 40.479166666666667, 75.041666666666667},
    };
    for (const auto& c : cases) {
        const LatLon centre = GridToLatLon(c.grid);
        EXPECT_NEAR(centre.lat, c.lat, 1e-12) << c.grid;
        EXPECT_NEAR(centre.lon, c.lon, 1e-12) << c.grid;
    }
}

struct PositionCase {
    double lat;
    double lon;
    const char* grid;
};

TEST(LatLonToGrid, GivesTheSubsquareOfThePositionInUpperCase) {
    const PositionCase cases[] = {
        {40.5, 75.3, "FN20IM"},
        {-33.9, -151.2, "QF56OC"},
        {48.146, -11.608, "JN58TD"},
        {51.5, 0.1, "IO91WM"},
        {0.0208333333, -0.0416666667, "JJ00AA"},
        // On a square or subsquare edge: the side away from the prime meridian
        // or the equator.
        {40.5, 76, "FN10XM"},
        {40.5, -76, "MN80AM"},
        {-33, 75, "FF26LX"},
        // Just short of an edge, where a rounding lift would cross it.
        {39.9995, 75.3, "FM29IX"},
        {40.5, -19.9995, "JN90XM"},
        {40.5, -75.99999, "MN70XM"},
        {40.5, 75.9995, "FN20AM"},
        // Field edges on the west and south sides, and the prime meridian and
        // equator themselves (west and north).
        {40.5, 20, "HN90XM"},
        {40.5, 0, "IN90XM"},
        {40.5, 180, "AN00AM"},
        {-10, 75.3, "FH29IX"},
        {-90, 75.3, "FA20IA"},
        {0, 0, "IJ90XA"},
        // The outer limits.
        {90, 75.3, "FR29IX"},
        {40.5, -180, "RN90XM"},
    };
    for (const PositionCase& c : cases) {
        EXPECT_EQ(LatLonToGrid(c.lat, c.lon), c.grid) << c.lat << ", " << c.lon;
    }
}

TEST(LatLonToGrid, TakesAnyPairOfNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(LatLonToGrid(nan, nan), LatLonToGrid(0, 0));
    EXPECT_EQ(LatLonToGrid(inf, -inf), LatLonToGrid(90, 0));
    EXPECT_EQ(LatLonToGrid(100, 75.3), LatLonToGrid(90, 75.3));
    EXPECT_EQ(LatLonToGrid(-1e300, 75.3), LatLonToGrid(-90, 75.3));
    EXPECT_EQ(LatLonToGrid(40.5, 190), LatLonToGrid(40.5, -170));
    EXPECT_EQ(LatLonToGrid(40.5, -540.5), LatLonToGrid(40.5, 179.5));
}

// Whether `grid` is the subsquare that holds a position given in thousandths
// of a degree, by exact integer arithmetic in units of 1/24000 degree of
// latitude and 1/12000 degree of longitude (one subsquare is 1000 units).
bool HoldsPosition(const std::string& grid, int64_t latThousandths, int64_t lonThousandths) {
    const int64_t south = (-90 + 10 * (grid[1] - 'A') + (grid[3] - '0')) * int64_t{24000} +
                          (grid[5] - 'A') * int64_t{1000};
    const int64_t westEdge = (-180 + 20 * (grid[0] - 'A') + 2 * (grid[2] - '0')) * int64_t{12000} +
                             (grid[4] - 'A') * int64_t{1000};  // counted eastward
    const int64_t north = south + 1000;
    const int64_t eastEdge = westEdge + 1000;
    const int64_t lat = latThousandths * 24;
    const int64_t lonEastward = -lonThousandths * 12;  // longitudes grow westward

    // Edges go to the side away from the equator and the prime meridian;
    // the equator counts as north and the meridian as west.
    const bool latInside = latThousandths >= 0
                               ? (south <= lat && (lat < north || lat == 90 * 24000))
                               : (south < lat || lat == -90 * 24000) && lat <= north;
    const bool lonInside =
        lonThousandths >= 0
            ? (westEdge < lonEastward || lonEastward == -180 * 12000) && lonEastward <= eastEdge
            : westEdge <= lonEastward && (lonEastward < eastEdge || lonEastward == 180 * 12000);
    return latInside && lonInside;
}

TEST(LatLonToGrid, EveryThreeDecimalCoordinateLandsInItsOwnSubsquare) {
    // Every position a user can type with three decimals, one axis at a time
    // (the other axis held inside a subsquare).
    int wrong = 0;
    for (int64_t lat = -90000; lat <= 90000; ++lat) {
        const std::string grid = LatLonToGrid(double(lat) / 1000.0, 75.3);
        if (!HoldsPosition(grid, lat, 75300) && ++wrong <= 5) {
            ADD_FAILURE() << "latitude " << lat << " thousandths gives " << grid;
        }
    }
    for (int64_t lon = -180000; lon <= 180000; ++lon) {
        const std::string grid = LatLonToGrid(40.52, double(lon) / 1000.0);
        if (!HoldsPosition(grid, 40520, lon) && ++wrong <= 5) {
            ADD_FAILURE() << "longitude " << lon << " thousandths gives " << grid;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(LatLonToGrid, ReturnsEveryGridFromItsCentre) {
    std::string grid(6, ' ');
    std::string upper(6, ' ');
    int wrong = 0;
    for (char f0 = 'A'; f0 <= 'R'; ++f0) {
        for (char f1 = 'A'; f1 <= 'R'; ++f1) {
            for (char d2 = '0'; d2 <= '9'; ++d2) {
                for (char d3 = '0'; d3 <= '9'; ++d3) {
                    for (char s4 = 'a'; s4 <= 'x'; ++s4) {
                        for (char s5 = 'a'; s5 <= 'x'; ++s5) {
                            grid = {f0, f1, d2, d3, s4, s5};
                            upper = {f0, f1, d2, d3, char(s4 - 'a' + 'A'), char(s5 - 'a' + 'A')};
                            const LatLon centre = GridToLatLon(grid);
                            if (LatLonToGrid(centre.lat, centre.lon) != upper && ++wrong <= 5) {
                                ADD_FAILURE() << grid;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
