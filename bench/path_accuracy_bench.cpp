// SPDX-License-Identifier: GPL-3.0-or-later
// Accuracy of the path solver: distance and forward-bearing errors of what
// Tolvane reports (SolvePath: Thomas's formulas, and GeographicLib close to
// the antipode) and of Thomas's formulas alone, against GeographicLib's exact
// geodesic on the same Clarke 1866 spheroid, beside those of a great circle on
// a sphere of radius 6371 km, printed as Markdown tables.
// Also measures the near-antipodal zone: how far from the antipode Thomas's
// formulas still err by 1 m or 0.001 degree, over the random pairs and along
// rays that leave the antipode in every direction from first ends at every
// latitude. Exits with 1 when Thomas errs that much outside the program's
// zone, when a pair of distinct grids gives no result, or when the half
// meridian reported for exactly antipodal grid centres disagrees with
// GeographicLib.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "geodesy/clarke1866.h"
#include "geodesy/path_calc.h"
#include "path_samples.h"

using namespace tolvane;

namespace {

constexpr std::size_t kDefaultPairs = 1'000'000;
constexpr std::uint64_t kPositionSeed = 1866;
constexpr std::uint64_t kGridSeed = 1970;  // the pairs path_calc_bench times
constexpr std::size_t kMaxAntipodalPairs = 10'000;

constexpr double kSphereRadiusKm = 6371.0;
constexpr double kDeg = std::numbers::pi / 180.0;

// Thomas's formulas are sound where they err by less than both of these.
constexpr double kSoundMetres = 1.0;
constexpr double kSoundDegrees = 0.001;

// The zone's radius is given to this many degrees.
constexpr double kZoneStepDegrees = 0.1;

// Antipodal grid centres: Calculate's half meridian and GeographicLib's s12
// must agree to this many metres.
constexpr double kAntipodalToleranceMetres = 1.0;

struct Band {
    double fromKm;
    double toKm;
    const char* label;
};

// The last bound is beyond the longest shortest path on the spheroid (half
// the meridian, about 20004 km).
constexpr std::array<Band, 7> kBands = {{
    {0.0, 100.0, "< 100 km"},
    {100.0, 1000.0, "100 - 1000 km"},
    {1000.0, 5000.0, "1000 - 5000 km"},
    {5000.0, 10000.0, "5000 - 10000 km"},
    {10000.0, 15000.0, "10000 - 15000 km"},
    {15000.0, 19000.0, "15000 - 19000 km"},
    {19000.0, 20010.0, "> 19000 km"},
}};

std::size_t BandOf(double km) {
    for (std::size_t b = 0; b + 1 < kBands.size(); ++b) {
        if (km < kBands[b].toKm) {
            return b;
        }
    }
    return kBands.size() - 1;
}

// Errors of one pair against the exact geodesic.
struct PairErrors {
    std::size_t band;
    double tolvaneMetres;
    double tolvaneDegrees;
    double thomasMetres;
    double thomasDegrees;
    double thomasReverseDegrees;
    double sphereMetres;
    double sphereDegrees;
    PositionPair where;
    double exactKm;
    double fromAntipode;  // degrees, as the zone is measured
};

struct Exact {
    double km;
    double bearing;  // degrees clockwise from north, at end 0
    double reverse;  // at end 1, back toward end 0
};

Exact ExactPath(const PositionPair& p) {
    double s12 = 0.0;
    double azi1 = 0.0;
    double azi2 = 0.0;
    Clarke1866Geodesic().Inverse(p.lat0, -p.lon0, p.lat1, -p.lon1, s12, azi1, azi2);
    // azi2 is the direction of travel at end 1; the way back is opposite.
    return {s12 / 1000.0, azi1, azi2 + 180.0};
}

double AngleApart(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

struct Spherical {
    double km;
    double bearing;
};

// Haversine distance and initial great-circle bearing, taking the geodetic
// latitudes as if they were on a sphere.
Spherical SphericalPath(const PositionPair& p) {
    const double phi0 = p.lat0 * kDeg;
    const double phi1 = p.lat1 * kDeg;
    const double dLambda = (p.lon0 - p.lon1) * kDeg;  // eastward, end 0 to end 1
    const double sinHalfDPhi = std::sin((phi1 - phi0) / 2.0);
    const double sinHalfDLambda = std::sin(dLambda / 2.0);
    const double h = sinHalfDPhi * sinHalfDPhi +
                     std::cos(phi0) * std::cos(phi1) * sinHalfDLambda * sinHalfDLambda;
    const double km = 2.0 * kSphereRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
    const double bearing = std::atan2(std::sin(dLambda) * std::cos(phi1),
                                      std::cos(phi0) * std::sin(phi1) -
                                          std::sin(phi0) * std::cos(phi1) * std::cos(dLambda)) /
                           kDeg;
    return {km, bearing};
}

// Compares Tolvane's answer and Thomas's alone with the exact geodesic.
PairErrors Compare(const PositionPair& p, const PathResult& tolvane, const PathResult& thomas) {
    const Exact exact = ExactPath(p);
    const Spherical sphere = SphericalPath(p);
    return {BandOf(exact.km),
            std::fabs(tolvane.km - exact.km) * 1000.0,
            AngleApart(tolvane.bearing, exact.bearing),
            std::fabs(thomas.km - exact.km) * 1000.0,
            AngleApart(thomas.bearing, exact.bearing),
            AngleApart(thomas.reverse, exact.reverse),
            std::fabs(sphere.km - exact.km) * 1000.0,
            AngleApart(sphere.bearing, exact.bearing),
            p,
            exact.km,
            detail::DegreesFromAntipode({p.lat0, p.lon0}, {p.lat1, p.lon1})};
}

// SolvePath, or NaN figures when it gives nothing (which the random pairs,
// all distinct, never do).
PathResult TolvanePath(const PositionPair& p) {
    const std::optional<PathResult> path = SolvePath({p.lat0, p.lon0}, {p.lat1, p.lon1});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return path.value_or(PathResult{nan, nan, nan, nan});
}

bool ThomasIsSound(double metres, double bearingDegrees, double reverseDegrees) {
    return metres < kSoundMetres && bearingDegrees < kSoundDegrees &&
           reverseDegrees < kSoundDegrees;
}

double Uniform(std::mt19937_64& engine) {
    return double(engine() >> 11) * 0x1.0p-53;
}

// End 0 uniform on the globe; end 1 at a uniformly random azimuth and at a
// distance uniformly random within one band, the same number of pairs drawn
// for every band, so that short and near-antipodal paths are as well sampled
// as the rest. Each pair then counts in the band of its exact distance.
// The ends go straight to the solver, as with a location's own coordinates.
std::vector<PairErrors> SurveyPositions(std::size_t count) {
    std::mt19937_64 engine(kPositionSeed);
    std::vector<PairErrors> errors;
    errors.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Band& band = kBands[i % kBands.size()];
        const double lat0 = std::asin(2.0 * Uniform(engine) - 1.0) / kDeg;
        const double lonEast0 = 360.0 * Uniform(engine) - 180.0;
        const double azimuth = 360.0 * Uniform(engine) - 180.0;
        const double km = band.fromKm + (band.toKm - band.fromKm) * Uniform(engine);
        double lat1 = 0.0;
        double lonEast1 = 0.0;
        Clarke1866Geodesic().Direct(lat0, lonEast0, azimuth, km * 1000.0, lat1, lonEast1);

        const PositionPair p{lat0, -lonEast0, lat1, -lonEast1};
        errors.push_back(
            Compare(p, TolvanePath(p), detail::SolveThomas({lat0, p.lon0}, {lat1, p.lon1})));
    }
    return errors;
}

// Calculate between the centres of random grid squares, as the main window
// computes its rows. Pairs it refuses are counted, not surveyed.
std::vector<PairErrors> SurveyGrids(std::size_t count, std::size_t& refused) {
    refused = 0;
    std::vector<PairErrors> errors;
    errors.reserve(count);
    CPathCalc path;
    path.m_bUseCoords = false;
    for (const GridPair& pair : RandomGridPairs(count, kGridSeed)) {
        path.m_strGrid[0] = GridText(pair.from);
        path.m_strGrid[1] = GridText(pair.to);
        if (!path.Calculate()) {
            ++refused;
            continue;
        }
        const PositionPair p{path.m_dLat[0], path.m_dLon[0], path.m_dLat[1], path.m_dLon[1]};
        const PathResult tolvane{path.m_dKm, path.m_dMiles, path.m_dBearing, path.m_dReverse};
        errors.push_back(
            Compare(p, tolvane, detail::SolveThomas({p.lat0, p.lon0}, {p.lat1, p.lon1})));
    }
    return errors;
}

std::sort(values.begin(), values.end());
auto rank = [&values](double q) {
    const auto n = double(values.size());
    const auto r = std::size_t(std::ceil(q * n));
    return values[std::min(values.size(), std::max<std::size_t>(r, 1)) - 1];
};
return {rank(0.5), rank(0.99), values.back()};
}

