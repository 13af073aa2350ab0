// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_projection.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Math.hpp>

#include <algorithm>
#include <cmath>

#include "geodesy/clarke1866.h"

namespace tolvane {

namespace {

// Converts between positions and map points by solving geodesics from the centre. Forward goes
// through polar form to x and y, and Reverse goes back the same way. Longitudes change sign on
// their way into GeographicLib and out of it.
constexpr double kMetresPerKm = 1000.0;

double NormaliseBearing(double degrees) {
    double bearing = std::fmod(degrees, 360.0);
    // fmod keeps the sign, so -90 becomes 270.
    if (bearing < 0.0) {
        bearing += 360.0;
    }
    // A tiny negative angle plus 360 can round to 360 itself, which must read as 0.
    return bearing >= 360.0 ? 0.0 : bearing;
}

}  // namespace

MapProjection::MapProjection(LatLon centre)
    : m_centre{std::clamp(centre.lat, -90.0, 90.0), centre.lon} {
    double metres = 0.0;
    // The antipode: latitude negated, longitude half a turn away, in east-positive degrees.
    Clarke1866Geodesic().Inverse(m_centre.lat, -m_centre.lon, -m_centre.lat, 180.0 - m_centre.lon,
                                 metres);
    m_rimKm = metres / kMetresPerKm;
}

MapPolar MapProjection::ForwardPolar(LatLon position) const {
    double metres = 0.0;
    double azimuth = 0.0;
    double azimuthThere = 0.0;
    Clarke1866Geodesic().Inverse(m_centre.lat, -m_centre.lon, position.lat, -position.lon, metres,
                                 azimuth, azimuthThere);
    return {metres / kMetresPerKm, NormaliseBearing(azimuth)};
}

MapPoint MapProjection::Forward(LatLon position) const {
    return FromPolar(ForwardPolar(position));
}

std::optional<LatLon> MapProjection::Reverse(MapPoint point) const {
    const MapPolar polar = ToPolar(point);
    // Written as a negated <= so that NaN is refused too.
    if (!(polar.km <= m_rimKm)) {
        return std::nullopt;
    }
    double lat = 0.0;
    double lonEast = 0.0;
    Clarke1866Geodesic().Direct(m_centre.lat, -m_centre.lon, polar.bearing, polar.km * kMetresPerKm,
                                lat, lonEast);
    return LatLon{lat, -lonEast};
}

MapPoint MapProjection::FromPolar(MapPolar polar) {
    double east = 0.0;
    double north = 0.0;
    // Sine gives east and cosine north, because bearings run clockwise from north; at 90 degrees
    // north is exactly 0.
    GeographicLib::Math::sincosd(polar.bearing, east, north);
    return {polar.km * east, polar.km * north};
}

MapPolar MapProjection::ToPolar(MapPoint point) {
    const double km = std::hypot(point.x, point.y);
    // x goes first for the same reason: x = 1, y = 0 gives 90.
    return {km, km > 0.0 ? NormaliseBearing(GeographicLib::Math::atan2d(point.x, point.y)) : 0.0};
}

}  // namespace tolvane
