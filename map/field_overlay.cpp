// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/field_overlay.h"

#include "geodesy/grid_square.h"

namespace tolvane {

namespace {

constexpr int kFieldsPerSide = 18;
constexpr double kFieldWidthDegrees = 20.0;
constexpr double kFieldHeightDegrees = 10.0;

}  // namespace

FieldOverlay ProjectFields(const MapProjection& projection, const MapTolerance& tolerance) {
    FieldOverlay overlay;
    MapTracer tracer(projection, tolerance, AtAntipode::kBreak);
    // Meridians from pole to pole (longitudes WEST positive, like all of
    // Tolvane's: the field edges fall on the same meridians either way).
    for (int i = 0; i < kFieldsPerSide; ++i) {
        const double lon = 180.0 - i * kFieldWidthDegrees;
        tracer.MoveTo({-90.0, lon});
        tracer.LineTo({90.0, lon});
    }
    // Parallels all the way round, a quarter at a time.
    for (int j = 1; j < kFieldsPerSide; ++j) {
        const double lat = -90.0 + j * kFieldHeightDegrees;
        tracer.MoveTo({lat, 180.0});
        for (const double lon : {90.0, 0.0, -90.0, -180.0}) {
            tracer.LineTo({lat, lon});
        }
    }
    overlay.lines = tracer.TakePieces();

    for (int i = 0; i < kFieldsPerSide; ++i) {
        for (int j = 0; j < kFieldsPerSide; ++j) {
            const LatLon centre{-90.0 + (j + 0.5) * kFieldHeightDegrees,
                                180.0 - (i + 0.5) * kFieldWidthDegrees};
            overlay.labels.push_back(
                {projection.Forward(centre), LatLonToGrid(centre.lat, centre.lon).substr(0, 2)});
        }
    }
    return overlay;
}

}  // namespace tolvane