template <typename Field>
Spread SpreadIn(const std::vector<PairErrors>& errors, int band, Field field) {
    std::vector<double> values;
    for (const PairErrors& e : errors) {
        if (band < 0 || e.band == std::size_t(band)) {
            values.push_back(e.*field);
        }
    }
    return SpreadOf(std::move(values));
}

std::size_t CountIn(const std::vector<PairErrors>& errors, int band) {
    return std::size_t(std::count_if(errors.begin(), errors.end(), [band](const PairErrors& e) {
        return band < 0 || e.band == std::size_t(band);
    }));
}

// Three significant digits, without exponents unless the value is tiny.
std::string Figure(double v) {
    char text[32];
    if (v == 0.0) {
        return "0";
    }
    if (v < 0.001) {
        std::snprintf(text, sizeof text, "%.1e", v);
    } else if (v < 1.0) {
        std::snprintf(text, sizeof text, "%.*f", 2 - int(std::floor(std::log10(v))), v);
    } else if (v < 100.0) {
        std::snprintf(text, sizeof text, "%.*f", v < 10.0 ? 2 : 1, v);
    } else {
        std::snprintf(text, sizeof text, "%.0f", v);
    }
    return text;
}

std::string Cells(const Spread& s) {
    return Figure(s.median) + " | " + Figure(s.p99) + " | " + Figure(s.max);
}

