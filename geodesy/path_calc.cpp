// SPDX-License-Identifier: GPL-3.0-or-later
#include "geodesy/path_calc.h"

#include "geodesy/clarke1866.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tolvane {

namespace {

// The constants of the published solution, with their exact decimal values.
// Its pi is truncated to 3.1415926535, and the solver converts and reduces
// every angle with that pi: 360 * kRad equals kFullTurn exactly in doubles.
constexpr double kRad = 0.017453292519444445;  // 3.1415926535 / 180
constexpr double kFullTurn = 6.283185307;      // 2 * 3.1415926535

// Clarke 1866 as the published solution writes it: the same axes (see
// geodesy/clarke1866.h), its ratios rounded as printed.
constexpr double kSemiMajor = kClarke1866SemiMajorMetres;
constexpr double kSemiMinor = kClarke1866SemiMinorMetres;
constexpr double kOneMinusF = 0.9966099246960712;          // b / a
constexpr double kHalfF = 0.0016950376519643817;           // f / 2, f = 1 - b / a
constexpr double kQuarterF = 0.0008475188259821909;        // f / 4
constexpr double kFSquaredOver64 = 1.795720400985578e-07;  // f * f / 64

// The near-antipodal zone as a bound on Thomas's l = sin^2(delta / 2), which
// his formulas compute anyway: the second end lies within r of the point
// opposite the first (DegreesFromAntipode < r) exactly when delta > 180
// degrees - r, that is when l > cos^2(r / 2) = (1 + cos r) / 2. One
// comparison decides.
const double kNearAntipodeEll =
    0.5 * (1.0 + std::cos(kNearAntipodeDegrees * std::numbers::pi / 180.0));

// Brings an angle in radians into 0 <= x < full turn by whole turns, as the
// published solution does. The solver's angles lie within two turns of that
// range; anything else (which it never produces) is reduced first, so the
// loop ends for every input. NaN stays NaN.
double NormaliseTurn(double x) {
    if (std::isfinite(x) && std::fabs(x) > 4.0 * kFullTurn) {
        x = std::fmod(x, kFullTurn);
    }
    while (std::isfinite(x) && (x < 0.0 || x >= kFullTurn)) {
        if (x < kFullTurn) {
            x += kFullTurn;
        } else {
            x -= kFullTurn;
        }
    }
    return x;
}

// The reduced latitude of a latitude in degrees, Thomas's first step.
double ReducedLatitude(double lat) {
    return std::atan(std::tan(lat * kRad) * kOneMinusF);
}

// Paths run mostly between the centres of grid squares, whose latitudes are
// 4,320 doubles, 24 to a degree: their reduced latitudes are computed once,
// by ReducedLatitude itself, and looked up after (a tangent and an arc
// tangent for each end, a fifth of Thomas's time). Every other latitude is
// computed as it comes; both ways give the same bits.
constexpr int kCentreRowsPerDegree = 24;
constexpr int kCentreRows = 180 * kCentreRowsPerDegree;

struct CentreLatitudes {
    std::array<double, kCentreRows> lat;
    std::array<double, kCentreRows> reduced;
};

const CentreLatitudes& GridCentreLatitudes() {
    static const CentreLatitudes table = [] {
        CentreLatitudes rows{};
        for (int row = 0; row < kCentreRows; ++row) {
            // The centre as the grid decoder gives it, from any point of the
            // row; a key that is no number matches nothing.
            const double inside = -90.0 + (row + 0.5) / kCentreRowsPerDegree;
            const LatLon none{std::nan(""), std::nan("")};
            rows.lat[row] = DecodeGrid(LatLonToGrid(inside, 0.0)).value_or(none).lat;
            rows.reduced[row] = ReducedLatitude(rows.lat[row]);
        }
        return rows;
    }();
    return table;
}

double ReducedLatitudeOf(double lat) {
    const double row = (lat + 90.0) * kCentreRowsPerDegree;
    if (row >= 0.0 && row < kCentreRows) {
        const CentreLatitudes& table = GridCentreLatitudes();
        const auto index = std::size_t(row);
        if (table.lat[index] == lat) {
            return table.reduced[index];
        }
    }
    return ReducedLatitude(lat);
}

// Thomas's inverse solution, step by step in the published order. The steps
// up to l (the arc between the ends on the auxiliary sphere) come first and
// apart, so that SolvePath can choose its method from l before going on.
struct ThomasArc {
    double L;
    double sM;
    double cM;
    double sD;
    double cD;
    double ell;
};

ThomasArc ArcBetween(LatLon from, LatLon to) {
    ThomasArc arc;
    // Longitude difference eastward from end 0 to end 1. It is not reduced:
    // it enters only through sin(L/2)^2, tan L and tan((L - C)/2).
    arc.L = (-kRad * to.lon) - (-kRad * from.lon);

    // Reduced latitudes.
    const double beta0 = ReducedLatitudeOf(from.lat);
    const double beta1 = ReducedLatitudeOf(to.lat);

    const double M = (beta1 + beta0) * 0.5;
    const double D = 0.5 * (beta1 - beta0);
    arc.sM = std::sin(M);
    arc.cM = std::cos(M);
    arc.sD = std::sin(D);
    arc.cD = std::cos(D);

    const double H = arc.cD * arc.cD - arc.sM * arc.sM;
    const double h = std::sin(arc.L * 0.5);
    arc.ell = (h * h) * H + arc.sD * arc.sD;
    return arc;
}

PathResult ThomasFromArc(const ThomasArc& arc) {
    const double L = arc.L;
    const double sM = arc.sM;
    const double cM = arc.cM;
    const double sD = arc.sD;
    const double cD = arc.cD;
    const double ell = arc.ell;
    const double P = cD * sM;
    const double Q = sD * cM;

    // Arc between the two points on the auxiliary sphere.
    const double cosDelta = 1.0 - (ell + ell);
    const double delta = std::acos(cosDelta);
    const double sinDelta = std::sin(delta);
    const double T = delta / sinDelta;

    const double U = (P * (P * 2.0)) / (1.0 - ell);
    const double V = (Q * (Q * 2.0)) / ell;
    const double X = V + U;
    const double Y = U - V;
    const double E = cosDelta * (-2.0);
    const double DD = (T * 4.0) * T;
    const double A = -(E * DD);

    // Distance, with a first-order term in f/4 and a second-order one in f^2/64.
    const double N = (((T - (A + E) * 0.5) * X + A) * X + (E * Y - 2.0 * DD) * Y) + (DD * X) * Y;
    const double K = (T - (X * T - Y) * kQuarterF) + N * kFSquaredOver64;

    PathResult result;
    result.km = (K * (sinDelta * kSemiMajor)) / 1000.0;

    // Tangent of half the corrected longitude difference, then both bearings.
    const double G = (A - 20.0 * T) * X + T * 32.0;
    const double Z = (G - ((DD + 2.0) * 2.0) * Y) * kFSquaredOver64 + T * kHalfF;
    const double W = (4.0 - X) * E + 2.0 * Y;
    const double C = std::tan(L) * ((Z * W) * 0.25);
    const double t = std::tan((L - C) * 0.5);
    const double u = std::atan2(sD, t * cM);
    const double v = std::atan2(cD, t * sM);

    const double b12 = NormaliseTurn((v + kFullTurn) - u);
    const double b21 = NormaliseTurn((kFullTurn - v) - u);
    result.bearing = b12 / kRad;
    result.reverse = b21 / kRad;
    return result;
}

// The exact geodesic, for the near-antipodal zone, where Thomas's series in
// the flattening no longer converge fast enough.
PathResult ExactGeodesic(LatLon from, LatLon to) {
    const GeographicLib::Geodesic& clarke = Clarke1866Geodesic();
    double metres = 0.0;
    double azimuth0 = 0.0;
    double azimuth1 = 0.0;
    // GeographicLib counts longitude positive EAST.
    clarke.Inverse(from.lat, -from.lon, to.lat, -to.lon, metres, azimuth0, azimuth1);
    PathResult result;
    result.km = metres / 1000.0;
    result.bearing = BearingFromAzimuth(azimuth0);
    // azimuth1 is the direction of travel at end 1; the way back is opposite.
    result.reverse = BearingFromAzimuth(azimuth1 + 180.0);
    return result;
}

}  // namespace

