// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane --map-image FILE [--size PIXELS]: the map of the current saved
// location written to a file, with no window and no display.
#pragma once

#include <string>

namespace tolvane {

// Reads the saved locations in the working directory and writes the map
// centred on the current one (its paths to the beacons, the night side now,
// the whole world) as `pixels` square. Returns the program's exit status:
// 0 when written, 1 (with a message on standard error) when not.
int WriteMapImage(int argc, char* argv[], const std::string& fileName, int pixels);

}  // namespace tolvane
