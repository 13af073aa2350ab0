#include "geodesy/path_calc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "geodesy/grid_square.h"

namespace {

std::string TwoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2lf", value);
    return text;
}

CPathCalc Path(const std::string& from, const std::string& to) {
    CPathCalc path;
    path.m_strGrid[0] = from;
    path.m_strGrid[1] = to;
    path.m_bUseCoords = false;
    return path;
}

// Puts recognisable values into the results, to see that a refusal keeps them.
void MarkResults(CPathCalc& path) {
    path.m_dKm = 1.5;
    path.m_dMiles = 2.5;
    path.m_dBearing = 3.5;
    path.m_dReverse = 4.5;
}

void ExpectResultsMarked(const CPathCalc& path) {
    EXPECT_EQ(path.m_dKm, 1.5);
    EXPECT_EQ(path.m_dMiles, 2.5);
    EXPECT_EQ(path.m_dBearing, 3.5);
    EXPECT_EQ(path.m_dReverse, 4.5);
}

TEST(PathCalc, PrintedResultsBetweenGridCentres) {
    const struct {
        const char* from;
        const char* to;
        const char* bearing;
        const char* reverse;
        const char* miles;
        const char* km;
    } rows[] = {
        {"FN31pr", "JN58td", "52.37", "297.69", "3947.75", "6353.28"},
        {"JN58td", "FN31pr", "297.69", "52.37", "3947.75", "6353.28"},
        {"FN31pr", "QF56od", "268.49", "63.99", "10004.86", "16101.26"},
        {"EM79ll", "FN42ll", "69.68", "258.89", "759.84", "1222.85"},
        {"FN20ll", "GN20ll", "83.47", "276.53", "1051.53", "1692.27"},
        {"FN20ll", "FN25ll", "0.00", "180.00", "345.14", "555.46"},
        {"FN25ll", "FN20ll", "180.00", "0.00", "345.14", "555.46"},
        {"IO91wm", "IO91wn", "0.00", "180.00", "2.88", "4.64"},
        {"AA00aa", "RR99xx", "359.96", "179.96", "12426.88", "19999.12"},
    };
    for (const auto& row : rows) {
        CPathCalc path = Path(row.from, row.to);
        ASSERT_TRUE(path.Calculate()) << row.from << " " << row.to;
        EXPECT_EQ(TwoDecimals(path.m_dBearing), row.bearing) << row.from << " " << row.to;
        EXPECT_EQ(TwoDecimals(path.m_dReverse), row.reverse) << row.from << " " << row.to;
        EXPECT_EQ(TwoDecimals(path.m_dMiles), row.miles) << row.from << " " << row.to;
        EXPECT_EQ(TwoDecimals(path.m_dKm), row.km) << row.from << " " << row.to;
    }
}

TEST(PathCalc, UnroundedResultsFollowThePublishedSteps) {
    CPathCalc path = Path("FN31pr", "JN58td");
    ASSERT_TRUE(path.Calculate());
    EXPECT_NEAR(path.m_dKm, 6353.280306624813, 1e-9);
    EXPECT_NEAR(path.m_dBearing, 52.372538180428975, 1e-9);
    EXPECT_NEAR(path.m_dReverse, 297.6860672432144, 1e-9);
    EXPECT_EQ(path.m_dMiles, path.m_dKm / 1.609344);
}

TEST(PathCalc, OneMeridianUsesTheTruncatedPiFullTurn) {
    CPathCalc north = Path("FN20ll", "FN25ll");
    ASSERT_TRUE(north.Calculate());
    EXPECT_EQ(north.m_dBearing, 0.0);
    EXPECT_NEAR(north.m_dReverse, 179.99999999485524, 1e-11);

    CPathCalc south = Path("FN25ll", "FN20ll");
    ASSERT_TRUE(south.Calculate());
    EXPECT_NEAR(south.m_dBearing, 180.00000000514476, 1e-11);
    EXPECT_EQ(south.m_dReverse, 0.0);
}

TEST(PathCalc, GivenCoordinatesForTheFirstEnd) {
    CPathCalc path = Path("FN31pr", "JN58td");
    path.m_bUseCoords = true;
    path.m_dLat[0] = 41.714;
    path.m_dLon[0] = 72.727;
    ASSERT_TRUE(path.Calculate());
    EXPECT_EQ(path.m_dLat[0], 41.714);
    EXPECT_EQ(path.m_dLon[0], 72.727);
    EXPECT_EQ(TwoDecimals(path.m_dBearing), "52.36");
    EXPECT_EQ(TwoDecimals(path.m_dReverse), "297.68");
    EXPECT_EQ(TwoDecimals(path.m_dMiles), "3949.15");
    EXPECT_EQ(TwoDecimals(path.m_dKm), "6355.54");
}

