// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/map_image.h"

#include <cstdio>

#include "map/current_location_map.h"
#include "map/map_file_format.h"
#include "map/map_painting.h"
#include "win32/gdiplus_drawing.h"
#include "win32/wide_text.h"

namespace tolvane::win32 {

namespace {

// Returns the exit status, so that a caller can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "tolvane: %s\n", message.c_str());
    std::fflush(stderr);
    return 1;
}

}  // namespace

// The file name is checked first, so a wrong extension fails before the location is read or GDI+
// started.
int WriteMapImage(const std::string& fileName, int pixels) {
    if (MapFileFormatOf(fileName) != MapFileFormat::kPng) {
        return Fail("could not write " + fileName + ": tolvane.exe writes the map as .png only");
    }
    const CurrentLocationMap map = MapOfCurrentLocation();
    if (!map.scene) {
        return Fail(map.problem);
    }
    const GdiplusSession gdiplus;
    // The session lives until the function returns, so GDI+ outlasts the drawing. If it did not
    // start, WriteMapPng is not called.
    if (!gdiplus.Started() ||
        !WriteMapPng(WideFromUtf8(fileName), *map.scene, MapLayersShown{}, pixels)) {
        return Fail("could not write " + fileName);
    }
    return 0;
}

}  // namespace tolvane::win32
