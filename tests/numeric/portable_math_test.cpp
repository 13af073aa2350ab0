// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/portable_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

using namespace tolvane;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// The double nearest pi. Halving or quartering it is exact, so kPi / 2 and kPi / 4 are the nearest
// doubles to those angles and can be compared bit for bit.
constexpr double kPi = 3.141592653589793;

// Comparing bits tells -0.0 from 0.0, which == calls equal.
std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// How far `value` lies from `exact`, in units in the last place of the double
// nearest `exact`.
double UlpsFrom(double value, long double exact) {
    const auto nearest = double(exact);
    // The step up from the nearest double to the next. For 1.0 it is 2^-52, so a value of 1 +
    // 2^-52 against an exact 1 is one unit off.
    const double ulp = std::nextafter(std::fabs(nearest), kInfinity) - std::fabs(nearest);
    // The subtraction is done in long double so that errors of less than one unit are seen: a
    // correctly rounded result comes out at 0.5 or less, not at zero.
    return double(std::fabs((long double)value - exact) / (long double)ulp);
}

// A fixed sequence, the same on every machine.
class Sequence {
public:
    double Next(double low, double high) {
        // The multiplication wraps modulo 2^64, which unsigned arithmetic defines, so the sequence
        // is the same everywhere.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The upper 53 bits fill a double exactly, and the product with 2^-53 lies in [0, 1)
        // without rounding.
        return low + (high - low) * (double(m_state >> 11) * 0x1p-53);
    }

private:
    std::uint64_t m_state = 1;
};

// The reference: the C library's long double functions, 11 bits more precise
// (the link wraps only the double ones). Not on Windows, where mingw's use
// the processor's own fsin, whose reduction errs near multiples of pi: there
// the comparison of the two builds' doubles (scripts/windows.sh) shows that
// Windows computes what these tests check on Linux.
#ifdef _WIN32
constexpr bool kExactReference = false;
#else
constexpr bool kExactReference = true;
#endif
struct Accuracy {
    const char* name;
    // Two arguments for every function, so that one loop serves the whole table; those of one
    // argument ignore the second. For atan2 the first argument is y, as in C.
    std::function<double(double, double)> ours;
    std::function<long double(long double, long double)> exact;
    double low, high;  // the arguments, in this range
    double ulps;       // at most this far from the exact value
};

TEST(PortableMath, WithinAboutOneUnitInTheLastPlaceOverTheRangesThePathsUse) {
    if (!kExactReference) {
        GTEST_SKIP() << "mingw's long double functions are no exact reference";
    }
    // The limits follow how hard a function is: 1 unit for most, 1.5 for atan2, 2 for tan, asin
    // and acos. The range of tan stops at 1.5, short of its pole at pi / 2, about 1.5708.
    const Accuracy cases[] = {
        {"sin", [](double x, double) { return portable::Sin(x); },
         [](long double x, long double) { return sinl(x); }, -20.0, 20.0, 1.0},
        {"cos", [](double x, double) { return portable::Cos(x); },
         [](long double x, long double) { return cosl(x); }, -20.0, 20.0, 1.0},
        {"tan", [](double x, double) { return portable::Tan(x); },
         [](long double x, long double) { return tanl(x); }, -1.5, 1.5, 2.0},
        {"atan", [](double x, double) { return portable::Atan(x); },
         [](long double x, long double) { return atanl(x); }, -40.0, 40.0, 1.0},
        {"atan2", [](double y, double x) { return portable::Atan2(y, x); },
         [](long double y, long double x) { return atan2l(y, x); }, -10.0, 10.0, 1.5},
        {"asin", [](double x, double) { return portable::Asin(x); },
         [](long double x, long double) { return asinl(x); }, -1.0, 1.0, 2.0},
        {"acos", [](double x, double) { return portable::Acos(x); },
         [](long double x, long double) { return acosl(x); }, -1.0, 1.0, 2.0},
        {"cbrt", [](double x, double) { return portable::Cbrt(x); },
         [](long double x, long double) { return cbrtl(x); }, -1e6, 1e6, 1.0},
        {"hypot", [](double x, double y) { return portable::Hypot(x, y); },
         [](long double x, long double y) { return hypotl(x, y); }, -1e3, 1e3, 1.0},
    };
    for (const Accuracy& c : cases) {
        // Started afresh for each function, so adding a row to the table does not change the
        // arguments the others are tried with.
        Sequence sequence;
        double worst = 0.0;
        double worstAt = 0.0;
        for (int i = 0; i < 100000; ++i) {
            const double x = sequence.Next(c.low, c.high);
            const double y = sequence.Next(c.low, c.high);
            const double error = UlpsFrom(c.ours(x, y), c.exact(x, y));
            if (error > worst) {
                worst = error;
                worstAt = x;
            }
        }
        // Checked once after the loop, so a bad function gives one failure with its worst argument
        // instead of up to 100,000. For functions of two arguments the first one is shown.
        EXPECT_LE(worst, c.ulps) << c.name << " at " << worstAt;
    }
}

