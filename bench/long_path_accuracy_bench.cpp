// SPDX-License-Identifier: GPL-3.0-or-later
// How far the spherical long-path rule is from the exact long path, printed
// as a Markdown table. The rule every calculator we know uses: the bearing
// is the short path's plus 180 degrees, the length one fixed circumference
// (2 pi 6371 km) less the short path's. It is shown twice: applied to the
// exact short path (the rule's own error), and as a spherical calculator
// applies it, to its own great circle of radius 6371 km.
// Also prints how long a path once round the earth is (short plus long: the
// circumference the rule takes as fixed), and how many random pairs have no
// long path, by reason. Exits with 1 when a long path was not found where
// one should be.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "geodesy/clarke1866.h"
#include "geodesy/long_path.h"
#include "path_samples.h"

using namespace tolvane;

namespace {

constexpr std::size_t kDefaultPairs = 1'000'000;
constexpr std::uint64_t kSeed = 1866;
constexpr double kSphereRadiusKm = 6371.0;
constexpr double kCircumferenceKm = 2.0 * std::numbers::pi * kSphereRadiusKm;
constexpr double kDeg = std::numbers::pi / 180.0;

struct Band {
    double toKm;
    const char* label;
};

// By the length of the short path.
constexpr std::array<Band, 6> kBands = {{
    {1000.0, "< 1000 km"},
    {5000.0, "1000 - 5000 km"},
    {10000.0, "5000 - 10000 km"},
    {15000.0, "10000 - 15000 km"},
    {19000.0, "15000 - 19000 km"},
    {20010.0, "> 19000 km"},
}};

std::size_t BandOf(double km) {
    std::size_t b = 0;
    while (b + 1 < kBands.size() && km >= kBands[b].toKm) {
        ++b;
    }
    return b;
}

struct Errors {
    std::size_t band;
    double ruleKm;  // the rule on the exact short path
    double ruleDegrees;
    double sphereKm;  // a spherical calculator
    double sphereDegrees;
};

double AngleApart(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

// The great circle on a sphere of radius 6371 km: length and initial bearing,
// longitudes west positive.
void GreatCircle(LatLon from, LatLon to, double& km, double& bearing) {
    const double phi0 = from.lat * kDeg;
    const double phi1 = to.lat * kDeg;
    const double dLambda = (from.lon - to.lon) * kDeg;  // eastward
    const double sinHalfDPhi = std::sin((phi1 - phi0) / 2.0);
    const double sinHalfDLambda = std::sin(dLambda / 2.0);
    const double h = sinHalfDPhi * sinHalfDPhi +
                     std::cos(phi0) * std::cos(phi1) * sinHalfDLambda * sinHalfDLambda;
    km = 2.0 * kSphereRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
    bearing = std::atan2(std::sin(dLambda) * std::cos(phi1),
                         std::cos(phi0) * std::sin(phi1) -
                             std::sin(phi0) * std::cos(phi1) * std::cos(dLambda)) /
              kDeg;
}

std::sort(values.begin(), values.end());
const auto at = [&](double q) { return values[std::size_t(q * double(values.size() - 1))]; };
return {at(0.5), at(0.99), values.back()};
}

std::string Figure(double v) {
    char text[32];
    if (v < 0.01) {
        std::snprintf(text, sizeof text, "%.1e", v);
    } else if (v < 100.0) {
        std::snprintf(text, sizeof text, "%.*f", v < 10.0 ? 2 : 1, v);
    } else {
        std::snprintf(text, sizeof text, "%.0f", v);
    }
    return text;
}

std::string Cell(const std::vector<Errors>& errors, int band, double Errors::*field,
                 const char* unit) {
    std::vector<double> values;
    for (const Errors& e : errors) {
        if (band < 0 || e.band == std::size_t(band)) {
            values.push_back(e.*field);
        }
    }
    const Spread s = SpreadOf(std::move(values));
    return Figure(s.median) + " / " + Figure(s.p99) + " / " + Figure(s.max) + " " + unit;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t pairs = TakePairCountOption(argc, argv, kDefaultPairs);
    std::mt19937_64 engine(kSeed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_real_distribution<double> longitude(-180.0, 180.0);

    std::vector<Errors> errors;
    errors.reserve(pairs);
    std::map<NoLongPath, std::size_t> none;
    double shortestRound = 1e9;
    double longestRound = 0.0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const LatLon from{std::asin(unit(engine)) / kDeg, longitude(engine)};
        const LatLon to{std::asin(unit(engine)) / kDeg, longitude(engine)};
        const LongPath longPath = SolveLongPath(from, to);
        if (!longPath.path) {
            ++none[longPath.why];
            continue;
        }
        double metres = 0.0;
        double azimuth = 0.0;
        double unused = 0.0;
        Clarke1866Geodesic().Inverse(from.lat, -from.lon, to.lat, -to.lon, metres, azimuth, unused);
        const double exactKm = metres / 1000.0;
        double sphereKm = 0.0;
        double sphereBearing = 0.0;
        GreatCircle(from, to, sphereKm, sphereBearing);

        const PathResult& exact = *longPath.path;
        shortestRound = std::min(shortestRound, exactKm + exact.km);
        longestRound = std::max(longestRound, exactKm + exact.km);
        errors.push_back({BandOf(exactKm), std::fabs(kCircumferenceKm - exactKm - exact.km),
                          AngleApart(azimuth + 180.0, exact.bearing),
                          std::fabs(kCircumferenceKm - sphereKm - exact.km),
                          AngleApart(sphereBearing + 180.0, exact.bearing)});
    }

    std::printf("## The spherical long-path rule against the exact long path\n\n");
    std::printf(
        "%zu random pairs of positions on the Clarke 1866 spheroid. Rule: the short path's "
        "bearing plus 180 deg, and %.2f km (2 pi 6371 km) less its length, applied to the exact "
        "short path; sphere: the same rule on a great circle of R = 6371 km. Median / 99 %% / "
        "max.\n\n",
        pairs, kCircumferenceKm);
    std::printf(
        "| Short path | Pairs | Rule, distance | Rule, bearing | Sphere, distance | Sphere, "
        "bearing |\n");
    std::printf("|---|--:|--:|--:|--:|--:|\n");
    for (int band = 0; band <= int(kBands.size()); ++band) {
        const int b = band == int(kBands.size()) ? -1 : band;
        const std::size_t count =
            std::size_t(std::count_if(errors.begin(), errors.end(), [b](const Errors& e) {
                return b < 0 || e.band == std::size_t(b);
            }));
        std::printf("| %s | %zu | %s | %s | %s | %s |\n",
                    b < 0 ? "**all**" : kBands[std::size_t(b)].label, count,
                    Cell(errors, b, &Errors::ruleKm, "km").c_str(),
                    Cell(errors, b, &Errors::ruleDegrees, "deg").c_str(),
                    Cell(errors, b, &Errors::sphereKm, "km").c_str(),
                    Cell(errors, b, &Errors::sphereDegrees, "deg").c_str());
    }
    std::printf("\n- Once round the earth (short path + long path): %.1f to %.1f km.\n",
                shortestRound, longestRound);
    std::printf("- Pairs without a long path:%s\n", none.empty() ? " none." : "");
    for (const auto& [why, count] : none) {
        std::printf("  - %zu: %s\n", count, std::string(DescribeNoLongPath(why)).c_str());
    }
    return none.count(NoLongPath::kNotFound) > 0 ? 1 : 0;
}
