// SPDX-License-Identifier: GPL-3.0-or-later
#include "geodesy/long_path.h"

#include <GeographicLib/GeodesicLine.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "geodesy/clarke1866.h"

namespace tolvane {

namespace {

using GeographicLib::GeodesicLine;

constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2.0 * kPi;
constexpr double kRadPerDegree = kPi / 180.0;

// The spheroid's constants as the geodesic's series use them: the flattening,
// the squares of the first and second eccentricities, and the semi-axes.
constexpr double kF = kClarke1866Flattening;
constexpr double kE2 = kF * (2.0 - kF);
constexpr double kEp2 = kE2 / (1.0 - kE2);
constexpr double kA = kClarke1866SemiMajorMetres;
constexpr double kB = kClarke1866SemiMinorMetres;

// Newton stops when the geodesic passes this close to the far end: half of
// what is promised. It converges quadratically, so most paths end far
// closer; one more step for the rest would cost as much as the path.
constexpr double kConvergedMetres = kLongPathToleranceMetres / 2.0;

// ... and when its next step would turn the bearing by less than this.
constexpr double kConvergedDegrees = 1e-7;

// Newton's steps in the azimuth beyond this are not trusted: the start was
// too far from the solution for the linear model of the miss.
constexpr double kLargestAzimuthStepDegrees = 10.0;

// How many positions each stage may compute before the next stage takes over.
constexpr int kNewtonEvaluations = 10;
constexpr int kPolishEvaluations = 8;
constexpr int kRefinementSteps = 60;

// Outside twice the size of either zone (in the astroid's own measure, see
// AstroidMeasure), Newton's method started from the reversed short path
// converges; within it, the start comes from the model below.
constexpr double kNewtonZoneMeasure = 2.0;

// The model's azimuths are first tried this many times round the compass;
// each sign change of its miss is then narrowed by halving this many times,
// which leaves it at a few nanoradians: a true root then shows a small
// difference across it, a wrap of the angle from +pi to -pi one of 2 pi.
constexpr int kModelSamples = 72;
constexpr int kModelHalvings = 25;

// The long path once round the earth: its arc on the auxiliary sphere lies
// between a half and a whole turn.
constexpr double kLeastArcDegrees = 180.0;
constexpr double kMostArcDegrees = 360.0;

const unsigned kLineCaps = GeodesicLine::LATITUDE | GeodesicLine::LONGITUDE |
                           GeodesicLine::AZIMUTH | GeodesicLine::REDUCEDLENGTH |
                           GeodesicLine::GEODESICSCALE | GeodesicLine::DISTANCE |
                           GeodesicLine::DISTANCE_IN;
// The longitude reached is left unrolled (beyond 180 degrees): it only goes
// into sines and cosines, and reducing it costs as much as they do.
const unsigned kPositionOutputs = kLineCaps | GeodesicLine::LONG_UNROLL;

// A point in earth-centred coordinates, metres; longitude EAST positive.
struct Cartesian {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

Cartesian ToCartesian(double sinLat, double cosLat, double sinLon, double cosLon) {
    const double nu = kA / std::sqrt(1.0 - kE2 * sinLat * sinLat);
    return {nu * cosLat * cosLon, nu * cosLat * sinLon, nu * (1.0 - kE2) * sinLat};
}

// Where (x, y) lies against the astroid of semi-axis c: below 1 inside it,
// above 1 outside. The geodesics from one point that come back near it (or
// reach near its antipode) after a whole (or half) turn have such an astroid
// as their envelope; inside it several of them pass through each point.
// y is given as its sine, which is as good where it matters: the zones span
// well under a degree.
double AstroidMeasure(double x, double sinY, double c) {
    if (!(c > 0.0)) {
        return std::numeric_limits<double>::infinity();  // at the poles: closed meridians
    }
    // |x|^(2/3) + |y|^(2/3) >= r^(2/3): far out, the bound is all Newton's
    // method needs to know.
    if (x * x + sinY * sinY >= 8.0 * c * c) {
        return kNewtonZoneMeasure;
    }
    const double y = std::asin(std::clamp(sinY, -1.0, 1.0));
    return std::cbrt((x / c) * (x / c)) + std::cbrt((y / c) * (y / c));
}

// GeographicLib's A1(eps), the ratio of a geodesic's length to b times its
// arc on the auxiliary sphere, to the order GeographicLib itself keeps.
double DistanceScale(double eps) {
    const double eps2 = eps * eps;
    return (1.0 + eps2 * (eps2 * (eps2 + 4.0) + 64.0) / 256.0) / (1.0 - eps);
}

// GeographicLib's A3(eps), the rate at which a geodesic's longitude falls
// behind that on the auxiliary sphere, in units of f sin(alpha0), to second
// order: enough for a start.
double LongitudeScale(double eps) {
    constexpr double n = kF / (2.0 - kF);
    return 1.0 - (0.5 - 0.5 * n) * eps - (0.25 + n / 8.0 - 3.0 * n * n / 8.0) * eps * eps;
}

// The series parameter eps of a geodesic whose azimuth at the equator has the
// sine `sinAlpha0`.
double SeriesEpsilon(double sinAlpha0) {
    const double k2 = kEp2 * (1.0 - sinAlpha0 * sinAlpha0);
    const double root = std::sqrt(1.0 + k2) + 1.0;
    return k2 / (root * root);
}

// Solves for the long path between two ends given east positive.
class LongPathSolver {
public:
    LongPathSolver(double lat1, double lon1, double lat2, double lon2);