bool IsExactlyAntipodal(LatLon from, LatLon to) {
    // The latitudes rule out almost every pair before the costlier fmod.
    if (!(std::fabs(from.lat + to.lat) <= kAntipodalToleranceDegrees)) {
        return false;
    }
    const double lonApart = std::fmod(std::fabs(from.lon - to.lon), 360.0);
    return std::fabs(lonApart - 180.0) <= kAntipodalToleranceDegrees;
}

double detail::DegreesFromAntipode(LatLon from, LatLon to) {
    // l = sin^2(delta / 2) is the haversine of the arc delta between the ends.
    const double ell = std::clamp(ArcBetween(from, to).ell, 0.0, 1.0);
    const double delta = 2.0 * std::asin(std::sqrt(ell));
    return 180.0 - delta * 180.0 / std::numbers::pi;
}

double ClarkeHalfMeridianKm() {
    // Meridian arc from pole to pole by the series in n = (a - b) / (a + b);
    // the terms beyond n^8 are far below a millimetre.
    constexpr double n = (kSemiMajor - kSemiMinor) / (kSemiMajor + kSemiMinor);
    constexpr double n2 = n * n;
    constexpr double series =
        1.0 + n2 / 4.0 + n2 * n2 / 64.0 + n2 * n2 * n2 / 256.0 + 25.0 * n2 * n2 * n2 * n2 / 16384.0;
    return std::numbers::pi * (kSemiMajor + kSemiMinor) / 2.0 * series / 1000.0;
}

