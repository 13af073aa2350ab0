// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/world_layer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace tolvane {

namespace {

// The Earth's mean radius: the outlines are thinned on a sphere.
constexpr double kMeanRadiusKm = 6371.0;
// Distances estimated on the sphere are made this much larger, for the
// spheroid and for the difference between a chord through the Earth and the
// edge drawn on the map.
constexpr double kEstimateMargin = 1.5;
// Distances from the centre on the sphere, times this, are surely no more
// than on the map (where they are geodesic distances on the spheroid).
constexpr double kNearestMargin = 0.99;
// Angles from the centre past which every vertex is kept: the map's scale
// across the line of sight grows without bound toward the antipode.
constexpr double kKeepAllRadians = std::numbers::pi - 1e-3;

double Dot(const double a[3], const double b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Thins an outline before it is projected (the costly step), by Douglas and
// Peucker's method on the unit sphere: a vertex is dropped when it lies
// within the tolerance of the chord of the vertices kept on either side.
// Distances off the chord are scaled by the map's largest scale over the
// span, sigma / sin sigma across the line of sight at sigma from the centre,
// which is 1 at the centre and grows toward the rim.
class Thinner {
public:
    Thinner(const MapProjection& projection, const MapTolerance& tolerance)
        : m_centre(MakeOutlinePoint(projection.Centre())), m_tolerance(tolerance) {}

    // The indices of the vertices to keep, in order; first and last always.
    const std::vector<std::size_t>& Keep(const std::vector<OutlinePoint>& points, std::size_t first,
                                         std::size_t last) {
        m_sigma.resize(points.size());
        for (std::size_t i = first; i <= last; ++i) {
            m_sigma[i] = std::acos(std::clamp(Dot(m_centre.unit, points[i].unit), -1.0, 1.0));
        }
        m_keep.assign(1, first);
        m_spans.assign(1, {first, last});
        // Spans are split depth first, the earlier half last on the stack, so
        // that kept vertices come out in order.
        while (!m_spans.empty()) {
            const auto [from, to] = m_spans.back();
            m_spans.pop_back();
            const std::size_t farthest = Farthest(points, from, to);
            if (farthest == from) {
                m_keep.push_back(to);
            } else {
                m_spans.push_back({farthest, to});
                m_spans.push_back({from, farthest});
            }
        }
        return m_keep;
    }

private:
    // The vertex between `from` and `to` farthest off their chord, when it
    // lies beyond the tolerance; `from` when none does.
    std::size_t Farthest(const std::vector<OutlinePoint>& points, std::size_t from,
                         std::size_t to) const {
        if (to - from < 2) {
            return from;
        }
        const double* a = points[from].unit;
        const double* b = points[to].unit;
        const double chord[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double chordLength = std::sqrt(Dot(chord, chord));
        double widest = std::max(m_sigma[from], m_sigma[to]);
        double nearest = std::min(m_sigma[from], m_sigma[to]);
        double farthestOff = 0.0;
        std::size_t farthest = from;
        for (std::size_t i = from + 1; i < to; ++i) {
            const double* p = points[i].unit;
            const double d[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
            double off = 0.0;
            if (chordLength > 1e-12) {
                const double cross[3] = {d[1] * chord[2] - d[2] * chord[1],
                                         d[2] * chord[0] - d[0] * chord[2],
                                         d[0] * chord[1] - d[1] * chord[0]};
                off = std::sqrt(Dot(cross, cross)) / chordLength;
            } else {
                off = std::sqrt(Dot(d, d));
            }
            if (off > farthestOff) {
                farthestOff = off;
                farthest = i;
            }
            widest = std::max(widest, m_sigma[i]);
            nearest = std::min(nearest, m_sigma[i]);
        }
        if (widest >= kKeepAllRadians) {
            return farthest == from ? from + 1 : farthest;
        }
        const double scale = widest > 1e-9 ? widest / std::sin(widest) : 1.0;
        const double tolerance = m_tolerance.At(kNearestMargin * kMeanRadiusKm * nearest);
        return kEstimateMargin * kMeanRadiusKm * farthestOff * scale > tolerance ? farthest : from;
    }

    OutlinePoint m_centre;
    MapTolerance m_tolerance;
    std::vector<double> m_sigma;
    std::vector<std::size_t> m_keep;
    std::vector<std::pair<std::size_t, std::size_t>> m_spans;
};

// Traces one land ring; false when it came out smaller than the tolerance
// (nothing to draw). The ring is split at its first vertex and the vertex
// farthest from it, and each half thinned.
bool TraceRing(MapTracer& tracer, Thinner& thinner, const OutlineRing& ring, MapPolyline& traced) {
    std::vector<OutlinePoint> points = ring.points;
    if (points.size() < 3) {
        return false;
    }
    points.push_back(points.front());
    std::size_t opposite = 0;
    double farthest = -1.0;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const double along = Dot(points.front().unit, points[i].unit);
        if (farthest < 0.0 || along < farthest) {
            farthest = along;
            opposite = i;
        }
    }
    std::vector<std::size_t> kept = thinner.Keep(points, 0, opposite);
    const std::vector<std::size_t>& back = thinner.Keep(points, opposite, points.size() - 1);
    kept.insert(kept.end(), back.begin() + 1, back.end());
    if (kept.size() < 4) {  // three corners and the first again
        return false;
    }
    tracer.MoveTo(points[kept.front()].position);
    for (std::size_t i = 1; i < kept.size(); ++i) {
        tracer.LineTo(points[kept[i]].position);
    }
    std::vector<MapPolyline> pieces = tracer.TakePieces();
    if (pieces.size() != 1) {
        return false;
    }
    traced = std::move(pieces.front());
    double nearest = std::numeric_limits<double>::infinity();
    for (const MapPoint& point : traced) {
        nearest = std::min(nearest, std::hypot(point.x, point.y));
    }
    const double tolerance = tracer.Tolerance().At(nearest);
    return std::fabs(SignedArea(traced)) > tolerance * tolerance;
}

}  // namespace

WorldLayer ProjectWorld(const MapProjection& projection, const WorldOutlines& world,
                        const MapTolerance& tolerance) {
    WorldLayer layer;
    Thinner thinner(projection, tolerance);

    MapTracer edge(projection, tolerance, AtAntipode::kFollowRim);
    for (const OutlineRing& ring : world.land) {
        MapPolyline traced;
        if (!TraceRing(edge, thinner, ring, traced)) {
            continue;
        }
        AddRing(layer.land, std::move(traced), ring.hole);
    }

    MapTracer line(projection, tolerance, AtAntipode::kBreak);
    for (const std::vector<OutlinePoint>& border : world.borders) {
        if (border.size() < 2) {
            continue;
        }
        const std::vector<std::size_t>& kept = thinner.Keep(border, 0, border.size() - 1);
        line.MoveTo(border[kept.front()].position);
        for (std::size_t i = 1; i < kept.size(); ++i) {
            line.LineTo(border[kept[i]].position);
        }
    }
    layer.borders = line.TakePieces();
    return layer;
}

}  // namespace tolvane
