// SPDX-License-Identifier: GPL-3.0-or-later
// The world's land and country borders, from Natural Earth (public domain)
// as the npm package world-atlas packages it (data/map/README.md), compiled
// into the program in two levels of detail: 1:110m for the whole world at
// ordinary sizes, 1:50m for large or zoomed maps.
//
// Every land ring is a ring on the globe: its edges run straight in latitude
// and longitude, the shorter way round (some cross the 180th meridian), and
// the land lies to the right of the ring as one walks it, seen from above.
// So the ring round Antarctica is the coast alone and the land it bounds is
// the side with the South Pole; no edge runs along the map's border.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "geodesy/grid_square.h"

namespace tolvane {

// A vertex, with its direction from the Earth's centre as a unit vector on
// the sphere (x toward 0 N 0 E, y toward 0 N 90 E, z toward the North Pole),
// which lets a map thin the outlines cheaply before projecting them.
struct OutlinePoint {
    LatLon position;
    double unit[3] = {0.0, 0.0, 0.0};
};

OutlinePoint MakeOutlinePoint(LatLon position);

struct OutlineRing {
    std::vector<OutlinePoint> points;  // closed: the last point joins the first
    bool hole = false;                 // a lake inside the polygon before it
};

struct WorldOutlines {
    // Each polygon's outer ring, then its holes.
    std::vector<OutlineRing> land;
    // Borders between countries, as open lines.
    std::vector<std::vector<OutlinePoint>> borders;
    std::size_t PointCount() const;
};

enum class WorldDetail {
    kCoarse,  // 1:110m
    kMedium,  // 1:50m
};

// The outlines compiled into the program, decoded on first use.
const WorldOutlines& World(WorldDetail detail);

// Decodes outlines in the compact form of scripts/map_data.py. Nothing when
// the bytes are not such a file (a wrong header, a count or delta running
// past the end, bytes left over).
std::optional<WorldOutlines> DecodeWorldOutlines(std::span<const unsigned char> bytes);

}  // namespace tolvane