    // `shortPath`: the short path between the same ends, when there is one.
    LongPath Solve(const std::optional<PathResult>& shortPath) const;

private:
    // One position along a trial geodesic from the near end, and its miss.
    struct Trial {
        double azimuth = 0.0;  // at the near end, degrees
        double lat = 0.0;      // degrees
        double lon = 0.0;      // degrees, east positive, not reduced
        double forward = 0.0;  // azimuth of travel there, degrees
        double reduced = 0.0;  // reduced length m12, metres
        double scale = 0.0;    // geodesic scale M21: turn at point 2 per turn at the start
        double metres = 0.0;   // distance along the geodesic
        double arc = 0.0;      // arc on the auxiliary sphere, degrees
        double east = 0.0;     // far end - this point, along the local east, metres
        double north = 0.0;    // ... along the local north
        double miss = 0.0;     // straight-line distance to the far end, metres
    };

    Trial Evaluate(const GeodesicLine& line, bool arcMode, double distanceOrArc) const;
    Trial Evaluate(double azimuth, bool arcMode, double distanceOrArc) const;
    Trial FirstTrial(const PathResult& shortPath) const;
    bool Newton(Trial& trial, int evaluations) const;
    bool Passes(const Trial& trial) const;
    LongPath Found(const Trial& trial) const;

    // The model: the geodesic as the great circle on the auxiliary sphere,
    // with its longitude falling behind by f sin(alpha0) times its arc.
    double ModelMiss(double azimuth, double shiftArc, double& arc) const;
    double LongWayMiss(double omega, double azimuth, double& arc) const;
    double ExactMiss(double azimuth, double& arc) const;
    LongPath SolveFromModel(NoLongPath zone) const;

