// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_samples.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string_view>

#include "geodesy/grid_square.h"
#include "geodesy/path_calc.h"
#include "paths/path_row.h"

using namespace tolvane;

namespace {

// Subsquares along each axis of the whole grid: 18 fields of 10 squares of
// 24 subsquares.
constexpr int kSubsquaresPerAxis = 18 * 10 * 24;

// The remainder brings the engine's 64-bit output into 0 to 4319, the range GridAt needs; 4320 is
// so small beside 2^64 that the bias is negligible.
int RandomSubsquare(std::mt19937_64& engine) {
    return int(engine() % kSubsquaresPerAxis);
}

}  // namespace

// Splits each count into field, square and subsquare. For example, 2299 east gives J (2299 / 240 =
// 9), 5 (95 % 10) and t (2299 % 24 = 19), and 3315 north gives N, 8 and d: JN58td. A count of 4320
// would run past the last field letter, R.
GridChars GridAt(int eastward, int northward) {
    return {char('A' + eastward / 240),       char('A' + northward / 240),
            char('0' + (eastward / 24) % 10), char('0' + (northward / 24) % 10),
            char('a' + eastward % 24),        char('a' + northward % 24)};
}

std::string GridText(const GridChars& grid) {
    return std::string(grid.begin(), grid.end());
}

std::vector<GridPair> RandomGridPairs(std::size_t count, std::uint64_t seed) {
    // The engine's output is fixed by the standard (the distributions' are
    // not), so the pairs are the same with every standard library.
    std::mt19937_64 engine(seed);
    std::vector<GridPair> pairs;
    pairs.reserve(count);
    while (pairs.size() < count) {
        // One draw per statement fixes which number goes to which coordinate; the order in which
        // function arguments are evaluated is unspecified.
        const int e0 = RandomSubsquare(engine);
        const int n0 = RandomSubsquare(engine);
        const int e1 = RandomSubsquare(engine);
        const int n1 = RandomSubsquare(engine);
        if (e0 == e1 && n0 == n1) {
            continue;
        }
        pairs.push_back({GridAt(e0, n0), GridAt(e1, n1)});
    }
    return pairs;
}

// Draws and rejects until `count` pairs qualify, so a smaller `degrees` takes longer, and one that
// no pair can meet never returns.
std::vector<GridPair> RandomGridPairsNearAntipode(std::size_t count, std::uint64_t seed,
                                                  double degrees) {
    std::mt19937_64 engine(seed);
    std::vector<GridPair> pairs;
    pairs.reserve(count);
    while (pairs.size() < count) {
        const GridPair pair{GridAt(RandomSubsquare(engine), RandomSubsquare(engine)),
                            GridAt(RandomSubsquare(engine), RandomSubsquare(engine))};
        const PositionPair ends = CentresOf(pair);
        if (detail::DegreesFromAntipode({ends.lat0, ends.lon0}, {ends.lat1, ends.lon1}) < degrees) {
            pairs.push_back(pair);
        }
    }
    return pairs;
}

std::optional<PathResult> PathFromGrids(const std::string& from, const std::string& to) {
    std::optional<std::string> a = CompleteGrid(from);
    std::optional<std::string> b = CompleteGrid(to);
    if (!a || !b) {
        return std::nullopt;
    }
    // Both centres are decoded before the strings are moved into the path ends.
    const LatLon fromCentre = GridToLatLon(*a);
    const LatLon toCentre = GridToLatLon(*b);
    return PathBetween(PathEnd{std::move(*a), fromCentre}, PathEnd{std::move(*b), toCentre});
}

PositionPair CentresOf(const GridPair& pair) {
    const LatLon from = GridToLatLon(GridText(pair.from));
    const LatLon to = GridToLatLon(GridText(pair.to));
    return {from.lat, from.lon, to.lat, to.lon};
}

std::size_t TakePairCountOption(int& argc, char** argv, std::size_t fallback) {
    constexpr std::string_view kOption = "--pairs=";
    std::size_t count = fallback;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, kOption.size()) == kOption) {
            // atoll gives 0 for text that is not a number, so such a value, like zero or a
            // negative one, leaves the count as it was, yet the option is still removed. Of
            // several valid options the last wins.
            const long long value = std::atoll(argv[i] + kOption.size());
            if (value > 0) {
                count = std::size_t(value);
            }
            continue;
        }
        argv[kept++] = argv[i];
    }
    argv[kept] = nullptr;
    argc = kept;
    return count;
}

Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    const auto rank = [&values](double q) {
        // Ranks count from 1: of 10 values the median is the 5th (index 4), not a mean of the
        // middle two, and the 99th percentile is the 10th, as 9.9 rounds up.
        const auto r = std::size_t(std::ceil(q * double(values.size())));
        return values[std::min(values.size(), std::max<std::size_t>(r, 1)) - 1];
    };
    return {rank(0.5), rank(0.99), values.back()};
}
