// SPDX-License-Identifier: GPL-3.0-or-later
// A map on a screen or a page: where each kilometre of the map falls in
// pixels, for a drawing area of a given size and a zoom about the centre.
// At zoom 1 the whole world's disk touches the shorter side of the area.
// Pixels count from the area's top left corner, y downward.
#pragma once

#include "map/map_curves.h"
#include "map/map_projection.h"
#include "map/world_outlines.h"

namespace tolvane {

inline constexpr double kMinMapZoom = 1.0;
inline constexpr double kMaxMapZoom = 64.0;
// One zoom step (a wheel notch, + or -): the square root of two.
inline constexpr double kMapZoomStep = 1.4142135623730951;

struct PixelPoint {
    double x = 0.0;
    double y = 0.0;
};

class MapFrame {
public:
    // Sizes below one pixel are taken as one; the zoom is kept within
    // kMinMapZoom..kMaxMapZoom.
    MapFrame(double widthPixels, double heightPixels, double rimKm, double zoom = kMinMapZoom);

    double Width() const { return m_width; }
    double Height() const { return m_height; }
    double Zoom() const { return m_zoom; }
    double KmPerPixel() const { return m_kmPerPixel; }

    PixelPoint ToPixels(MapPoint point) const;
    MapPoint ToMap(PixelPoint pixel) const;

    // How far from the centre the area reaches (to its corners), km.
    double ViewKm() const;
    // Half a pixel on screen (MapTolerance::ForView).
    MapTolerance Tolerance() const;
    // The outlines to draw: 1:50m once the world is drawn large (its disk
    // over 1,200 pixels across) or zoomed in, 1:110m otherwise.
    WorldDetail Detail() const;

    // Another zoom, the same area.
    MapFrame Zoomed(double zoom) const { return MapFrame(m_width, m_height, m_rimKm, zoom); }

private:
    double m_width;
    double m_height;
    double m_rimKm;
    double m_zoom;
    double m_kmPerPixel;
};

}  // namespace tolvane