double BearingFromAzimuth(double degrees) {
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    if (degrees >= 360.0) {
        degrees -= 360.0;
    }
    return degrees + 0.0;  // -0 becomes 0
}

PathResult detail::SolveThomas(LatLon from, LatLon to) {
    return ThomasFromArc(ArcBetween(from, to));
}

std::optional<PathResult> SolvePath(LatLon from, LatLon to) {
    const ThomasArc arc = ArcBetween(from, to);
    PathResult result;
    if (arc.ell > kNearAntipodeEll) {
        // Exactly antipodal ends have every meridian as a shortest path; the
        // one over the North Pole is reported, as it always has been.
        if (IsExactlyAntipodal(from, to)) {
            result.km = ClarkeHalfMeridianKm();
        } else {
            result = ExactGeodesic(from, to);
        }
    } else {
        // Coinciding ends (l = 0) and coordinates that are not numbers come
        // this way, and come out as NaN.
        result = ThomasFromArc(arc);
    }
    if (!std::isfinite(result.km) || !std::isfinite(result.bearing) ||
        !std::isfinite(result.reverse)) {
        return std::nullopt;
    }
    result.miles = result.km / kKmPerStatuteMile;
    return result;
}

void CPathCalc::DecodeEnd(int end) {
    const LatLon centre = GridToLatLon(m_strGrid[end]);
    m_dLat[end] = centre.lat;
    m_dLon[end] = centre.lon;
}

void CPathCalc::Solve() {
    const PathResult result = ThomasFromArc(ArcBetween(End(0), End(1)));
    m_dKm = result.km;
    m_dBearing = result.bearing;
    m_dReverse = result.reverse;
}

bool CPathCalc::Calculate() {
    // ValidateGrid refuses any text that is not six characters long. The
    // record keeps the grids in normal form, so it validates them in place
    // rather than through DecodeGrid.
    if (!ValidateGrid(m_strGrid[0]) || !ValidateGrid(m_strGrid[1])) {
        return false;
    }
    if (!m_bUseCoords) {
        DecodeEnd(0);
    }
    DecodeEnd(1);
    if (m_strGrid[0] == m_strGrid[1]) {
        return false;
    }
    const std::optional<PathResult> result = SolvePath(End(0), End(1));
    if (!result) {
        return false;
    }
    m_dKm = result->km;
    m_dMiles = result->miles;
    m_dBearing = result->bearing;
    m_dReverse = result->reverse;
    return true;
}

}  // namespace tolvane
