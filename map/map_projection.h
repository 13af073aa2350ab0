// SPDX-License-Identifier: GPL-3.0-or-later
// The map's projection: azimuthal equidistant on the Clarke 1866 spheroid,
// centred on any point, exact (GeographicLib's geodesic). Every straight line
// from the centre is the shortest path in that direction, and a point's
// distance from the centre on the map is its geodesic distance: the bearing
// and distance read off the map are exactly those of the path.
//
// Units and signs: positions in degrees, latitude north positive, longitude
// WEST positive (Tolvane's convention; GeographicLib counts east positive).
// Map coordinates in kilometres from the centre, x to the east, y to the
// north (as on paper: y grows upward). Bearings in degrees clockwise from
// north, 0 <= bearing < 360.
//
// The whole world fits inside the rim: the circle whose radius is the
// distance from the centre to its antipode (half a meridian, on an oblate
// spheroid, wherever the centre is). The antipode itself is the whole rim.
#pragma once

#include <optional>

#include "geodesy/grid_square.h"

namespace tolvane {

struct MapPoint {
    double x = 0.0;  // km east of the centre
    double y = 0.0;  // km north of the centre
};

// A point on the map in polar form: its geodesic distance and bearing from
// the centre.
struct MapPolar {
    double km = 0.0;
    double bearing = 0.0;  // 0 <= bearing < 360; 0 at the centre itself
};

class MapProjection {
public:
    // Latitudes beyond the poles are taken as the pole.
    explicit MapProjection(LatLon centre);

    LatLon Centre() const { return m_centre; }
    // The rim's radius: the distance from the centre to its antipode.
    double RimKm() const { return m_rimKm; }

    MapPoint Forward(LatLon position) const;
    MapPolar ForwardPolar(LatLon position) const;

    // The position shown at `point`; nothing beyond the rim (or for a point
    // that is not a number).
    std::optional<LatLon> Reverse(MapPoint point) const;

    static MapPoint FromPolar(MapPolar polar);
    static MapPolar ToPolar(MapPoint point);

private:
    LatLon m_centre;
    double m_rimKm = 0.0;
};

}  // namespace tolvane
