// SPDX-License-Identifier: GPL-3.0-or-later
// Distance and bearings between two positions on the Clarke 1866 spheroid, by
// Thomas's inverse formulas (P.D. Thomas, Spheroidal Geodesics, Reference
// Systems, & Local Geometry, U.S. Naval Oceanographic Office SP-138, 1970),
// and, close to the antipode, where those formulas fail, by GeographicLib's
// exact geodesic on the same spheroid.
//
// Units and signs: latitudes and longitudes in degrees, latitude positive
// north, longitude positive WEST; bearings in degrees clockwise from true
// north, 0 <= bearing < 360; distances in kilometres and statute miles.
//
// The solver's steps are written in the order of the published formulas and
// must be compiled without fast-math and without floating-point contraction,
// so that every machine gets the same doubles.
#pragma once

#include <optional>
#include <string>

#include "geodesy/grid_square.h"

namespace tolvane {

struct PathResult {
    double km = 0.0;
    double miles = 0.0;    // statute miles, km / kKmPerStatuteMile
    double bearing = 0.0;  // at the first end toward the second
    double reverse = 0.0;  // at the second end back toward the first
};

// Radius of the near-antipodal zone, in degrees of arc between the second end
// and the point opposite the first, measured on the sphere of reduced
// latitudes on which Thomas's formulas work. Outside it Thomas's distance is
// within 1 m and his bearings within 0.001 degree of the exact geodesic; this
// is the narrowest radius for which bench/path_accuracy_bench finds that true.
inline constexpr double kNearAntipodeDegrees = 29.4;

// The path from `from` to `to` as Tolvane reports it: Thomas's formulas
// (exactly SolveThomas's doubles) outside the near-antipodal zone,
// GeographicLib's Geodesic::Inverse inside it. Exactly antipodal ends give
// half a meridian over the North Pole, both bearings 0. Nothing when the ends
// coincide or give no numbers (NaN or infinite coordinates).
std::optional<PathResult> SolvePath(LatLon from, LatLon to);

// Longitudes and latitudes closer than this count as equal when deciding
// whether two ends are exactly antipodal.
inline constexpr double kAntipodalToleranceDegrees = 1e-9;

// True when the ends are exactly opposite each other (within the tolerance
// above): every meridian through them is then a shortest path.
bool IsExactlyAntipodal(LatLon from, LatLon to);

// The solver's parts, for the tests and benchmarks that measure them one by
// one; the program calls SolvePath.
namespace detail {

// Degrees of arc, 0 to 180, between `to` and the point opposite `from`, on
// that sphere of reduced latitudes: the measure of the near-antipodal zone.
double DegreesFromAntipode(LatLon from, LatLon to);

// Thomas's formulas alone, for any pair: `miles` is left 0. Checks nothing:
// coinciding and exactly antipodal ends give no numbers (NaN), and close to
// the antipode the figures are wrong.
PathResult SolveThomas(LatLon from, LatLon to);

}  // namespace detail

// A bearing from 0 up to, not including, 360, for an azimuth within a turn
// and a half of 0 (-360 up to 720): GeographicLib's azimuths run from -180 to
// 180 degrees, and a reverse azimuth turned round up to 360.
double BearingFromAzimuth(double degrees);

// Half a meridian of the Clarke 1866 spheroid, pole to pole, in kilometres:
// the length of the shortest path between exactly antipodal points.
double ClarkeHalfMeridianKm();

// A path between two grid squares (or a given position and a grid square) as
// a record, the form the windows fill row by row. SolvePath does the work.
class CPathCalc {
public:
    // Computes the path from end point 0 to end point 1. False, with the four
    // results left as they were, when a grid is not six characters or not a
    // grid square, when both grids are equal, or when SolvePath gives nothing.
    // Whenever both grids are valid they are left in normal form and both ends
    // decoded, also when the result is false.
    bool Calculate();

    // m_dLat[end], m_dLon[end] := centre of m_strGrid[end], which must be in
    // normal form.
    void DecodeEnd(int end);

    // SolveThomas from m_dLat/m_dLon into m_dKm, m_dBearing and m_dReverse,
    // everywhere, the near-antipodal zone included; m_dMiles is not touched.
    void Solve();

    std::string m_strGrid[2];       // end 0 (from) and end 1 (to)
    double m_dLat[2] = {0.0, 0.0};  // degrees, north positive
    double m_dLon[2] = {0.0, 0.0};  // degrees, west positive
    double m_dKm = 0.0;
    double m_dMiles = 0.0;
    double m_dBearing = 0.0;    // at end 0 toward end 1
    double m_dReverse = 0.0;    // at end 1 back toward end 0
    bool m_bUseCoords = false;  // true: end 0's coordinates are given, not decoded

private:
    LatLon End(int end) const { return {m_dLat[end], m_dLon[end]}; }
};

}  // namespace tolvane