TEST(PathCalc, EqualGridsAreRefusedAfterDecoding) {
    CPathCalc path = Path("FN31pr", "FN31PR");
    MarkResults(path);
    EXPECT_FALSE(path.Calculate());
    ExpectResultsMarked(path);
    EXPECT_EQ(path.m_strGrid[1], "FN31pr");
    EXPECT_NEAR(path.m_dLat[0], 41.729166666666667, 1e-12);
    EXPECT_EQ(path.m_dLat[0], path.m_dLat[1]);
    EXPECT_EQ(path.m_dLon[0], path.m_dLon[1]);
}

TEST(PathCalc, BadGridsAreRefusedBeforeDecoding) {
    const std::pair<const char*, const char*> cases[] = {
        {"FN31p", "JN58td"},   {"FN31prx", "JN58td"}, {"SN31pr", "JN58td"}, {"FN31pr", "JN58t"},
        {"FN31pr", "JN58tdx"}, {"FN31pr", "JS58td"},  {"", "JN58td"},
    };
    for (const auto& [from, to] : cases) {
        CPathCalc path = Path(from, to);
        MarkResults(path);
        EXPECT_FALSE(path.Calculate()) << from << " " << to;
        ExpectResultsMarked(path);
        EXPECT_EQ(path.m_dLat[0], 0.0);
        EXPECT_EQ(path.m_dLat[1], 0.0);
    }
}

TEST(PathCalc, DecodeEndGivesTheGridCentre) {
    CPathCalc path;
    path.m_strGrid[0] = "FN20ll";
    path.DecodeEnd(0);
    EXPECT_NEAR(path.m_dLat[0], 40.479166666666667, 1e-12);
    EXPECT_NEAR(path.m_dLon[0], 75.041666666666667, 1e-12);
}

TEST(PathCalc, ExactlyAntipodalEndsGoOverTheNorthPole) {
    EXPECT_NEAR(ClarkeHalfMeridianKm(), 20003.776, 0.001);

    CPathCalc path = Path("JJ00aa", "AI09ax");
    ASSERT_TRUE(path.Calculate());
    EXPECT_EQ(path.m_dKm, ClarkeHalfMeridianKm());
    EXPECT_EQ(path.m_dMiles, ClarkeHalfMeridianKm() / 1.609344);
    EXPECT_EQ(path.m_dBearing, 0.0);
    EXPECT_EQ(path.m_dReverse, 0.0);

    // Every grid centre has an antipodal grid centre; a sample of them.
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> field(0, 17), digit(0, 9), sub(0, 23);
    for (int i = 0; i < 2000; ++i) {
        std::string from = {char('A' + field(random)), char('A' + field(random)),
                            char('0' + digit(random)), char('0' + digit(random)),
                            char('a' + sub(random)),   char('a' + sub(random))};
        const LatLon centre = GridToLatLon(from);
        const double antipodeLon = centre.lon > 0 ? centre.lon - 180 : centre.lon + 180;
        std::string to = LatLonToGrid(-centre.lat, antipodeLon);
        CPathCalc antipodal = Path(from, to);
        ASSERT_TRUE(antipodal.Calculate()) << from << " " << to;
        EXPECT_EQ(antipodal.m_dKm, ClarkeHalfMeridianKm()) << from << " " << to;
        EXPECT_EQ(antipodal.m_dBearing, 0.0);
        EXPECT_EQ(antipodal.m_dReverse, 0.0);
    }
}

TEST(PathCalc, EndsWithoutAnAnswerAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const LatLon farEnd = GridToLatLon("JN58td");
    const LatLon firstEnds[] = {
        farEnd,  // coinciding with end 1 although the grids differ
        {nan, 72.727}, {41.714, nan}, {inf, 72.727}, {41.714, -inf}, {nan, inf},
    };
    for (const LatLon& first : firstEnds) {
        CPathCalc path = Path("FN31pr", "JN58td");
        path.m_bUseCoords = true;
        path.m_dLat[0] = first.lat;
        path.m_dLon[0] = first.lon;
        MarkResults(path);
        EXPECT_FALSE(path.Calculate()) << first.lat << ", " << first.lon;
        ExpectResultsMarked(path);
    }
}

}  // namespace
