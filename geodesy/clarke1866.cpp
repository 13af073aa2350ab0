// SPDX-License-Identifier: GPL-3.0-or-later
#include "geodesy/clarke1866.h"

namespace tolvane {

const GeographicLib::Geodesic& Clarke1866Geodesic() {
    static const GeographicLib::Geodesic clarke(kClarke1866SemiMajorMetres, kClarke1866Flattening);
    return clarke;
}

}  // namespace tolvane
