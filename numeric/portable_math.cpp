// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/portable_math.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

// Only operations that IEEE 754 defines exactly are taken from <cmath> here
// (sqrt, fabs, copysign and the classifications); the rest is written out.
namespace tolvane::portable {

namespace {

// pi/2 in three parts for the reduction of arguments below kMediumLimit:
// the first two of 33 bits, so that n times either is exact for the n that
// occur there.
constexpr double kPio2Part1 = 0x1.921fb544p+0;
constexpr double kPio2Part2 = 0x1.0b4611a6p-34;
constexpr double kPio2Part3 = 0x1.3198a2e037073p-69;
constexpr double kMediumLimit = 0x1p17;

// pi/2, pi, pi/4 and 3pi/4 as the nearest double, and pi/2 and pi as a pair
// (head + tail).
constexpr double kPio2 = 0x1.921fb54442d18p+0;
constexpr double kPio2Tail = 0x1.1a62633145c07p-54;
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kPiTail = 0x1.1a62633145c07p-53;
constexpr double kPio4 = 0x1.921fb54442d18p-1;
constexpr double kThreePio4 = 0x1.2d97c7f3321d2p+1;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// The bits of 2/pi after the binary point, most significant first: enough
// for the reduction of any double.
constexpr std::uint64_t kTwoOverPiBits[] = {
    0xa2f9836e4e441529ULL, 0xfc2757d1f534ddc0ULL, 0xdb6295993c439041ULL, 0xfe5163abdebbc561ULL,
    0xb7246e3a424dd2e0ULL, 0x06492eea09d1921cULL, 0xfe1deb1cb129a73eULL, 0xe88235f52ebb4484ULL,
    0xe99c7026b45f7e41ULL, 0x3991d639835339f4ULL, 0x9c845f8bbdf9283bULL, 0x1ff897ffde05980fULL,
    0xef2f118b5a0a6d1fULL, 0x6d367ecf27cb09b7ULL, 0x4f463f669e5fea2dULL, 0x7527bac7ebe5f17bULL,
    0x3d0739f78a5292eaULL, 0x6bfb5fb11f8d5d08ULL, 0x56033046fc7b6babULL,
};
constexpr int kTwoOverPiBitCount = 64 * int(std::size(kTwoOverPiBits));

// atan(k/16) for k = 0..16, each as head + tail.
struct DoubleDouble {
    double head;
    double tail;
};
constexpr DoubleDouble kAtanOfSixteenths[] = {
    {0x0.0p+0, 0x0.0p+0},
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// 2 to the power `exponent`, for exponents of normal doubles.
double PowerOfTwo(int exponent) {
    return std::bit_cast<double>(std::uint64_t(1023 + exponent) << 52);
}

// a + b = sum + error exactly.
void TwoSum(double a, double b, double& sum, double& error) {
    sum = a + b;
    const double bPart = sum - a;
    error = (a - (sum - bPart)) + (b - bPart);
}

// a * b = product + error exactly (Dekker's splitting, no fused multiply-add),
// for |a|, |b| below 2^995.
void TwoProduct(double a, double b, double& product, double& error) {
    constexpr double kSplitter = 0x1p27 + 1.0;
    product = a * b;
    double t = kSplitter * a;
    const double aHigh = t - (t - a);
    const double aLow = a - aHigh;
    t = kSplitter * b;
    const double bHigh = t - (t - b);
    const double bLow = b - bHigh;
    error = ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
}

// x = quadrant * pi/2 + (head + tail) modulo 2 pi, |head + tail| <= about pi/4.
struct Reduced {
    int quadrant;
    double head;
    double tail;
};

Reduced ReduceMedium(double x) {
    const double estimate = x * kTwoOverPi;
    const double n = double(std::int64_t(estimate + (estimate < 0.0 ? -0.5 : 0.5)));
    const double rest = x - n * kPio2Part1;  // exact
    double head = 0.0;
    double tail = 0.0;
    TwoSum(rest, -(n * kPio2Part2), head, tail);
    tail -= n * kPio2Part3;
    const double sum = head + tail;
    tail -= sum - head;
    return {int(std::int64_t(n) & 3), sum, tail};
}

// 64 bits of 2/pi times 2^kTwoOverPiBitCount, from bit `position` up (bit 0 the
// least significant); bits beyond the table are zeros.
std::uint64_t TwoOverPiBitsFrom(int position) {
    const auto word = [](int index) -> std::uint64_t {
        const int fromTop = int(std::size(kTwoOverPiBits)) - 1 - index;
        return fromTop >= 0 ? kTwoOverPiBits[fromTop] : 0;
    };
    const int index = position / 64;
    const int shift = position % 64;
    const std::uint64_t low = word(index) >> shift;
    return shift == 0 ? low : low | (word(index + 1) << (64 - shift));
}

// 128-bit integers, which GCC and Clang have on 64-bit machines.
__extension__ typedef unsigned __int128 Wide;

// Payne and Hanek's reduction, in integers: exact for any finite double.
Reduced ReduceLarge(double x) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(std::fabs(x));
    const std::uint64_t mantissa =
        (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int exponent = int(bits >> 52) - 1075;  // |x| = mantissa * 2^exponent
    // In mantissa * bits(2/pi), bit `point` is the units bit of |x| * 2/pi.
    const int point = kTwoOverPiBitCount - exponent;
    const int lowest = point - 192;  // the bits used: 192 below the point, 64 above

    std::uint64_t product[5] = {};
    Wide carry = 0;
    for (int limb = 0; limb < 4; ++limb) {
        const Wide partial = Wide(mantissa) * TwoOverPiBitsFrom(lowest + 64 * limb) + carry;
        product[limb] = std::uint64_t(partial);
        carry = partial >> 64;
    }
    product[4] = std::uint64_t(carry);

    int quadrant = int(product[3] & 3);
    Wide fraction = (Wide(product[2]) << 64) | product[1];  // 128 bits below the point
    bool negative = false;
    if ((product[2] >> 63) != 0) {  // a half or more: the next quadrant, less the rest
        quadrant = (quadrant + 1) & 3;
        fraction = Wide(0) - fraction;
        negative = true;
    }
    double head = 0.0;
    double tail = 0.0;
    if (fraction != 0) {
        const std::uint64_t high = std::uint64_t(fraction >> 64);
        const int leadingZeros =
            high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(std::uint64_t(fraction));
        const Wide normal = fraction << leadingZeros;
        const auto first = double(std::uint64_t(normal >> 75));
        const auto second = double(std::uint64_t(normal >> 22) & ((std::uint64_t(1) << 53) - 1));
        const double turnsHead = first * PowerOfTwo(75 - 128 - leadingZeros);
        const double turnsTail = second * PowerOfTwo(22 - 128 - leadingZeros);
        // Quarter turns to radians.
        TwoProduct(turnsHead, kPio2, head, tail);
        tail += turnsHead * kPio2Tail + turnsTail * kPio2;
        const double sum = head + tail;
        tail -= sum - head;
        head = sum;
    }
    if (negative) {
        head = -head;
        tail = -tail;
    }
    if (x < 0.0) {
        return {(4 - quadrant) & 3, -head, -tail};
    }
    return {quadrant, head, tail};
}

Reduced Reduce(double x) {
    return std::fabs(x) < kMediumLimit ? ReduceMedium(x) : ReduceLarge(x);
}

// sin(x + y) for |x + y| <= about pi/4, y much smaller than x, as head +
// tail: Taylor's series to x^19, whose remainder there is below 2^-70 of the
// value.
DoubleDouble KernelSinPair(double x, double y) {
    const double z = x * x;
    const double series =
        -1.0 / 6.0 +
        z * (1.0 / 120.0 +
             z * (-1.0 / 5040.0 + z * (1.0 / 362880.0 +
                                       z * (-1.0 / 39916800.0 +
                                            z * (1.0 / 6227020800.0 +
                                                 z * (-1.0 / 1307674368000.0 +
                                                      z * (1.0 / 355687428096000.0 +
                                                           z * (-1.0 / 121645100408832000.0))))))));
    return {x, x * z * series + (y - 0.5 * z * y)};
}

// cos(x + y), the same way, to x^18.
DoubleDouble KernelCosPair(double x, double y) {
    const double z = x * x;
    const double series =
        1.0 / 24.0 +
        z * (-1.0 / 720.0 +
             z * (1.0 / 40320.0 + z * (-1.0 / 3628800.0 +
                                       z * (1.0 / 479001600.0 +
                                            z * (-1.0 / 87178291200.0 +
                                                 z * (1.0 / 20922789888000.0 +
                                                      z * (-1.0 / 6402373705728000.0 +
                                                           z * (1.0 / 2432902008176640000.0))))))));
    const double half = 0.5 * z;
    const double rest = 1.0 - half;
    return {rest, ((1.0 - rest) - half) + (z * z * series - x * y)};
}

double KernelSin(double x, double y) {
    const DoubleDouble s = KernelSinPair(x, y);
    return s.head + s.tail;
}

double KernelCos(double x, double y) {
    const DoubleDouble c = KernelCosPair(x, y);
    return c.head + c.tail;
}

// (a.head + a.tail) / (b.head + b.tail) as head + tail, with the first
// quotient's remainder taken exactly.
DoubleDouble Divide(const DoubleDouble& a, const DoubleDouble& b) {
    const double denominator = b.head + b.tail;
    // Two divisions side by side rather than one after the other: the
    // remainder is small, so its quotient needs few correct bits.
    const double quotient = (a.head + a.tail) / denominator;
    const double inverse = 1.0 / denominator;
    double product = 0.0;
    double error = 0.0;
    TwoProduct(quotient, b.head, product, error);
    const double remainder = (((a.head - product) - error) + a.tail) - quotient * b.tail;
    return {quotient, remainder * inverse};
}

double Sum(const DoubleDouble& a) {
    return a.head + a.tail;
}

// atan(t) - t for |t| <= 1/16: Taylor's series to t^17.
double KernelAtanRest(double t) {
    const double z = t * t;
    const double series =
        -1.0 / 3.0 +
        z * (1.0 / 5.0 +
             z * (-1.0 / 7.0 +
                  z * (1.0 / 9.0 + z * (-1.0 / 11.0 +
                                        z * (1.0 / 13.0 + z * (-1.0 / 15.0 + z * (1.0 / 17.0)))))));
    return t * z * series;
}

// atan(a + aTail) for 0 <= a <= 1, aTail much smaller: atan(k/16) for the
// k/16 just below a, plus the atan of what is left, t = (a - k/16) / (1 +
// a k/16), with the rounding of the quotient's parts carried along. Both
// parts have the sign of the sum, so no digits cancel.
DoubleDouble AtanOfFraction(double a, double aTail) {
    const int k = int(a * 16.0);
    const double c = k / 16.0;
    double product = 0.0;
    double productError = 0.0;
    TwoProduct(a, c, product, productError);
    double denominator = 0.0;
    double denominatorTail = 0.0;
    TwoSum(1.0, product, denominator, denominatorTail);
    denominatorTail += productError + aTail * c;
    const DoubleDouble t =
        Divide({a - c, aTail}, {denominator, denominatorTail});  // a - c is exact
    const DoubleDouble& base = kAtanOfSixteenths[k];
    double head = 0.0;
    double error = 0.0;
    TwoSum(base.head, t.head, head, error);
    const double tail = error + (base.tail + (t.tail + KernelAtanRest(t.head)));
    const double sum = head + tail;
    return {sum, tail - (sum - head)};
}

// head + tail of constant + sign * a, rounded once at the end.
double Combine(double constant, double constantTail, double sign, const DoubleDouble& a) {
    double head = 0.0;
    double error = 0.0;
    TwoSum(constant, sign * a.head, head, error);
    return head + (error + (constantTail + sign * a.tail));
}

// The angle of the point (across + acrossTail, up + upTail) from the
// positive x axis, for up, across >= 0 (not both zero) and below 2^995;
// `leftward`: the point is left of the y axis.
double AngleOf(double up, double upTail, double across, double acrossTail, bool leftward) {
    if (up <= across) {
        if (up == 0.0) {
            return leftward ? kPi : 0.0;
        }
        const DoubleDouble ratio = Divide({up, upTail}, {across, acrossTail});
        const DoubleDouble a = AtanOfFraction(ratio.head, ratio.tail);
        return leftward ? Combine(kPi, kPiTail, -1.0, a) : Sum(a);
    }
    const DoubleDouble ratio = Divide({across, acrossTail}, {up, upTail});
    const DoubleDouble a = AtanOfFraction(ratio.head, ratio.tail);
    return Combine(kPio2, kPio2Tail, leftward ? 1.0 : -1.0, a);
}

// sqrt(1 - x^2) for |x| <= 1 as head + tail, with the square and the
// difference exact.
DoubleDouble RootOfOneLessSquare(double x) {
    double square = 0.0;
    double squareError = 0.0;
    TwoProduct(x, x, square, squareError);
    double difference = 0.0;
    double differenceTail = 0.0;
    TwoSum(1.0, -square, difference, differenceTail);
    differenceTail -= squareError;
    const double root = std::sqrt(difference);
    if (root == 0.0) {
        return {0.0, 0.0};
    }
    double rootSquare = 0.0;
    double rootError = 0.0;
    TwoProduct(root, root, rootSquare, rootError);
    return {root, (((difference - rootSquare) - rootError) + differenceTail) / (2.0 * root)};
}

bool IsNan(double x) {
    return x != x;
}

// x as quarter turns and the rest; within pi/4 there is nothing to reduce.
Reduced ReduceBeyondPio4(double x) {
    return std::fabs(x) <= kPio4 ? Reduced{0, x, 0.0} : Reduce(x);
}

// sin(x + quarters * pi/2) for x reduced: the sine for 0 quarters, the
// cosine for 1.
double SineOfReduced(const Reduced& r, int quarters) {
    switch ((r.quadrant + quarters) & 3) {
        case 0:
            return KernelSin(r.head, r.tail);
        case 1:
            return KernelCos(r.head, r.tail);
        case 2:
            return -KernelSin(r.head, r.tail);
        default:
            return -KernelCos(r.head, r.tail);
    }
}

}  // namespace

void SinCos(double x, double* sine, double* cosine) {
    const double magnitude = std::fabs(x);
    if (!(magnitude <= std::numeric_limits<double>::max())) {  // infinite, or NaN
        *sine = *cosine = x - x;
        return;
    }
    if (magnitude < 0x1p-27) {
        *sine = x;
        *cosine = 1.0;
        return;
    }
    const Reduced r = ReduceBeyondPio4(x);
    *sine = SineOfReduced(r, 0);
    *cosine = SineOfReduced(r, 1);
}

double Sin(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude <= std::numeric_limits<double>::max())) {
        return x - x;
    }
    return magnitude < 0x1p-27 ? x : SineOfReduced(ReduceBeyondPio4(x), 0);
}

