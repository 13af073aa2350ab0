// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_frame.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// The world's disk, in pixels across, above which the finer outlines are
// drawn.
constexpr double kMediumDetailPixels = 1200.0;

double AtLeastOnePixel(double pixels) {
    return std::isfinite(pixels) ? std::max(pixels, 1.0) : 1.0;
}

}  // namespace

MapFrame::MapFrame(double widthPixels, double heightPixels, double rimKm, double zoom)
    : width_(AtLeastOnePixel(widthPixels)),
      height_(AtLeastOnePixel(heightPixels)),
      rimKm_(rimKm),
      zoom_(std::isfinite(zoom) ? std::clamp(zoom, kMinMapZoom, kMaxMapZoom) : kMinMapZoom),
      kmPerPixel_(rimKm / (std::min(width_, height_) / 2.0 * zoom_)) {}

PixelPoint MapFrame::ToPixels(MapPoint point) const {
    return {width_ / 2.0 + point.x / kmPerPixel_, height_ / 2.0 - point.y / kmPerPixel_};
}

MapPoint MapFrame::ToMap(PixelPoint pixel) const {
    return {(pixel.x - width_ / 2.0) * kmPerPixel_, (height_ / 2.0 - pixel.y) * kmPerPixel_};
}

double MapFrame::ViewKm() const {
    return std::hypot(width_, height_) / 2.0 * kmPerPixel_;
}

MapTolerance MapFrame::Tolerance() const {
    return MapTolerance::ForView(kmPerPixel_, ViewKm(), rimKm_);
}

WorldDetail MapFrame::Detail() const {
    return 2.0 * rimKm_ / kmPerPixel_ > kMediumDetailPixels ? WorldDetail::Medium
                                                            : WorldDetail::Coarse;
}

}  // namespace tolvane
