// SPDX-License-Identifier: GPL-3.0-or-later
// Everything one map shows, as data: the layers for a centre, a drawing area
// and a moment, kept until what they depend on changes. The land is traced
// once per centre and size, not once per keystroke; the paths are the only
// layer a keystroke changes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geodesy/grid_square.h"
#include "map/field_overlay.h"
#include "map/map_curves.h"
#include "map/map_frame.h"
#include "map/map_graticule.h"
#include "map/map_projection.h"
#include "map/world_layer.h"

namespace tolvane {

// One path to draw, from the centre's row of figures.
struct MapPathEnds {
    LatLon from;
    LatLon to;
    // The long path's bearing at `from` and its length, when there is one.
    std::optional<double> longBearing;
    std::optional<double> longKm;
    std::string label;    // the far end's name or grid
    bool beacon = false;  // a saved beacon (else Grid 2)
};

struct MapPath {
    std::vector<MapPolyline> shortPath;
    std::vector<MapPolyline> longPath;  // empty when there is no long path
    MapPoint end;
    std::string label;
    bool beacon = false;
};

class MapScene {
public:
    explicit MapScene(LatLon centre);

    const MapProjection& Projection() const { return m_projection; }

    // A new centre: every layer is traced again at the next Retrace.
    void SetCentre(LatLon centre);
    // The area the map is drawn in. The layers follow at the next Retrace
    // (callers may draw the old ones, scaled, in the meantime).
    void SetFrame(const MapFrame& frame) { m_frame = frame; }
    const MapFrame& Frame() const { return m_frame; }
    // True when the layers were traced for a frame too different from the
    // current one: another level of detail, or a tolerance off by more than
    // half or double.
    bool NeedsRetrace() const;
    // False until the first Retrace after a new centre: nothing to draw yet.
    bool HasLayers() const { return m_traced; }
    // Traces the world, the fields and the night side again for the current
    // centre and frame, and the paths.
    void Retrace();

    // The sun's subsolar point; nothing: no night side.
    void SetSubsolarPoint(std::optional<LatLon> subsolar);
    // Paths already traced for the same ends, centre and tolerance are kept:
    // a keystroke in Grid 2 traces Grid 2's path, not every beacon's.
    void SetPaths(std::vector<MapPathEnds> paths);
    void SetDistanceUnit(DistanceUnit unit) { m_unit = unit; }

    // Counts each Retrace, so that a painter can keep a picture of the land
    // until the world layer changes.
    unsigned long long WorldGeneration() const { return m_worldGeneration; }
    // Counts each change of the beacons' paths (not Grid 2's), so that a
    // painter can keep them in its picture of the land.
    unsigned long long BeaconPathsGeneration() const { return m_beaconPathsGeneration; }

    const WorldLayer& World() const { return m_world; }
    const FieldOverlay& Fields() const { return m_fields; }
    const std::optional<MapFill>& Night() const { return m_night; }
    const std::vector<MapPath>& Paths() const { return m_paths; }
    std::vector<RangeRing> RangeRings() const {
        return tolvane::RangeRings(m_projection.RimKm(), m_unit);
    }
    std::vector<BearingSpoke> BearingSpokes() const {
        return tolvane::BearingSpokes(m_projection.RimKm());
    }

private:
    void TraceNight();
    void TracePaths();
    MapPath TracePath(const MapPathEnds& ends) const;

    MapProjection m_projection;
    MapFrame m_frame;
    MapFrame m_tracedFrame;
    bool m_traced = false;
    std::optional<LatLon> m_subsolar;
    std::vector<MapPathEnds> m_pathEnds;
    bool m_pathsCurrent = false;  // paths_ traced for this centre and tolerance
    DistanceUnit m_unit = DistanceUnit::kKilometres;
    unsigned long long m_worldGeneration = 0;
    unsigned long long m_beaconPathsGeneration = 0;

    WorldLayer m_world;
    FieldOverlay m_fields;
    std::optional<MapFill> m_night;
    std::vector<MapPath> m_paths;
};

}  // namespace tolvane
