#include "geodesy/path_calc.h"

#include <cmath>
#include <numbers>

#include "geodesy/grid_square.h"

namespace {

// The constants of the published solution, with their exact decimal values.
// Its pi is truncated to 3.1415926535, and the solver converts and reduces
// every angle with that pi: 360 * kRad equals kFullTurn exactly in doubles.
constexpr double kRad = 0.017453292519444445;  // 3.1415926535 / 180
constexpr double kFullTurn = 6.283185307;      // 2 * 3.1415926535

// Clarke 1866: semi-major axis a and semi-minor axis b, metres.
constexpr double kSemiMajor = 6378206.4;
constexpr double kSemiMinor = 6356583.8;
constexpr double kOneMinusF = 0.9966099246960712;          // b / a
constexpr double kHalfF = 0.0016950376519643817;           // f / 2, f = 1 - b / a
constexpr double kQuarterF = 0.0008475188259821909;        // f / 4
constexpr double kFSquaredOver64 = 1.795720400985578e-07;  // f * f / 64

constexpr double kKmPerStatuteMile = 1.609344;

// Longitudes and latitudes closer than this count as equal when deciding
// whether two ends are exactly antipodal.
constexpr double kAntipodalToleranceDegrees = 1e-9;

struct PathResult {
    double km;
    double bearing;
    double reverse;
};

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

// Thomas's inverse solution, step by step in the published order.
PathResult SolveThomas(double lat0, double lon0, double lat1, double lon1) {
    // Longitude difference eastward from end 0 to end 1. It is not reduced:
    // it enters only through sin(L/2)^2, tan L and tan((L - C)/2).
    const double L = (-kRad * lon1) - (-kRad * lon0);

    // Reduced latitudes.
    const double beta0 = std::atan(std::tan(lat0 * kRad) * kOneMinusF);
    const double beta1 = std::atan(std::tan(lat1 * kRad) * kOneMinusF);

    const double M = (beta1 + beta0) * 0.5;
    const double D = 0.5 * (beta1 - beta0);
    const double sM = std::sin(M);
    const double cM = std::cos(M);
    const double sD = std::sin(D);
    const double cD = std::cos(D);
    const double P = cD * sM;
    const double Q = sD * cM;

    const double H = cD * cD - sM * sM;
    const double h = std::sin(L * 0.5);
    const double ell = (h * h) * H + sD * sD;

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

bool IsExactlyAntipodal(double lat0, double lon0, double lat1, double lon1) {
    // The latitudes rule out almost every pair before the costlier fmod.
    if (!(std::fabs(lat0 + lat1) <= kAntipodalToleranceDegrees)) {
        return false;
    }
    const double lonApart = std::fmod(std::fabs(lon0 - lon1), 360.0);
    return std::fabs(lonApart - 180.0) <= kAntipodalToleranceDegrees;
}

}  // namespace

double ClarkeHalfMeridianKm() {
    // Meridian arc from pole to pole by the series in n = (a - b) / (a + b);
    // the terms beyond n^8 are far below a millimetre.
    constexpr double n = (kSemiMajor - kSemiMinor) / (kSemiMajor + kSemiMinor);
    constexpr double n2 = n * n;
    constexpr double series =
        1.0 + n2 / 4.0 + n2 * n2 / 64.0 + n2 * n2 * n2 / 256.0 + 25.0 * n2 * n2 * n2 * n2 / 16384.0;
    return std::numbers::pi * (kSemiMajor + kSemiMinor) / 2.0 * series / 1000.0;
}

void CPathCalc::DecodeEnd(int end) {
    const LatLon centre = GridToLatLon(m_strGrid[end]);
    m_dLat[end] = centre.lat;
    m_dLon[end] = centre.lon;
}

void CPathCalc::Solve() {
    const PathResult result = SolveThomas(m_dLat[0], m_dLon[0], m_dLat[1], m_dLon[1]);
    m_dKm = result.km;
    m_dBearing = result.bearing;
    m_dReverse = result.reverse;
}

bool CPathCalc::Calculate() {
    // ValidateGrid refuses any text that is not six characters long.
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

    // The formulas divide by zero for antipodal and for coinciding ends; for
    // exactly antipodal ends they may even give finite but wrong figures, so
    // that case is recognised from the coordinates. Every meridian is then a
    // shortest path; the one over the North Pole is reported.
    PathResult result;
    if (IsExactlyAntipodal(m_dLat[0], m_dLon[0], m_dLat[1], m_dLon[1])) {
        result = {ClarkeHalfMeridianKm(), 0.0, 0.0};
    } else {
        result = SolveThomas(m_dLat[0], m_dLon[0], m_dLat[1], m_dLon[1]);
        if (!std::isfinite(result.km) || !std::isfinite(result.bearing) ||
            !std::isfinite(result.reverse)) {
            return false;
        }
    }
    m_dKm = result.km;
    m_dBearing = result.bearing;
    m_dReverse = result.reverse;
    m_dMiles = m_dKm / kKmPerStatuteMile;
    return true;
}
