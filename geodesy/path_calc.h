// Distance and bearings between two positions on the Clarke 1866 spheroid, by
// Thomas's inverse formulas (P.D. Thomas, Spheroidal Geodesics, Reference
// Systems, & Local Geometry, U.S. Naval Oceanographic Office SP-138, 1970).
//
// Units and signs: latitudes and longitudes in degrees, latitude positive
// north, longitude positive WEST; bearings in degrees clockwise from true
// north, 0 <= bearing < 360; distances in kilometres and statute miles.
//
// The solver's steps are written in the order of the published formulas and
// must be compiled without fast-math and without floating-point contraction,
// so that every machine gets the same doubles.
#pragma once

#include <string>

class CPathCalc {
public:
    // Computes the path from end point 0 to end point 1. False, with the four
    // results left as they were, when a grid is not six characters or not a
    // grid square, when both grids are equal, or when the ends coincide or
    // hold no numbers. Whenever both grids are valid they are left in normal
    // form and both ends decoded, also when the result is false. Exactly
    // antipodal ends give half a meridian, over the North Pole (bearings 0).
    bool Calculate();

    // m_dLat[end], m_dLon[end] := centre of m_strGrid[end], which must be in
    // normal form.
    void DecodeEnd(int end);

    // The bare Thomas solution from m_dLat/m_dLon into m_dKm, m_dBearing and
    // m_dReverse. Checks nothing: the ends must be distinct and not antipodal.
    void Solve();

    std::string m_strGrid[2];       // end 0 (from) and end 1 (to)
    double m_dLat[2] = {0.0, 0.0};  // degrees, north positive
    double m_dLon[2] = {0.0, 0.0};  // degrees, west positive
    double m_dKm = 0.0;
    double m_dMiles = 0.0;
    double m_dBearing = 0.0;    // at end 0 toward end 1
    double m_dReverse = 0.0;    // at end 1 back toward end 0
    bool m_bUseCoords = false;  // true: end 0's coordinates are given, not decoded
};

// Half a meridian of the Clarke 1866 spheroid, pole to pole, in kilometres:
// the length of the shortest path between exactly antipodal points.
double ClarkeHalfMeridianKm();
