// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_frame.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// The world's disk, in pixels across, above which the finer outlines are
// drawn.
constexpr double kMediumDetailPixels = 1200.0;

// NaN and infinity become 1 as well, so the divisions by the scale below never meet a zero or
// endless size.
double AtLeastOnePixel(double pixels) {
    return std::isfinite(pixels) ? std::max(pixels, 1.0) : 1.0;
}

}  // namespace

// m_kmPerPixel is worked out from the cleaned width, height and zoom, so it must stay declared
// after them. An area of 1000 by 800 with a rim of 20000 km at zoom 2 gives 20000 / (400 * 2) = 25
// km per pixel.
MapFrame::MapFrame(double widthPixels, double heightPixels, double rimKm, double zoom)
    : m_width(AtLeastOnePixel(widthPixels)),
      m_height(AtLeastOnePixel(heightPixels)),
      m_rimKm(rimKm),
      m_zoom(std::isfinite(zoom) ? std::clamp(zoom, kMinMapZoom, kMaxMapZoom) : kMinMapZoom),
      m_kmPerPixel(rimKm / (std::min(m_width, m_height) / 2.0 * m_zoom)) {}

PixelPoint MapFrame::ToPixels(MapPoint point) const {
    // y is subtracted because the map's y grows northward and the pixels' downward; ToMap undoes
    // this exactly.
    return {m_width / 2.0 + point.x / m_kmPerPixel, m_height / 2.0 - point.y / m_kmPerPixel};
}

MapPoint MapFrame::ToMap(PixelPoint pixel) const {
    return {(pixel.x - m_width / 2.0) * m_kmPerPixel, (m_height / 2.0 - pixel.y) * m_kmPerPixel};
}

double MapFrame::ViewKm() const {
    return std::hypot(m_width, m_height) / 2.0 * m_kmPerPixel;
}

MapTolerance MapFrame::Tolerance() const {
    return MapTolerance::ForView(m_kmPerPixel, ViewKm(), m_rimKm);
}

WorldDetail MapFrame::Detail() const {
    return 2.0 * m_rimKm / m_kmPerPixel > kMediumDetailPixels ? WorldDetail::kMedium
                                                              : WorldDetail::kCoarse;
}

}  // namespace tolvane
