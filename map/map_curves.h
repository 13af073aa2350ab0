// SPDX-License-Identifier: GPL-3.0-or-later
// Lines and rings on the ground traced onto the map: every curve is followed
// closely enough that its polyline on the map strays from the true image by
// no more than a tolerance (kilometres on the map, typically half a pixel).
//
// The map is continuous everywhere but at the antipode, which is the whole
// rim. A line through the antipode leaves the map at one point of the rim
// and comes back at another: an open line breaks there; the edge of a shape
// (AtAntipode::kFollowRim) goes round the rim between the two points, which is
// the antipode seen from every side, so the shape stays closed.
#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "geodesy/grid_square.h"
#include "map/map_projection.h"

namespace tolvane {

using MapPolyline = std::vector<MapPoint>;

// A filled shape on the map, filled by the even-odd rule: a point is inside
// when an odd number of the rings, plus the rim's whole disk when
// `withRimDisk`, enclose it. The rim's disk is set when the shape covers the
// antipode: its rings then bound what lies outside it.
struct MapFill {
    std::vector<MapPolyline> rings;  // each closed: the last point joins the first
    bool withRimDisk = false;
};

// Adds a ring traced with AtAntipode::kFollowRim whose region lies to its
// right as one walks it on the ground (to its left for a hole: a lake in a
// polygon). Drawn clockwise on the map, such a ring encloses its region;
// drawn counter-clockwise, it encloses the rest of the map, and its region
// covers the antipode, so the rim's disk is toggled. The direction is all it
// takes: where the ring meets the rim it does not matter which way round the
// rim the tracer went.
void AddRing(MapFill& fill, MapPolyline ring, bool hole = false);

// True when the fill covers `point` (by the even-odd rule, as drawn).
bool FillContains(const MapFill& fill, MapPoint point, double rimKm);

// Signed area of a closed polyline, square kilometres: positive when it runs
// counter-clockwise on the map (north up), negative clockwise.
double SignedArea(const MapPolyline& ring);

// How closely the map follows the ground, in kilometres on the map: to
// `inViewKm` within `viewKm` of the centre (the part on screen), and to
// `beyondViewKm` farther out, where the shapes need only keep their places
// and directions.
struct MapTolerance {
    double inViewKm = 1.0;
    double beyondViewKm = 1.0;
    double viewKm = std::numeric_limits<double>::infinity();

    static MapTolerance Uniform(double km) { return {km, km}; }
    // For a map drawn at `kmPerPixel` whose visible part reaches `viewKm`
    // from the centre: half a pixel on screen; beyond it, as fine as the
    // whole world drawn 1,000 pixels across needs, so that zooming in never
    // traces the world beyond the screen more coarsely than the whole map.
    static MapTolerance ForView(double kmPerPixel, double viewKm, double rimKm);

    // The tolerance for a piece that comes no nearer the centre than `km`.
    double At(double km) const { return km > viewKm + beyondViewKm ? beyondViewKm : inViewKm; }
};

enum class AtAntipode {
    kBreak,      // open lines: end the piece and start another
    kFollowRim,  // edges of shapes: follow the rim to where the line comes back
};

// A position along a curve on the ground, for a parameter 0 <= t <= 1.
using GroundCurve = std::function<LatLon(double t)>;

class MapTracer {
public:
    MapTracer(const MapProjection& projection, const MapTolerance& tolerance,
              AtAntipode atAntipode);

    // Starts a new piece at `position`.
    void MoveTo(LatLon position);
    // Continues straight in latitude and longitude to `position`, the shorter
    // way round in longitude (the way map data draws its edges).
    void LineTo(LatLon position);
    // Continues along `curve` from curve(0), where the piece now ends, to
    // curve(1), first cut into `pieces` equal steps of t (enough that no step
    // turns back on itself on the map).
    void CurveTo(const GroundCurve& curve, int pieces);

    // The pieces traced so far, leaving the tracer empty. Pieces of a single
    // point are dropped.
    std::vector<MapPolyline> TakePieces();

    const MapProjection& Projection() const { return m_projection; }
    const MapTolerance& Tolerance() const { return m_tolerance; }

private:
    struct Vertex {
        LatLon position;
        MapPoint point;
    };
    template <class Interpolate>
    void Subdivide(const Interpolate& at, double t0, const Vertex& from, double t1,
                   const Vertex& to, int depth);
    void Emit(const MapPoint& point);
    void Jump(const MapPoint& from, const MapPoint& to);

    const MapProjection& m_projection;
    MapTolerance m_tolerance;
    AtAntipode m_atAntipode;
    Vertex m_last;
    std::vector<MapPolyline> m_pieces;
};

}  // namespace tolvane
