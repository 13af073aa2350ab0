// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_base_picture.h"

#include <algorithm>

namespace tolvane {

MapBasePicture::Use MapBasePicture::Plan(MapScene& scene, bool resizing) {
    if (!scene.HasLayers() || (scene.NeedsRetrace() && !resizing)) {
        scene.Retrace();
        m_valid = false;
    }
    const MapFrame& frame = scene.Frame();
    const bool sameSize = m_width == frame.Width() && m_height == frame.Height();
    const bool sameBeacons = m_beaconPaths == scene.BeaconPathsGeneration();
    if (resizing && m_valid && !sameSize && sameBeacons) {
        return Use::kScaled;
    }
    return m_valid && sameSize && sameBeacons ? Use::kAsIs : Use::kDrawAgain;
}

void MapBasePicture::Drawn(const MapScene& scene) {
    m_valid = true;
    m_width = scene.Frame().Width();
    m_height = scene.Frame().Height();
    m_beaconPaths = scene.BeaconPathsGeneration();
}

PixelRect MapBasePicture::ScaledPlace(const MapFrame& frame) const {
    const double scale =
        std::min(frame.Width(), frame.Height()) / std::max(1.0, std::min(m_width, m_height));
    const double width = m_width * scale;
    const double height = m_height * scale;
    return {(frame.Width() - width) / 2.0, (frame.Height() - height) / 2.0, width, height};
}

}  // namespace tolvane
