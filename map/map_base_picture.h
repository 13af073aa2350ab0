// SPDX-License-Identifier: GPL-3.0-or-later
// What a map window keeps between paints: a picture of the base and the
// beacons' paths (MapBasePicture), over which each paint draws what a
// keystroke changes. This decides, for both front ends, when the picture is
// drawn again, when the old one is shown scaled (while the user drags the
// window's edge) and when the scene is traced again.
#pragma once

#include "map/map_frame.h"
#include "map/map_scene.h"

namespace tolvane {

struct PixelRect {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
};

class MapBasePicture {
public:
    enum class Use {
        kDrawAgain,  // draw the base and the beacons' paths, then show it as is
        kAsIs,       // the picture fits the frame
        kScaled,     // the old picture, at ScaledPlace, until the resize settles
    };

    // Before a paint of the scene's current frame. `resizing`: the user is
    // still changing the size (the scene is then traced again only if it has
    // no layers at all). Traces the scene again when it must.
    Use Plan(MapScene& scene, bool resizing);
    // The picture was just drawn for the scene as it is.
    void Drawn(const MapScene& scene);
    // The layers shown, the centre, the night side or the units changed.
    void Invalidate() { m_valid = false; }
    bool Valid() const { return m_valid; }

    // Where the old picture goes in `frame`, scaled about the centre as the
    // map is (the rest is the outside colour).
    PixelRect ScaledPlace(const MapFrame& frame) const;

private:
    bool m_valid = false;
    double m_width = 0.0;
    double m_height = 0.0;
    unsigned long long m_beaconPaths = 0;  // the scene's generation drawn
};

}  // namespace tolvane
