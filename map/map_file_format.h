// SPDX-License-Identifier: GPL-3.0-or-later
// The files a map is written to, chosen by the name's extension, and the
// sizes it is written at.
#pragma once

#include <optional>
#include <string_view>

namespace tolvane {

enum class MapFileFormat { kPng, kSvg, kPdf };

// ".png", ".svg" or ".pdf" at the end of the name, in either case; nothing
// for any other.
std::optional<MapFileFormat> MapFileFormatOf(std::string_view fileName);

// The side of a written map, pixels (points in a PDF): by default, and the
// least and most accepted.
inline constexpr int kDefaultMapImagePixels = 1000;
inline constexpr int kSmallestMapImagePixels = 100;
inline constexpr int kLargestMapImagePixels = 10000;

}  // namespace tolvane