    double m_lat1;
    double m_lon1;
    double m_lat2;
    double m_lon2;
    double m_sinPhi2;
    double m_cosPhi2;
    Cartesian m_far;
    // The auxiliary sphere: reduced latitudes of both ends, the sine of their
    // difference (taken apart so that close ends keep their precision) and
    // the longitude from the near end to the far end, radians.
    double m_sinBeta1;
    double m_cosBeta1;
    double m_sinBeta2;
    double m_cosBeta2;
    double m_sinBetaDifference;
    double m_lonDifference;
    double m_nearMeasure;      // in the astroid about the near end
    double m_oppositeMeasure;  // in the astroid about the point opposite
};

LongPathSolver::LongPathSolver(double lat1, double lon1, double lat2, double lon2)
    : m_lat1(lat1), m_lon1(lon1), m_lat2(lat2), m_lon2(lon2) {
    const double phi1 = lat1 * kRadPerDegree;
    const double phi2 = lat2 * kRadPerDegree;
    const double lambda2 = lon2 * kRadPerDegree;
    const double sinPhi1 = std::sin(phi1);
    const double cosPhi1 = std::cos(phi1);
    m_sinPhi2 = std::sin(phi2);
    m_cosPhi2 = std::cos(phi2);
    m_far = ToCartesian(m_sinPhi2, m_cosPhi2, std::sin(lambda2), std::cos(lambda2));

    // The auxiliary sphere: tan(beta) = (1 - f) tan(phi).
    const double norm1 = std::hypot(cosPhi1, (1.0 - kF) * sinPhi1);
    const double norm2 = std::hypot(m_cosPhi2, (1.0 - kF) * m_sinPhi2);
    m_sinBeta1 = (1.0 - kF) * sinPhi1 / norm1;
    m_cosBeta1 = cosPhi1 / norm1;
    m_sinBeta2 = (1.0 - kF) * m_sinPhi2 / norm2;
    m_cosBeta2 = m_cosPhi2 / norm2;
    m_sinBetaDifference = m_sinBeta2 * m_cosBeta1 - m_cosBeta2 * m_sinBeta1;
    const double sinBetaSum = m_sinBeta2 * m_cosBeta1 + m_cosBeta2 * m_sinBeta1;
    m_lonDifference = std::remainder(lon2 - lon1, 360.0) * kRadPerDegree;
    const double lonFromOpposite =
        m_lonDifference > 0.0 ? m_lonDifference - kPi : m_lonDifference + kPi;

    // A geodesic leaving at azimuth alpha comes back to the near end's reduced
    // latitude after a whole turn 2 pi f cos(beta1) sin(alpha) of longitude
    // short, that is 2 pi f cos^2(beta1) sin(alpha) of arc along the parallel;
    // after half a turn it reaches the antipode's latitude half that short.
    // Their envelopes are astroids of those semi-axes (to first order in f).
    const double wholeTurnShortfall = kTurn * kF * m_cosBeta1 * m_cosBeta1;
    m_nearMeasure =
        AstroidMeasure(m_lonDifference * m_cosBeta1, m_sinBetaDifference, wholeTurnShortfall);
    m_oppositeMeasure =
        AstroidMeasure(lonFromOpposite * m_cosBeta1, sinBetaSum, wholeTurnShortfall / 2.0);
}

LongPathSolver::Trial LongPathSolver::Evaluate(const GeodesicLine& line, bool arcMode,
                                               double distanceOrArc) const {
    Trial trial;
    trial.azimuth = line.Azimuth();
    double unused = 0.0;
    trial.arc =
        line.GenPosition(arcMode, distanceOrArc, kPositionOutputs, trial.lat, trial.lon,
                         trial.forward, trial.metres, trial.reduced, unused, trial.scale, unused);
    // The miss as a chord, resolved along the local east and north of the
    // point reached: exact as it shrinks, and sound at the poles.
    const double phi = trial.lat * kRadPerDegree;
    const double lambda = trial.lon * kRadPerDegree;
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double sinLambda = std::sin(lambda);
    const double cosLambda = std::cos(lambda);
    const Cartesian here = ToCartesian(sinPhi, cosPhi, sinLambda, cosLambda);
    const double dx = m_far.x - here.x;
    const double dy = m_far.y - here.y;
    const double dz = m_far.z - here.z;
    trial.east = -sinLambda * dx + cosLambda * dy;
    trial.north = -sinPhi * cosLambda * dx - sinPhi * sinLambda * dy + cosPhi * dz;
    trial.miss = std::sqrt(dx * dx + dy * dy + dz * dz);
    return trial;
}

LongPathSolver::Trial LongPathSolver::Evaluate(double azimuth, bool arcMode,
                                               double distanceOrArc) const {
    const GeodesicLine line(Clarke1866Geodesic(), m_lat1, m_lon1, azimuth, kLineCaps);
    return Evaluate(line, arcMode, distanceOrArc);
}

// Newton's method on the miss: a change ds of the distance moves the point
// reached ds along its direction of travel; a change dalpha (radians) of the
// azimuth at the start moves it m12 dalpha to the right of it.
bool LongPathSolver::Newton(Trial& trial, int evaluations) const {
    for (int i = 0;; ++i) {
        const double sinForward = std::sin(trial.forward * kRadPerDegree);
        const double cosForward = std::cos(trial.forward * kRadPerDegree);
        const double along = trial.east * sinForward + trial.north * cosForward;
        const double across = trial.east * cosForward - trial.north * sinForward;
        const double azimuthStep = across / trial.reduced / kRadPerDegree;
        // Done when the far end is as good as reached, and neither bearing
        // would move (where the ends are close to a zone, a fraction of a
        // millimetre there is a visible part of a degree at either end).
        const double turn = std::fabs(azimuthStep) * std::max(1.0, std::fabs(trial.scale));
        if (trial.miss < kConvergedMetres && turn < kConvergedDegrees) {
            break;
        }
        if (i == evaluations || !(std::fabs(azimuthStep) <= kLargestAzimuthStepDegrees)) {
            return false;
        }
        trial = Evaluate(trial.azimuth + azimuthStep, false, trial.metres + along);
    }
    return Passes(trial);
}

bool LongPathSolver::Passes(const Trial& trial) const {
    return trial.miss <= kLongPathToleranceMetres && trial.arc > kLeastArcDegrees &&
           trial.arc <= kMostArcDegrees;
}

LongPath LongPathSolver::Found(const Trial& trial) const {
    PathResult path;
    path.km = trial.metres / 1000.0;
    path.miles = path.km / kKmPerStatuteMile;
    path.bearing = BearingFromAzimuth(trial.azimuth);
    // At a pole, azimuths count from the meridian of the pole's longitude;
    // the far end's is the one given, not the one the geodesic arrives by.
    double forward = trial.forward;
    if (std::fabs(m_lat2) == 90.0) {
        const double turn = std::remainder(m_lon2 - trial.lon, 360.0);
        forward += m_lat2 > 0.0 ? turn : -turn;
    }
    // The way back along the long path is opposite the direction of travel.
    path.reverse = BearingFromAzimuth(forward + 180.0);
    return {path, NoLongPath::kNotFound};
}

// The great circle on the auxiliary sphere from the near end to the point
// (beta2, omega), taken the long way: how far `azimuth` is from its azimuth
// (radians, -pi to pi), and its arc.
double LongPathSolver::LongWayMiss(double omega, double azimuth, double& arc) const {
    const double sinOmega = std::sin(omega);
    const double sinHalfOmega = std::sin(0.5 * omega);
    const double y = m_cosBeta2 * sinOmega;
    // cos b1 sin b2 - sin b1 cos b2 cos w, written so that close ends keep
    // their precision.
    const double x =
        m_sinBetaDifference + 2.0 * m_sinBeta1 * m_cosBeta2 * sinHalfOmega * sinHalfOmega;
    const double cosArc = m_sinBeta1 * m_sinBeta2 + m_cosBeta1 * m_cosBeta2 * std::cos(omega);
    arc = kTurn - std::atan2(std::hypot(x, y), cosArc);
    return std::remainder(std::atan2(y, x) + kPi - azimuth, kTurn);
}

// The model's miss for a geodesic leaving at `azimuth` (radians): to reach
// the far end's longitude it must reach an auxiliary longitude further on by
// f sin(alpha0) A3 sigma (A3 to first order in eps), sigma taken as
// `shiftArc` so that the miss is a function of the azimuth alone.
double LongPathSolver::ModelMiss(double azimuth, double shiftArc, double& arc) const {
    const double sinAlpha0 = m_cosBeta1 * std::sin(azimuth);
    const double eps = SeriesEpsilon(sinAlpha0);
    const double shift = kF * sinAlpha0 * (1.0 - 0.5 * eps) * shiftArc;
    return LongWayMiss(m_lonDifference + shift, azimuth, arc);
}

// The same miss with the longitude the geodesic really falls behind, from
// GeographicLib, at the arc it needs (found by a few substitutions, each
// changing the shift by about f times the change of the arc).
double LongPathSolver::ExactMiss(double azimuth, double& arc) const {
    const GeodesicLine line(Clarke1866Geodesic(), m_lat1, m_lon1, azimuth / kRadPerDegree,
                            kLineCaps);
    const double sinAzimuth = std::sin(azimuth);
    const double cosAzimuth = std::cos(azimuth);
    double miss = 0.0;
    for (int i = 0; i < 3; ++i) {
        double lat = 0.0;
        double lon = 0.0;
        double unused = 0.0;
        line.GenPosition(true, arc / kRadPerDegree, GeodesicLine::LONGITUDE, lat, lon, unused,
                         unused, unused, unused, unused, unused);
        const double sinArc = std::sin(arc);
        const double cosArc = std::cos(arc);
        const double sinBeta = m_sinBeta1 * cosArc + m_cosBeta1 * sinArc * cosAzimuth;
        const double omega =
            std::atan2(sinAzimuth * sinArc * m_cosBeta1, cosArc - m_sinBeta1 * sinBeta);
        const double shift =
            std::remainder(omega - std::remainder(lon - m_lon1, 360.0) * kRadPerDegree, kTurn);
        miss = LongWayMiss(m_lonDifference + shift, azimuth, arc);
    }
    return miss;
}

// Newton's first step, taken without computing where it starts from. It
// starts on the short path's own geodesic, reversed, one whole turn less the
// short path on: at the far end's latitude, east of it (for a short path
// heading east) by the longitude the geodesic falls behind in a turn, 2 pi f
// sin(alpha0) A3, and heading the short path's reverse bearing. Only its
// reduced length is guessed, as on a sphere: a sin(2 pi - sigma12).
LongPathSolver::Trial LongPathSolver::FirstTrial(const PathResult& shortPath) const {
    const double azimuth = shortPath.bearing + 180.0;
    const double sinAlpha0 = m_cosBeta1 * std::sin(azimuth * kRadPerDegree);
    const double eps = SeriesEpsilon(sinAlpha0);
    const double scale = kB * DistanceScale(eps);
    const double shortMetres = shortPath.km * 1000.0;

    const double behind = -kTurn * kF * sinAlpha0 * LongitudeScale(eps);
    const double nu2 = kA / std::sqrt(1.0 - kE2 * m_sinPhi2 * m_sinPhi2);
    const double east = -behind * nu2 * m_cosPhi2;
    const double forward = shortPath.reverse * kRadPerDegree;
    const double reduced = -scale * std::sin(shortMetres / scale);
    return Evaluate(azimuth + east * std::cos(forward) / reduced / kRadPerDegree, false,
                    kTurn * scale - shortMetres + east * std::sin(forward));
}

// Close to either zone: the model's roots tell how many long paths there are
// and where; the one there is is then found exactly, by Newton's method, or
// where that fails by bracketing the exact miss.
LongPath LongPathSolver::SolveFromModel(NoLongPath zone) const {
    double shiftArc = 0.0;
    LongWayMiss(m_lonDifference, 0.0, shiftArc);

    double misses[kModelSamples + 1];
    double arc = 0.0;
    for (int i = 0; i <= kModelSamples; ++i) {
        misses[i] = ModelMiss(kTurn * i / kModelSamples, shiftArc, arc);
    }
    int roots = 0;
    double low = 0.0;
    double high = 0.0;
    for (int i = 0; i < kModelSamples; ++i) {
        if ((misses[i] <= 0.0) == (misses[i + 1] <= 0.0)) {
            continue;
        }
        double a = kTurn * i / kModelSamples;
        double b = kTurn * (i + 1) / kModelSamples;
        double missA = misses[i];
        double missB = misses[i + 1];
        for (int k = 0; k < kModelHalvings; ++k) {
            const double middle = 0.5 * (a + b);
            const double missMiddle = ModelMiss(middle, shiftArc, arc);
            if ((missMiddle <= 0.0) == (missA <= 0.0)) {
                a = middle;
                missA = missMiddle;
            } else {
                b = middle;
                missB = missMiddle;
            }
        }
        if (std::fabs(missA - missB) < 1.0) {
            ++roots;
            low = a;
            high = b;
        }
    }
    if (roots != 1) {
        return {std::nullopt, zone};
    }

    // Newton's method from the model's root.
    double azimuth = 0.5 * (low + high);
    ModelMiss(azimuth, shiftArc, arc);
    Trial trial = Evaluate(azimuth / kRadPerDegree, true, arc / kRadPerDegree);
    if (Newton(trial, kPolishEvaluations)) {
        return Found(trial);
    }

    // Bracketing: widen about the model's root until the exact miss changes
    // sign, then narrow with regula falsi (the Illinois variant).
    double width = 1e-4;
    double arcLow = shiftArc;
    double arcHigh = shiftArc;
    low = azimuth - width;
    high = azimuth + width;
    double missLow = ExactMiss(low, arcLow);
    double missHigh = ExactMiss(high, arcHigh);
    while ((missLow <= 0.0) == (missHigh <= 0.0) && width < 1.0) {
        width *= 4.0;
        arcLow = arcHigh = shiftArc;
        low = azimuth - width;
        high = azimuth + width;
        missLow = ExactMiss(low, arcLow);
        missHigh = ExactMiss(high, arcHigh);
    }
    if ((missLow <= 0.0) == (missHigh <= 0.0)) {
        return {std::nullopt, NoLongPath::kNotFound};
    }
    int lastSide = 0;
    for (int i = 0; i < kRefinementSteps && high - low > 1e-15; ++i) {
        double next = (low * missHigh - high * missLow) / (missHigh - missLow);
        if (!(next > low && next < high)) {
            next = 0.5 * (low + high);
        }
        arc = 0.5 * (arcLow + arcHigh);
        const double missNext = ExactMiss(next, arc);
        azimuth = next;
        if (missNext == 0.0) {
            break;
        }
        if ((missNext <= 0.0) == (missLow <= 0.0)) {
            low = next;
            missLow = missNext;
            arcLow = arc;
            if (lastSide == -1) {
                missHigh *= 0.5;
            }
            lastSide = -1;
        } else {
            high = next;
            missHigh = missNext;
            arcHigh = arc;
            if (lastSide == 1) {
                missLow *= 0.5;
            }
            lastSide = 1;
        }
    }
    trial = Evaluate(azimuth / kRadPerDegree, true, arc / kRadPerDegree);
    if (Newton(trial, 4)) {
        return Found(trial);
    }
    return {std::nullopt, NoLongPath::kNotFound};
}

LongPath LongPathSolver::Solve(const std::optional<PathResult>& shortPath) const {
    if (m_nearMeasure < 1.0) {
        return {std::nullopt, NoLongPath::kTooClose};
    }
    if (m_oppositeMeasure < 1.0) {
        return {std::nullopt, NoLongPath::kNearlyOpposite};
    }
    const NoLongPath nearestZone =
        m_nearMeasure < m_oppositeMeasure ? NoLongPath::kTooClose : NoLongPath::kNearlyOpposite;
    if (shortPath && m_nearMeasure >= kNewtonZoneMeasure &&
        m_oppositeMeasure >= kNewtonZoneMeasure) {
        Trial trial = FirstTrial(*shortPath);
        if (Newton(trial, kNewtonEvaluations)) {
            return Found(trial);
        }
    }
    return SolveFromModel(nearestZone);
}

bool IsPosition(LatLon end) {
    return std::isfinite(end.lat) && std::isfinite(end.lon) && std::fabs(end.lat) <= 90.0;
}

bool Coincide(LatLon from, LatLon to) {
    if (from.lat != to.lat) {
        return false;
    }
    return std::fabs(from.lat) == 90.0 || std::remainder(from.lon - to.lon, 360.0) == 0.0;
}

std::optional<LongPath> Refusal(LatLon from, LatLon to) {
    if (!IsPosition(from) || !IsPosition(to)) {
        return LongPath{std::nullopt, NoLongPath::kNotPositions};
    }
    if (Coincide(from, to)) {
        return LongPath{std::nullopt, NoLongPath::kCoinciding};
    }
    if (IsExactlyAntipodal(from, to)) {
        return LongPath{std::nullopt, NoLongPath::kOpposite};
    }
    return std::nullopt;
}

}  // namespace

LongPath SolveLongPath(LatLon from, LatLon to, const PathResult& shortPath) {
    if (const std::optional<LongPath> refused = Refusal(from, to)) {
        return *refused;
    }
    // GeographicLib counts longitude positive EAST.
    return LongPathSolver(from.lat, -from.lon, to.lat, -to.lon).Solve(shortPath);
}

LongPath SolveLongPath(LatLon from, LatLon to) {
    if (const std::optional<LongPath> refused = Refusal(from, to)) {
        return *refused;
    }
    return LongPathSolver(from.lat, -from.lon, to.lat, -to.lon).Solve(SolvePath(from, to));
}

std::string_view DescribeNoLongPath(NoLongPath why) {
    switch (why) {
        case NoLongPath::kNotPositions:
            return "an end is not a position";
        case NoLongPath::kCoinciding:
            return "the ends coincide";
        case NoLongPath::kTooClose:
            return "the ends are too close: several paths go once round between them";
        case NoLongPath::kOpposite:
            return "the ends are exactly opposite: every way round is as long";
        case NoLongPath::kNearlyOpposite:
            return "the ends are nearly opposite: several long paths join them";
        case NoLongPath::kNotFound:
            break;
    }
    return "the long path could not be found";
}

}  // namespace tolvane
