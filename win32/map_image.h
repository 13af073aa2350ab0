// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane.exe --map-image FILE [--size PIXELS]: the map of the current saved
// location written as a PNG with GDI+, with no window. SVG and PDF are the
// Linux program's alone.
#pragma once

#include <string>

namespace tolvane::win32 {

// As on Linux (ui/map/map_image.h): the program's exit status, 0 when
// written, 1 (with a message on standard error) when not.
int WriteMapImage(const std::string& fileName, int pixels);

}  // namespace tolvane::win32