std::string BandLabel(int band) {
    return band < 0 ? "**all**" : kBands[std::size_t(band)].label;
}

// One table, Tolvane beside Thomas alone and the sphere, for one kind of
// error.
void PrintComparison(const std::vector<PairErrors>& errors, const char* title,
                     double PairErrors::*tolvane, double PairErrors::*thomas,
                     double PairErrors::*sphere) {
    std::printf("\n%s\n\n", title);
    std::printf(
        "| Exact distance | Pairs | Tolvane median | Tolvane 99 %% | Tolvane max "
        "| Thomas median | Thomas 99 %% | Thomas max "
        "| Sphere median | Sphere 99 %% | Sphere max |\n");
    std::printf("|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    for (int band = 0; band <= int(kBands.size()); ++band) {
        const int b = band == int(kBands.size()) ? -1 : band;
        std::printf("| %s | %zu | %s | %s | %s |\n", BandLabel(b).c_str(), CountIn(errors, b),
                    Cells(SpreadIn(errors, b, tolvane)).c_str(),
                    Cells(SpreadIn(errors, b, thomas)).c_str(),
                    Cells(SpreadIn(errors, b, sphere)).c_str());
    }
}

void PrintGridTable(const std::vector<PairErrors>& errors) {
    std::printf(
        "| Exact distance | Pairs | Distance median (m) | 99 %% | max "
        "| Bearing median (deg) | 99 %% | max | Thomas alone, max (m) | max (deg) |\n");
    std::printf("|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    for (int band = 0; band <= int(kBands.size()); ++band) {
        const int b = band == int(kBands.size()) ? -1 : band;
        std::printf("| %s | %zu | %s | %s | %s | %s |\n", BandLabel(b).c_str(), CountIn(errors, b),
                    Cells(SpreadIn(errors, b, &PairErrors::tolvaneMetres)).c_str(),
                    Cells(SpreadIn(errors, b, &PairErrors::tolvaneDegrees)).c_str(),
                    Figure(SpreadIn(errors, b, &PairErrors::thomasMetres).max).c_str(),
                    Figure(SpreadIn(errors, b, &PairErrors::thomasDegrees).max).c_str());
    }
}