TEST(PortableMath, ArgumentsOfAnySizeAreReducedExactly) {
    if (!kExactReference) {
        GTEST_SKIP() << "mingw's long double functions are no exact reference";
    }
    // Neighbouring doubles near 1e22 lie 2^21 = 2,097,152 apart, so the remainder after taking off
    // multiples of pi / 2 is right only if many more digits of pi are used than a double holds.
    // The last value is 2^-74, built from the smallest subnormal: there the sine is as good as the
    // argument itself.
    for (const double x : {1e5, 123456.789, 1e22, -1e22, 0x1p200, 1.7e308, 5.0e-324 * 0x1p1000}) {
        EXPECT_LE(UlpsFrom(portable::Sin(x), sinl((long double)x)), 1.0) << x;
        EXPECT_LE(UlpsFrom(portable::Cos(x), cosl((long double)x)), 1.0) << x;
    }
}

TEST(PortableMath, ZerosInfinitiesAndNanAsTheCStandardHasThem) {
    const auto same = [](double a, double b) { return Bits(a) == Bits(b); };
    EXPECT_TRUE(same(portable::Sin(-0.0), -0.0));
    EXPECT_TRUE(same(portable::Tan(-0.0), -0.0));
    EXPECT_TRUE(same(portable::Atan(-0.0), -0.0));
    EXPECT_TRUE(same(portable::Asin(-0.0), -0.0));
    EXPECT_TRUE(same(portable::Cbrt(-0.0), -0.0));
    EXPECT_EQ(portable::Cos(0.0), 1.0);
    EXPECT_EQ(portable::Sin(1e22), -0.8522008497671888);  // a classic of reduction
    // A NaN is unequal to itself, so it has to be asked for with isnan; its bits are not fixed.
    EXPECT_TRUE(std::isnan(portable::Sin(kInfinity)));
    EXPECT_TRUE(std::isnan(portable::Cos(-kInfinity)));
    EXPECT_TRUE(std::isnan(portable::Tan(kNan)));
    EXPECT_TRUE(std::isnan(portable::Asin(1.5)));
    EXPECT_TRUE(std::isnan(portable::Acos(-1.0000001)));
    EXPECT_EQ(portable::Atan(kInfinity), kPi / 2);
    EXPECT_EQ(portable::Atan(-1e300), -kPi / 2);
    EXPECT_EQ(portable::Asin(1.0), kPi / 2);
    EXPECT_EQ(portable::Acos(1.0), 0.0);
    EXPECT_EQ(portable::Acos(-1.0), kPi);
    EXPECT_EQ(portable::Cbrt(27.0), 3.0);
    EXPECT_EQ(portable::Cbrt(-0.001), -0.1);
    EXPECT_EQ(portable::Cbrt(-kInfinity), -kInfinity);
    EXPECT_EQ(portable::Hypot(3.0, -4.0), 5.0);
    // An infinite side makes the length infinite whatever the other side is, so infinity wins over
    // NaN; the next line shows that a finite side does not.
    EXPECT_EQ(portable::Hypot(kNan, -kInfinity), kInfinity);
    EXPECT_TRUE(std::isnan(portable::Hypot(kNan, 1.0)));
    // Squaring 1e300 would overflow to infinity, and squaring 3e-320 below would vanish to zero;
    // both results are representable, so the sides must be scaled first.
    EXPECT_EQ(portable::Hypot(1e300, 1e300), std::sqrt(2.0) * 1e300);
    EXPECT_EQ(portable::Hypot(3e-320, 4e-320), 5e-320);

    // atan2 on the axes and at infinity, quadrant by quadrant.
    struct Atan2Case {
        double y, x, expected;
    };
    // The sign of a zero counts: y = 0.0 gives 0 for x = 0.0 and pi for x = -0.0, and y = -0.0
    // turns the sign of the result. Hence the comparison by bits in the loop.
    const Atan2Case atan2Cases[] = {
        {0.0, 1.0, 0.0},
        {-0.0, 1.0, -0.0},
        {0.0, -1.0, kPi},
        {-0.0, -1.0, -kPi},
        {0.0, 0.0, 0.0},
        {0.0, -0.0, kPi},
        {-0.0, -0.0, -kPi},
        {1.0, 0.0, kPi / 2},
        {-1.0, -0.0, -kPi / 2},
        {1.0, kInfinity, 0.0},
        {-1.0, -kInfinity, -kPi},
        {kInfinity, 1.0, kPi / 2},
        {kInfinity, kInfinity, kPi / 4},
        {-kInfinity, -kInfinity, -3 * kPi / 4},
        {1.0, 1.0, kPi / 4},
        {1.0, -1.0, 3 * kPi / 4},
        {-1.0, -1.0, -3 * kPi / 4},
    };
    for (const Atan2Case& c : atan2Cases) {
        EXPECT_TRUE(same(portable::Atan2(c.y, c.x), c.expected)) << c.y << ", " << c.x;
    }
    EXPECT_TRUE(std::isnan(portable::Atan2(kNan, 1.0)));
}

