// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/night_side.h"

#include <cmath>
#include <numbers>

namespace tolvane {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr double kJ2000JulianDay = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;
constexpr double kSecondsPerDay = 86400.0;
// Pieces the edge of the night is first cut into: two degrees of arc each.
constexpr int kTerminatorPieces = 180;

double Sin(double degrees) {
    return std::sin(degrees * kDegree);
}
double Cos(double degrees) {
    return std::cos(degrees * kDegree);
}

struct Vector {
    double x, y, z;
};

Vector Scaled(const Vector& v, double k) {
    return {v.x * k, v.y * k, v.z * k};
}
Vector Sum(const Vector& a, const Vector& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vector Normalised(const Vector& v) {
    return Scaled(v, 1.0 / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
}

// The direction of the spheroid's normal at a position (x toward 0 N 0 E,
// z toward the North Pole).
Vector Normal(LatLon position) {
    const double lonEast = -position.lon;
    return {Cos(position.lat) * Cos(lonEast), Cos(position.lat) * Sin(lonEast), Sin(position.lat)};
}

LatLon PositionOf(const Vector& v) {
    return {std::atan2(v.z, std::hypot(v.x, v.y)) / kDegree, -std::atan2(v.y, v.x) / kDegree};
}

}  // namespace

LatLon SubsolarPoint(std::chrono::system_clock::time_point utc) {
    const double unixSeconds = std::chrono::duration<double>(utc.time_since_epoch()).count();
    const double julianDay = kUnixEpochJulianDay + unixSeconds / kSecondsPerDay;
    const double t = (julianDay - kJ2000JulianDay) / kDaysPerCentury;  // Julian centuries

    // The spreadsheet's columns, in its order.
    const double meanLongitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    const double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double centre = Sin(meanAnomaly) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          Sin(2.0 * meanAnomaly) * (0.019993 - 0.000101 * t) +
                          Sin(3.0 * meanAnomaly) * 0.000289;
    const double trueLongitude = meanLongitude + centre;
    const double node = 125.04 - 1934.136 * t;
    const double apparentLongitude = trueLongitude - 0.00569 - 0.00478 * Sin(node);
    const double meanObliquity =
        23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double obliquity = meanObliquity + 0.00256 * Cos(node);
    const double declination = std::asin(Sin(obliquity) * Sin(apparentLongitude)) / kDegree;
    const double y = std::pow(std::tan(obliquity / 2.0 * kDegree), 2.0);
    const double equationOfTimeMinutes =
        4.0 / kDegree *
        (y * Sin(2.0 * meanLongitude) - 2.0 * eccentricity * Sin(meanAnomaly) +
         4.0 * eccentricity * y * Sin(meanAnomaly) * Cos(2.0 * meanLongitude) -
         0.5 * y * y * Sin(4.0 * meanLongitude) -
         1.25 * eccentricity * eccentricity * Sin(2.0 * meanAnomaly));

    // Noon is where the apparent sun crosses the meridian: 15 degrees west
    // of Greenwich for every hour of UTC past 12, less the equation of time.
    const double utcHours = std::fmod(unixSeconds / 3600.0, 24.0);
    double west = 15.0 * (utcHours - 12.0 + equationOfTimeMinutes / 60.0);
    west = std::remainder(west, 360.0);
    return {declination, west == -180.0 ? 180.0 : west};
}

MapFill NightSide(const MapProjection& projection, LatLon subsolar, const MapTolerance& tolerance) {
    // The edge: the great circle 90 degrees from the subsolar point, drawn
    // from two directions u and v square to the sun and to each other.
    const Vector sun = Normal(subsolar);
    const Vector pole{0.0, 0.0, 1.0};
    const Vector across = std::fabs(sun.z) < 0.9 ? pole : Vector{1.0, 0.0, 0.0};
    const Vector u = Normalised(
        Sum(across, Scaled(sun, -(across.x * sun.x + across.y * sun.y + across.z * sun.z))));
    const Vector v{sun.y * u.z - sun.z * u.y, sun.z * u.x - sun.x * u.z, sun.x * u.y - sun.y * u.x};
    const auto edge = [&](double t) {
        const double angle = 2.0 * std::numbers::pi * t;
        return PositionOf(Sum(Scaled(u, std::cos(angle)), Scaled(v, std::sin(angle))));
    };

    MapTracer tracer(projection, tolerance, AtAntipode::kFollowRim);
    tracer.MoveTo(edge(0.0));
    tracer.CurveTo(edge, kTerminatorPieces);
    // Walking the edge from u toward v, the sun is to the left (u x v is
    // the sun's direction): the night lies to the right, as AddRing wants.
    MapFill night;
    for (MapPolyline& ring : tracer.TakePieces()) {
        AddRing(night, std::move(ring));
    }
    return night;
}

}  // namespace tolvane