void PrintWorst(const std::vector<PairErrors>& errors, double PairErrors::*field, const char* what,
                const char* unit) {
    const auto worst = std::max_element(
        errors.begin(), errors.end(),
        [field](const PairErrors& a, const PairErrors& b) { return a.*field < b.*field; });
    if (worst == errors.end()) {
        return;
    }
    const PositionPair& p = worst->where;
    std::printf(
        "- Largest %s error, %s %s: from %.6f, %.6f to %.6f, %.6f (lat, lon west "
        "positive), exact distance %.3f km.\n",
        what, Figure((*worst).*field).c_str(), unit, p.lat0, p.lon0, p.lat1, p.lon1,
        worst->exactKm);
}

// Where Thomas's formulas start to fail: how many pairs err by more than
// `threshold`, and the shortest of them.
void PrintOnset(const std::vector<PairErrors>& errors, double PairErrors::*field, double threshold,
                const char* what, const char* unit) {
    std::size_t count = 0;
    double shortestKm = 0.0;
    for (const PairErrors& e : errors) {
        if (e.*field > threshold) {
            shortestKm = count == 0 ? e.exactKm : std::min(shortestKm, e.exactKm);
            ++count;
        }
    }
    if (count == 0) {
        std::printf("- No Thomas %s error above %g %s.\n", what, threshold, unit);
        return;
    }
    std::printf("- Thomas %s error above %g %s: %zu pairs, the shortest %.1f km long.\n", what,
                threshold, unit, count, shortestKm);
}

// Exactly antipodal grid centres: JJ00aa and AI09ax, and random grid squares
// with the square diametrically opposite. Returns false when Calculate refuses
// one or disagrees with GeographicLib by more than the tolerance.
bool CheckAntipodes(std::size_t count) {
    constexpr int kPerAxis = 4320;
    std::vector<GridPair> pairs = {{GridAt(2160, 2160), GridAt(0, 2159)}};  // JJ00aa, AI09ax
    std::mt19937_64 engine(kGridSeed + 1);
    while (pairs.size() < count) {
        const int e = int(engine() % kPerAxis);
        const int n = int(engine() % kPerAxis);
        pairs.push_back({GridAt(e, n), GridAt((e + kPerAxis / 2) % kPerAxis, kPerAxis - 1 - n)});
    }

    std::size_t refused = 0;
    double worstMetres = 0.0;
    double worstBearing = 0.0;
    double exampleKm = 0.0;
    double exampleExactKm = 0.0;
    CPathCalc path;
    path.m_bUseCoords = false;
    for (const GridPair& pair : pairs) {
        path.m_strGrid[0] = GridText(pair.from);
        path.m_strGrid[1] = GridText(pair.to);
        if (!path.Calculate()) {
            ++refused;
            continue;
        }
        const PositionPair p{path.m_dLat[0], path.m_dLon[0], path.m_dLat[1], path.m_dLon[1]};
        const Exact exact = ExactPath(p);
        if (&pair == &pairs.front()) {
            exampleKm = path.m_dKm;
            exampleExactKm = exact.km;
        }
        worstMetres = std::max(worstMetres, std::fabs(path.m_dKm - exact.km) * 1000.0);
        worstBearing = std::max({worstBearing, path.m_dBearing, path.m_dReverse});
    }

    std::printf(
        "\nExactly antipodal grid centres (%zu pairs, JJ00aa - AI09ax and random squares "
        "with their opposite):\n",
        pairs.size());
    std::printf("- JJ00aa to AI09ax: Calculate %.6f km, GeographicLib %.6f km.\n", exampleKm,
                exampleExactKm);
    std::printf(
        "- Largest |Calculate - GeographicLib|: %.6f m; refused: %zu; largest bearing "
        "reported: %.1f deg (all over the North Pole).\n",
        worstMetres, refused, worstBearing);
    return refused == 0 && worstMetres <= kAntipodalToleranceMetres;
}

}  // namespace

