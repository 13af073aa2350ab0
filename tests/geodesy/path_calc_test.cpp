// SPDX-License-Identifier: GPL-3.0-or-later
#include "geodesy/path_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <string>

#include "geodesy/clarke1866.h"
#include "geodesy/grid_square.h"

using namespace tolvane;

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

struct PathCase {
    LatLon from;
    LatLon to;
    double km;
    double bearing;
    double reverse;
};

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
    EXPECT_EQ(path.m_dMiles, path.m_dKm / kKmPerStatuteMile);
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
    EXPECT_EQ(path.m_dMiles, ClarkeHalfMeridianKm() / kKmPerStatuteMile);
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

TEST(SolvePath, NearTheAntipodeGivesTheExactGeodesic) {
    // GeographicLib 2.1.2's Geodesic::Inverse on Clarke 1866 (longitudes
    // turned east-positive for it), to 0.1 mm and 1e-7 degree.
    const PathCase cases[] = {
        // The largest bearing and distance errors of Thomas's formulas over a
        // million random pairs: 179 degrees and 347 km.
        {{24.675855, -73.104977}, {-24.675855, 107.449740}, 19975.6943893, 89.5133723, 270.4866277},
        {{17.256271, 99.964067}, {-17.247971, -80.027009}, 20002.8503939, 0.8650962, 359.1349425},
        // Madrid to Wellington.
        {{40.4, 3.7}, {-41.29, -174.78}, 19852.9848058, 134.9317931, 225.8470118},
        // On the equator, where the shortest path leaves it for a pole.
        {{0.0, 0.0}, {0.0, -179.5}, 19980.9595895, 55.0461583, 304.9538417},
        {{0.0, 0.0}, {0.1, -179.9}, 19991.9348882, 8.0964123, 351.9035754},
        {{89.5, 30.0}, {-89.0, -140.0}, 19946.2549412, 19.7023146, 350.2951280},
        {{51.5, 0.1}, {-45.0, -170.0}, 18981.9594814, 48.3344802, 318.8585294},
        {{-60.0, -100.0}, {49.075180, 109.319397}, 17785.6893204, 110.3421133, 225.7344316},
        // Just inside the zone, where Thomas's distance errs by 1.02 m.
        {{6.7, 12.0}, {6.895396, 165.903697}, 16765.3662389, 297.4200038, 62.6246348},
    };
    for (const PathCase& c : cases) {
        ASSERT_LT(detail::DegreesFromAntipode(c.from, c.to), kNearAntipodeDegrees);
        const std::optional<PathResult> path = SolvePath(c.from, c.to);
        ASSERT_TRUE(path.has_value()) << c.km;
        EXPECT_NEAR(path->km, c.km, 1e-6) << c.km;
        EXPECT_NEAR(path->bearing, c.bearing, 1e-6) << c.km;
        EXPECT_NEAR(path->reverse, c.reverse, 1e-6) << c.km;
        EXPECT_EQ(path->miles, path->km / kKmPerStatuteMile);
    }
}

TEST(SolvePath, JustOutsideTheZoneIsThomasToTheLastBit) {
    // Thomas's own figures, within 1 m and 0.001 degree of the exact geodesic
    // even where they are worst (the first rows, 0.99 m off).
    const PathCase cases[] = {
        {{6.7, 12.0}, {6.940865, 165.813906}, 16754.243172954, 297.418255102, 62.636973426},
        {{6.7, 12.0}, {-18.901088, -140.426967}, 16753.715779083, 117.312994430, 248.820149027},
        {{-6.7, -150.0}, {-6.963594, 3.769005}, 16748.681185808, 242.582632955, 117.356816041},
        {{45.0, 75.0}, {-15.452611, -105.0}, 16728.015723575, 0.000000010, 359.999999993},
        {{80.0, -30.0}, {-69.725829, -58.985582}, 16720.268177240, 159.978853435, 350.117797056},
        {{0.0, 0.0}, {0.0, 150.5}, 16753.765658313, 269.999999997, 89.999999992},
    };
    for (const PathCase& c : cases) {
        const double fromAntipode = detail::DegreesFromAntipode(c.from, c.to);
        ASSERT_GT(fromAntipode, kNearAntipodeDegrees);
        ASSERT_LT(fromAntipode, kNearAntipodeDegrees + 0.2);
        const std::optional<PathResult> path = SolvePath(c.from, c.to);
        const PathResult thomas = detail::SolveThomas(c.from, c.to);
        ASSERT_TRUE(path.has_value()) << c.km;
        EXPECT_EQ(path->km, thomas.km);
        EXPECT_EQ(path->bearing, thomas.bearing);
        EXPECT_EQ(path->reverse, thomas.reverse);
        EXPECT_NEAR(thomas.km, c.km, 1e-9) << c.km;
        EXPECT_NEAR(thomas.bearing, c.bearing, 1e-9) << c.km;
        EXPECT_NEAR(thomas.reverse, c.reverse, 1e-9) << c.km;
    }
}

TEST(SolvePath, CoincidingEndsOrNoNumbersGiveNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const LatLon end = GridToLatLon("JN58td");
    const LatLon firstEnds[] = {end, {nan, 72.727}, {41.714, nan}, {inf, 72.727}, {41.714, -inf}};
    for (const LatLon& first : firstEnds) {
        EXPECT_FALSE(SolvePath(first, end).has_value()) << first.lat << ", " << first.lon;
        EXPECT_FALSE(SolvePath(end, first).has_value()) << first.lat << ", " << first.lon;
    }

    const std::optional<PathResult> antipodal = SolvePath({-30.5, 10.25}, {30.5, -169.75});
    ASSERT_TRUE(antipodal.has_value());
    EXPECT_EQ(antipodal->km, ClarkeHalfMeridianKm());
    EXPECT_EQ(antipodal->bearing, 0.0);
    EXPECT_EQ(antipodal->reverse, 0.0);
}

}  // namespace
