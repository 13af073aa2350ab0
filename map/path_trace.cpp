// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/path_trace.h"

#include <GeographicLib/GeodesicLine.hpp>

#include <cmath>

#include "geodesy/clarke1866.h"

namespace tolvane {

namespace {

constexpr double kMetresPerKm = 1000.0;
// A geodesic is first cut into steps of this length, so that the places
// where its far part jumps across the map are found between two steps.
constexpr double kGeodesicStepKm = 250.0;

}  // namespace

std::vector<MapPolyline> TraceGeodesic(const MapProjection& projection, LatLon from, double bearing,
                                       double km, const MapTolerance& tolerance) {
    if (!(km > 0.0)) {
        return {};
    }
    const GeographicLib::GeodesicLine line =
        Clarke1866Geodesic().Line(from.lat, -from.lon, bearing);
    const auto at = [&](double t) {
        double lat = 0.0;
        double lonEast = 0.0;
        line.Position(t * km * kMetresPerKm, lat, lonEast);
        return LatLon{lat, -lonEast};
    };
    MapTracer tracer(projection, tolerance, AtAntipode::kBreak);
    tracer.MoveTo(from);
    tracer.CurveTo(at, static_cast<int>(std::ceil(km / kGeodesicStepKm)));
    return tracer.TakePieces();
}

std::vector<MapPolyline> TraceShortPath(const MapProjection& projection, LatLon from, LatLon to,
                                        const MapTolerance& tolerance) {
    // From the centre, the shortest path is, by the projection's own
    // definition, the straight line to its end: one point to project.
    const LatLon centre = projection.Centre();
    if (from.lat == centre.lat && from.lon == centre.lon) {
        const MapPoint end = projection.Forward(to);
        if (end.x == 0.0 && end.y == 0.0) {
            return {};
        }
        return {{MapPoint{0.0, 0.0}, end}};
    }
    double metres = 0.0;
    double bearing = 0.0;
    double bearingThere = 0.0;
    Clarke1866Geodesic().Inverse(from.lat, -from.lon, to.lat, -to.lon, metres, bearing,
                                 bearingThere);
    return TraceGeodesic(projection, from, bearing, metres / kMetresPerKm, tolerance);
}

}  // namespace tolvane