// Farthest from the antipode that Thomas's formulas are unsound for one of
// `errors`, in degrees; 0 when they are sound for all.
double FarthestUnsound(const std::vector<PairErrors>& errors) {
    double farthest = 0.0;
    for (const PairErrors& e : errors) {
        if (!ThomasIsSound(e.thomasMetres, e.thomasDegrees, e.thomasReverseDegrees)) {
            farthest = std::max(farthest, e.fromAntipode);
        }
    }
    return farthest;
}

// Thomas's largest errors among the pairs of `errors` outside Tolvane's zone.
struct OutsideZone {
    double metres = 0.0;
    double degrees = 0.0;  // forward or reverse bearing
    std::size_t inside = 0;
};

OutsideZone ThomasOutsideZone(const std::vector<PairErrors>& errors) {
    OutsideZone outside;
    for (const PairErrors& e : errors) {
        if (e.fromAntipode < kNearAntipodeDegrees) {
            ++outside.inside;
            continue;
        }
        outside.metres = std::max(outside.metres, e.thomasMetres);
        outside.degrees = std::max({outside.degrees, e.thomasDegrees, e.thomasReverseDegrees});
    }
    return outside;
}

// End 1 at `degrees` of arc from the point opposite end 0 (end 0 at longitude
// 0), in the direction `azimuth` from that point, on the sphere of reduced
// latitudes.
PositionPair OnRay(double lat0, double azimuth, double degrees) {
    constexpr double kOneMinusF = kClarke1866SemiMinorMetres / kClarke1866SemiMajorMetres;
    const double betaOpposite = -std::atan(kOneMinusF * std::tan(lat0 * kDeg));
    const double r = degrees * kDeg;
    const double a = azimuth * kDeg;
    const double sinBeta1 =
        std::sin(betaOpposite) * std::cos(r) + std::cos(betaOpposite) * std::sin(r) * std::cos(a);
    const double beta1 = std::asin(std::clamp(sinBeta1, -1.0, 1.0));
    const double lonEastOfOpposite = std::atan2(std::sin(a) * std::sin(r) * std::cos(betaOpposite),
                                                std::cos(r) - std::sin(betaOpposite) * sinBeta1) /
                                     kDeg;
    const double lat1 = std::atan(std::tan(beta1) / kOneMinusF) / kDeg;
    return {lat0, 0.0, lat1, -std::remainder(180.0 + lonEastOfOpposite, 360.0)};
}

bool ThomasIsSoundOnRay(double lat0, double azimuth, double degrees) {
    const PositionPair p = OnRay(lat0, azimuth, degrees);
    const PathResult thomas = detail::SolveThomas({p.lat0, p.lon0}, {p.lat1, p.lon1});
    const Exact exact = ExactPath(p);
    return ThomasIsSound(std::fabs(thomas.km - exact.km) * 1000.0,
                         AngleApart(thomas.bearing, exact.bearing),
                         AngleApart(thomas.reverse, exact.reverse));
}

struct RayFinding {
    double degrees = 0.0;  // farthest unsound point from the antipode
    double lat0 = 0.0;
    double azimuth = 0.0;
    std::size_t rays = 0;
};