double Cos(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude <= std::numeric_limits<double>::max())) {
        return x - x;
    }
    return magnitude < 0x1p-27 ? 1.0 : SineOfReduced(ReduceBeyondPio4(x), 1);
}

double Tan(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude <= std::numeric_limits<double>::max())) {
        return x - x;
    }
    if (magnitude < 0x1p-27) {
        return x;
    }
    const Reduced r = ReduceBeyondPio4(x);
    const DoubleDouble s = KernelSinPair(r.head, r.tail);
    const DoubleDouble c = KernelCosPair(r.head, r.tail);
    return (r.quadrant & 1) == 0 ? Sum(Divide(s, c)) : -Sum(Divide(c, s));
}

double Atan(double x) {
    if (IsNan(x)) {
        return x + x;
    }
    const double magnitude = std::fabs(x);
    if (magnitude < 0x1p-27) {
        return x;
    }
    double angle = 0.0;
    if (magnitude >= 0x1p66) {
        angle = kPio2;
    } else if (magnitude <= 1.0) {
        angle = Sum(AtanOfFraction(magnitude, 0.0));
    } else {
        angle = AngleOf(magnitude, 0.0, 1.0, 0.0, false);
    }
    return std::copysign(angle, x);
}

double Atan2(double y, double x) {
    if (IsNan(x) || IsNan(y)) {
        return x + y;
    }
    if (y == 0.0) {
        return std::signbit(x) ? std::copysign(kPi, y) : y;
    }
    if (x == 0.0) {
        return std::copysign(kPio2, y);
    }
    if (std::isinf(x)) {
        if (std::isinf(y)) {
            return std::copysign(x > 0.0 ? kPio4 : kThreePio4, y);
        }
        return x > 0.0 ? std::copysign(0.0, y) : std::copysign(kPi, y);
    }
    if (std::isinf(y)) {
        return std::copysign(kPio2, y);
    }
    double across = std::fabs(x);
    double up = std::fabs(y);
    // Scaled by a power of two, which leaves the angle as it is, into the
    // range where products are exact.
    if (up > 0x1p995 || across > 0x1p995) {
        up *= 0x1p-100;
        across *= 0x1p-100;
    } else if (up < 0x1p-900 && across < 0x1p-900) {
        up *= 0x1p200;
        across *= 0x1p200;
    }
    const double angle = AngleOf(up, 0.0, across, 0.0, x < 0.0);
    return std::copysign(angle, y);
}

