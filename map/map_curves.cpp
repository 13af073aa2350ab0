// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace tolvane {

namespace {

// A step on the map no longer than this many tolerances is drawn straight:
// the image of a ground line curves by less than the tolerance over it unless
// it turns tighter than this many tolerances in radius (as only parallels
// within a degree of a pole do). A longer step is drawn straight only when
// its middle lies within the tolerance of the chord.
constexpr double kStraightStepTolerances = 8.0;
// No step is longer than this many tolerances, however straight, so that a
// line through the antipode cannot hide its jump across the map.
constexpr double kLongestStepTolerances = 64.0;
// Ground edges longer than this (in degrees of latitude or longitude) are cut
// before they are traced, so that no edge can leave the map and come back
// between its two ends unseen (a parallel all round the pole, say).
constexpr double kMaxEdgeDegrees = 10.0;
// Half a pixel: how closely a map follows what it draws.
constexpr double kHalfPixel = 0.5;
// The size of the whole map whose tolerance the world beyond a zoomed view
// keeps: as drawn by default.
constexpr double kWholeWorldPixels = 1000.0;
// Halvings of one step before a gap that does not close is taken for the
// antipode: 2^-24 of an edge, under a millimetre for the map data's edges.
constexpr int kMaxDepth = 24;
// A gap is closed along the rim only when both its ends lie this close to it
// (as a fraction of the rim's radius); elsewhere the two ends are joined.
constexpr double kNearRimFraction = 0.9;

double Distance(const MapPoint& a, const MapPoint& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// How near the segment from `a` to `b` comes to the centre of the map.
double NearestToCentre(const MapPoint& a, const MapPoint& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    const double t =
        lengthSquared > 0.0 ? std::clamp(-(a.x * dx + a.y * dy) / lengthSquared, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * dx, a.y + t * dy);
}

// How far `middle` lies from the middle of the chord from `a` to `b`.
double Bulge(const MapPoint& a, const MapPoint& middle, const MapPoint& b) {
    return std::hypot(middle.x - (a.x + b.x) / 2.0, middle.y - (a.y + b.y) / 2.0);
}

// The shorter way round from one angle to another (longitudes, bearings),
// degrees, -180 < turn <= 180.
double ShorterTurn(double from, double to) {
    double step = std::fmod(to - from, 360.0);
    if (step > 180.0) {
        step -= 360.0;
    } else if (step <= -180.0) {
        step += 360.0;
    }
    return step;
}

}  // namespace

void AddRing(MapFill& fill, MapPolyline ring, bool hole) {
    const bool counterClockwise = SignedArea(ring) > 0.0;
    if (counterClockwise != hole) {
        fill.withRimDisk = !fill.withRimDisk;
    }
    fill.rings.push_back(std::move(ring));
}

bool FillContains(const MapFill& fill, MapPoint point, double rimKm) {
    bool inside = fill.withRimDisk && std::hypot(point.x, point.y) <= rimKm;
    for (const MapPolyline& ring : fill.rings) {
        const std::size_t n = ring.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const MapPoint& a = ring[i];
            const MapPoint& b = ring[j];
            if ((a.y > point.y) != (b.y > point.y) &&
                point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
    }
    return inside;
}

double SignedArea(const MapPolyline& ring) {
    double twice = 0.0;
    const std::size_t n = ring.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        twice += ring[j].x * ring[i].y - ring[i].x * ring[j].y;
    }
    return twice / 2.0;
}

MapTolerance MapTolerance::ForView(double kmPerPixel, double viewKm, double rimKm) {
    const double inView = kHalfPixel * kmPerPixel;
    const double wholeWorld = kHalfPixel * 2.0 * rimKm / kWholeWorldPixels;
    return {inView, std::max(inView, wholeWorld), viewKm};
}

MapTracer::MapTracer(const MapProjection& projection, const MapTolerance& tolerance,
                     AtAntipode atAntipode)
    : m_projection(projection), m_tolerance(tolerance), m_atAntipode(atAntipode) {}

void MapTracer::MoveTo(LatLon position) {
    m_last = {position, m_projection.Forward(position)};
    m_pieces.push_back({m_last.point});
}

void MapTracer::LineTo(LatLon position) {
    const LatLon from = m_last.position;
    const double dLat = position.lat - from.lat;
    const double dLon = ShorterTurn(from.lon, position.lon);
    const auto at = [&](double t) { return LatLon{from.lat + t * dLat, from.lon + t * dLon}; };
    const int pieces = std::max(
        1,
        static_cast<int>(std::ceil(std::max(std::fabs(dLat), std::fabs(dLon)) / kMaxEdgeDegrees)));
    for (int i = 1; i <= pieces; ++i) {
        const double t = i == pieces ? 1.0 : static_cast<double>(i) / pieces;
        const LatLon next = i == pieces ? position : at(t);
        const Vertex to{next, m_projection.Forward(next)};
        Subdivide(at, static_cast<double>(i - 1) / pieces, m_last, t, to, 0);
        m_last = to;
    }
}

void MapTracer::CurveTo(const GroundCurve& curve, int pieces) {
    pieces = std::max(pieces, 1);
    for (int i = 1; i <= pieces; ++i) {
        const double t = static_cast<double>(i) / pieces;
        const LatLon next = curve(t);
        const Vertex to{next, m_projection.Forward(next)};
        Subdivide(curve, static_cast<double>(i - 1) / pieces, m_last, t, to, 0);
        m_last = to;
    }
}

template <class Interpolate>
void MapTracer::Subdivide(const Interpolate& at, double t0, const Vertex& from, double t1,
                          const Vertex& to, int depth) {
    const double chord = Distance(from.point, to.point);
    const double tolerance = m_tolerance.At(NearestToCentre(from.point, to.point));
    if (chord <= kStraightStepTolerances * tolerance) {
        Emit(to.point);
        return;
    }
    if (depth == kMaxDepth) {
        Jump(from.point, to.point);
        return;
    }
    const double tm = (t0 + t1) / 2.0;
    const LatLon middle = at(tm);
    const Vertex mid{middle, m_projection.Forward(middle)};
    if (chord <= kLongestStepTolerances * tolerance &&
        Bulge(from.point, mid.point, to.point) <= tolerance) {
        Emit(mid.point);
        Emit(to.point);
        return;
    }
    Subdivide(at, t0, from, tm, mid, depth + 1);
    Subdivide(at, tm, mid, t1, to, depth + 1);
}

void MapTracer::Emit(const MapPoint& point) {
    if (m_pieces.empty()) {
        m_pieces.emplace_back();
    }
    m_pieces.back().push_back(point);
}

void MapTracer::Jump(const MapPoint& from, const MapPoint& to) {
    const double rim = m_projection.RimKm();
    const MapPolar start = MapProjection::ToPolar(from);
    const MapPolar end = MapProjection::ToPolar(to);
    if (m_atAntipode == AtAntipode::kBreak) {
        m_pieces.push_back({to});
        return;
    }
    if (start.km >= kNearRimFraction * rim && end.km >= kNearRimFraction * rim) {
        // Round the rim the shorter way; exactly opposite ends (a line
        // straight through the antipode) bound the same shape either way,
        // since the rim itself is the shape's edge there.
        const double turn = ShorterTurn(start.bearing, end.bearing);
        const double stepKm = kStraightStepTolerances * m_tolerance.At(rim);
        const double stepDegrees = stepKm / rim * 180.0 / std::numbers::pi;
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / stepDegrees)));
        for (int i = 0; i <= steps; ++i) {
            Emit(MapProjection::FromPolar({rim, start.bearing + turn * i / steps}));
        }
    }
    Emit(to);
}

std::vector<MapPolyline> MapTracer::TakePieces() {
    std::vector<MapPolyline> pieces = std::move(m_pieces);
    m_pieces.clear();
    std::erase_if(pieces, [](const MapPolyline& piece) { return piece.size() < 2; });
    return pieces;
}

}  // namespace tolvane