// Rays leave the point opposite end 0 in `azimuths` directions, for end 0 at
// `latitudes` latitudes from the equator to the pole (the south mirrors the
// north). Each ray is walked inward from 60 degrees in half-degree steps to
// its first unsound point, then bisected to a thousandth of a degree.
RayFinding FarthestUnsoundOnRays(int latitudes, int azimuths) {
    constexpr double kRayStartDegrees = 60.0;
    constexpr double kWalkStepDegrees = 0.5;
    constexpr double kResolutionDegrees = 0.001;
    RayFinding farthest;
    for (int i = 0; i < latitudes; ++i) {
        const double lat0 = 90.0 * i / (latitudes - 1);
        for (int j = 0; j < azimuths; ++j) {
            const double azimuth = 360.0 * j / azimuths;
            ++farthest.rays;
            double sound = kRayStartDegrees;
            double unsound = sound;
            while (unsound > 0.0 && ThomasIsSoundOnRay(lat0, azimuth, unsound)) {
                sound = unsound;
                unsound -= kWalkStepDegrees;
            }
            while (sound - unsound > kResolutionDegrees) {
                const double middle = 0.5 * (sound + unsound);
                (ThomasIsSoundOnRay(lat0, azimuth, middle) ? sound : unsound) = middle;
            }
            if (unsound > farthest.degrees) {
                farthest.degrees = unsound;
                farthest.lat0 = lat0;
                farthest.azimuth = azimuth;
            }
        }
    }
    return farthest;
}

// How far from the antipode Thomas's formulas are unsound, against the
// program's zone. True when they are sound outside the zone everywhere this
// looked.
bool PrintZone(const std::vector<PairErrors>& positions, const std::vector<PairErrors>& grids,
               bool fine) {
    const RayFinding rays = fine ? FarthestUnsoundOnRays(91, 360) : FarthestUnsoundOnRays(10, 36);
    const double fromPositions = FarthestUnsound(positions);
    const double fromGrids = FarthestUnsound(grids);
    const double needed = std::max({fromPositions, fromGrids, rays.degrees});
    const long neededSteps = std::lround(std::ceil(needed / kZoneStepDegrees));
    const long ourSteps = std::lround(kNearAntipodeDegrees / kZoneStepDegrees);
    const OutsideZone outsidePositions = ThomasOutsideZone(positions);
    const OutsideZone outsideGrids = ThomasOutsideZone(grids);
    const bool wideEnough =
        needed <= kNearAntipodeDegrees && outsidePositions.metres < kSoundMetres &&
        outsidePositions.degrees < kSoundDegrees && outsideGrids.metres < kSoundMetres &&
        outsideGrids.degrees < kSoundDegrees;

    std::printf("\n### The near-antipodal zone\n\n");
    std::printf(
        "Degrees of arc between end 1 and the point opposite end 0, on the sphere of "
        "reduced latitudes. Thomas's formulas are unsound where they err by %g m or %g "
        "deg (either bearing) or more.\n\n",
        kSoundMetres, kSoundDegrees);
    std::printf(
        "- Farthest unsound pair from the antipode: %.3f deg among the random pairs, "
        "%.3f deg between grid centres, %.3f deg along %zu rays from the antipode (end 0 "
        "at latitude %.1f, direction %.0f deg).\n",
        fromPositions, fromGrids, rays.degrees, rays.rays, rays.lat0, rays.azimuth);
    std::printf("- Zone needed, to the next %.1f deg: %.1f deg; Tolvane's: %.1f deg (%s).\n",
                kZoneStepDegrees, double(neededSteps) * kZoneStepDegrees, kNearAntipodeDegrees,
                !wideEnough              ? "TOO NARROW"
                : ourSteps > neededSteps ? "wider than this run needs"
                                         : "as needed");
    std::printf(
        "- Outside Tolvane's zone, Thomas's largest errors: %s m and %s deg among the random "
        "pairs, %s m and %s deg between grid centres.\n",
        Figure(outsidePositions.metres).c_str(), Figure(outsidePositions.degrees).c_str(),
        Figure(outsideGrids.metres).c_str(), Figure(outsideGrids.degrees).c_str());
    std::printf(
        "- Inside it, computed by GeographicLib: %.2f %% of the random pairs, %.2f %% of the "
        "pairs of grid centres.\n",
        100.0 * double(outsidePositions.inside) / double(positions.size()),
        100.0 * double(outsideGrids.inside) / double(grids.size()));
    return wideEnough;
}