double Asin(double x) {
    if (IsNan(x)) {
        return x + x;
    }
    if (std::fabs(x) > 1.0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (std::fabs(x) < 0x1p-27) {
        return x;
    }
    const DoubleDouble root = RootOfOneLessSquare(x);
    return std::copysign(AngleOf(std::fabs(x), 0.0, root.head, root.tail, false), x);
}

double Acos(double x) {
    if (IsNan(x)) {
        return x + x;
    }
    if (std::fabs(x) > 1.0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const DoubleDouble root = RootOfOneLessSquare(x);
    return AngleOf(root.head, root.tail, std::fabs(x), 0.0, x < 0.0);
}

double Cbrt(double x) {
    if (x == 0.0 || !(std::fabs(x) <= std::numeric_limits<double>::max())) {
        return x + x;  // zeros keep their sign; infinities and NaN pass
    }
    double magnitude = std::fabs(x);
    int scale = 0;  // the root's power of two
    if (magnitude < 0x1p-1022) {
        magnitude *= 0x1p54;
        scale = -18;
    }
    // magnitude = m * 2^(3q + r) with 1 <= m < 2 and 0 <= r < 3.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    const int exponent = int(bits >> 52) - 1023;
    const int q = exponent >= 0 ? exponent / 3 : -((-exponent + 2) / 3);
    const int r = exponent - 3 * q;
    const double m = std::bit_cast<double>((bits & ((std::uint64_t(1) << 52) - 1)) |
                                           (std::uint64_t(1023) << 52));
    const double y = m * double(1 << r);  // 1 <= y < 8, exact
    // A line through the ends of cbrt on [1, 8], then Halley's steps, each
    // tripling the correct bits.
    double root = 1.0 + (y - 1.0) / 7.0;
    for (int step = 0; step < 4; ++step) {
        const double cube = root * root * root;
        root = root * (cube + 2.0 * y) / (2.0 * cube + y);
    }
    // A last Newton step with the cube's residual exact.
    double square = 0.0;
    double squareError = 0.0;
    TwoProduct(root, root, square, squareError);
    double cube = 0.0;
    double cubeError = 0.0;
    TwoProduct(square, root, cube, cubeError);
    const double residual = ((cube - y) + cubeError) + squareError * root;
    root -= residual / (3.0 * square);
    return std::copysign(root * PowerOfTwo(q + scale), x);
}

double Hypot(double x, double y) {
    if (std::isinf(x) || std::isinf(y)) {
        return std::numeric_limits<double>::infinity();
    }
    if (IsNan(x) || IsNan(y)) {
        return x + y;
    }
    double large = std::fabs(x);
    double small = std::fabs(y);
    if (small > large) {
        std::swap(large, small);
    }
    if (small == 0.0 || small < large * 0x1p-60) {
        return large + small;
    }
    // Scaled so that the squares neither overflow nor lose bits below.
    double scale = 1.0;
    if (large > 0x1p500) {
        large *= 0x1p-600;
        small *= 0x1p-600;
        scale = 0x1p600;
    } else if (small < 0x1p-500) {
        large *= 0x1p600;
        small *= 0x1p600;
        scale = 0x1p-600;
    }
    double largeSquare = 0.0;
    double largeError = 0.0;
    double smallSquare = 0.0;
    double smallError = 0.0;
    TwoProduct(large, large, largeSquare, largeError);
    TwoProduct(small, small, smallSquare, smallError);
    double sum = 0.0;
    double sumError = 0.0;
    TwoSum(largeSquare, smallSquare, sum, sumError);
    sumError += largeError + smallError;
    // One Newton step on the square root, with the residual exact.
    double root = std::sqrt(sum);
    double rootSquare = 0.0;
    double rootError = 0.0;
    TwoProduct(root, root, rootSquare, rootError);
    root += (((sum - rootSquare) - rootError) + sumError) / (2.0 * root);
    return root * scale;
}

}  // namespace tolvane::portable