// The link sends the C library's names here: the core's calls and
// GeographicLib's give the same bits on every machine.
TEST(PortableMath, TheCLibraryNamesAreTheseFunctions) {
    // Read through a volatile, so the compiler cannot work out std::sin(0.7) itself: a folded
    // constant would come from the compiler's own arithmetic and never reach the linked function.
    volatile double argument = 0.7;
    const double x = argument;
    EXPECT_EQ(Bits(std::sin(x)), Bits(portable::Sin(x)));
    EXPECT_EQ(Bits(std::cos(x)), Bits(portable::Cos(x)));
    EXPECT_EQ(Bits(std::tan(x)), Bits(portable::Tan(x)));
    EXPECT_EQ(Bits(std::atan(x)), Bits(portable::Atan(x)));
    EXPECT_EQ(Bits(std::atan2(x, 3.0)), Bits(portable::Atan2(x, 3.0)));
    EXPECT_EQ(Bits(std::asin(x)), Bits(portable::Asin(x)));
    EXPECT_EQ(Bits(std::acos(x)), Bits(portable::Acos(x)));
    EXPECT_EQ(Bits(std::cbrt(x)), Bits(portable::Cbrt(x)));
    EXPECT_EQ(Bits(std::hypot(x, 3.0)), Bits(portable::Hypot(x, 3.0)));
    double sine = 0.0;
    double cosine = 0.0;
    // The pair is computed in one call but has to agree to the last bit with the two single
    // functions, or code that uses one would differ from code that uses the other.
    portable::SinCos(x, &sine, &cosine);
    EXPECT_EQ(Bits(sine), Bits(portable::Sin(x)));
    EXPECT_EQ(Bits(cosine), Bits(portable::Cos(x)));
}

}  // namespace