int main(int argc, char** argv) {
    // Benchmark flags that scripts/bench.sh passes to every program are not
    // ours and are ignored.
    const std::size_t count = TakePairCountOption(argc, argv, kDefaultPairs);

    std::printf("## Accuracy of the path solver\n\n");
    std::printf(
        "Reference: GeographicLib %s, Geodesic::Inverse on Clarke 1866 (a = %.1f m, "
        "b = %.1f m). Tolvane: SolvePath (Thomas's formulas, GeographicLib within "
        "%.1f deg of the antipode). Thomas: his formulas alone. Sphere: great circle, "
        "R = %.0f km.\n",
        GEOGRAPHICLIB_VERSION_STRING, kClarke1866SemiMajorMetres, kClarke1866SemiMinorMetres,
        kNearAntipodeDegrees, kSphereRadiusKm);
    std::printf(
        "%zu pairs: end 0 uniform on the globe, end 1 at a random azimuth and a random "
        "distance, the same number drawn for every band; each pair counts in the band "
        "of its exact distance, so the \"all\" row weighs the bands about equally.\n",
        count);

    const std::vector<PairErrors> positions = SurveyPositions(count);
    PrintComparison(positions, "### Distance error, metres", &PairErrors::tolvaneMetres,
                    &PairErrors::thomasMetres, &PairErrors::sphereMetres);
    PrintComparison(positions, "### Forward bearing error, degrees", &PairErrors::tolvaneDegrees,
                    &PairErrors::thomasDegrees, &PairErrors::sphereDegrees);
    std::printf("\n");
    PrintWorst(positions, &PairErrors::tolvaneMetres, "Tolvane distance", "m");
    PrintWorst(positions, &PairErrors::tolvaneDegrees, "Tolvane bearing", "deg");
    PrintWorst(positions, &PairErrors::thomasMetres, "Thomas distance", "m");
    PrintWorst(positions, &PairErrors::thomasDegrees, "Thomas bearing", "deg");
    PrintOnset(positions, &PairErrors::thomasMetres, 1.0, "distance", "m");
    PrintOnset(positions, &PairErrors::thomasMetres, 1000.0, "distance", "m");
    PrintOnset(positions, &PairErrors::thomasDegrees, 0.01, "bearing", "deg");
    PrintOnset(positions, &PairErrors::thomasDegrees, 1.0, "bearing", "deg");
    const Spread reverse = SpreadIn(positions, -1, &PairErrors::thomasReverseDegrees);
    std::printf("- Thomas reverse bearing error, all pairs: median %s, 99 %% %s, max %s deg.\n",
                Figure(reverse.median).c_str(), Figure(reverse.p99).c_str(),
                Figure(reverse.max).c_str());

    std::size_t refused = 0;
    const std::vector<PairErrors> grids = SurveyGrids(count, refused);
    std::printf("\n### Calculate between grid centres\n\n");
    std::printf(
        "%zu random pairs of distinct grid squares (path_calc_bench's pairs, uniform over "
        "the subsquares, so denser towards the poles); refused: %zu.\n\n",
        count, refused);
    PrintGridTable(grids);

    const bool zoneWideEnough = PrintZone(positions, grids, count >= kDefaultPairs);
    const bool antipodesAgree = CheckAntipodes(std::min(count, kMaxAntipodalPairs));
    return refused == 0 && zoneWideEnough && antipodesAgree ? 0 : 1;
}
