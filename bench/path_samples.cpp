// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_samples.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string_view>

#include "geodesy/grid_square.h"

using namespace tolvane;

namespace {

// Subsquares along each axis of the whole grid: 18 fields of 10 squares of
// 24 subsquares.
constexpr int kSubsquaresPerAxis = 18 * 10 * 24;

// Clarke 1866 as Tolvane's solver uses it.
constexpr double kClarkeSemiMajor = 6378206.4;
constexpr double kClarkeSemiMinor = 6356583.8;

int RandomSubsquare(std::mt19937_64& engine) {
    return int(engine() % kSubsquaresPerAxis);
}

}  // namespace

std::array<char, 6> GridAt(int eastward, int northward) {
    return {char('A' + eastward / 240),       char('A' + northward / 240),
            char('0' + (eastward / 24) % 10), char('0' + (northward / 24) % 10),
            char('a' + eastward % 24),        char('a' + northward % 24)};
}

std::string GridText(const std::array<char, 6>& grid) {
    return std::string(grid.begin(), grid.end());
}

std::vector<GridPair> RandomGridPairs(std::size_t count, std::uint64_t seed) {
    // The engine's output is fixed by the standard (the distributions' are
    // not), so the pairs are the same with every standard library.
    std::mt19937_64 engine(seed);
    std::vector<GridPair> pairs;
    pairs.reserve(count);
    while (pairs.size() < count) {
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

std::vector<GridPair> RandomGridPairsNearAntipode(std::size_t count, std::uint64_t seed,
                                                  double degrees) {
    std::mt19937_64 engine(seed);
    std::vector<GridPair> pairs;
    pairs.reserve(count);
    while (pairs.size() < count) {
        const GridPair pair{GridAt(RandomSubsquare(engine), RandomSubsquare(engine)),
                            GridAt(RandomSubsquare(engine), RandomSubsquare(engine))};
        if (DegreesFromAntipode(CentresOf(pair)) < degrees) {
            pairs.push_back(pair);
        }
    }
    return pairs;
}

double DegreesFromAntipode(const PositionPair& pair) {
    constexpr double kDeg = std::numbers::pi / 180.0;
    constexpr double kOneMinusF = kClarkeSemiMinor / kClarkeSemiMajor;
    const double beta0 = std::atan(kOneMinusF * std::tan(pair.lat0 * kDeg));
    const double beta1 = std::atan(kOneMinusF * std::tan(pair.lat1 * kDeg));
    const double sinHalfDBeta = std::sin((beta1 - beta0) / 2.0);
    const double sinHalfDLon = std::sin((pair.lon1 - pair.lon0) * kDeg / 2.0);
    const double h =
        sinHalfDBeta * sinHalfDBeta + std::cos(beta0) * std::cos(beta1) * sinHalfDLon * sinHalfDLon;
    return 180.0 - 2.0 * std::asin(std::min(1.0, std::sqrt(h))) / kDeg;
}

PositionPair CentresOf(const GridPair& pair) {
    const LatLon from = GridToLatLon(GridText(pair.from));
    const LatLon to = GridToLatLon(GridText(pair.to));
    return {from.lat, from.lon, to.lat, to.lon};
}

const GeographicLib::Geodesic& ClarkeGeodesic() {
    static const GeographicLib::Geodesic geodesic(kClarkeSemiMajor,
                                                  1.0 - kClarkeSemiMinor / kClarkeSemiMajor);
    return geodesic;
}

std::size_t TakePairCountOption(int& argc, char** argv, std::size_t fallback) {
    constexpr std::string_view kOption = "--pairs=";
    std::size_t count = fallback;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, kOption.size()) == kOption) {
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
