// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_file_format.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tolvane {

// Chooses the map's format from the letters after the last dot of the name, in lower case, and
// gives nothing for other endings.
std::optional<MapFileFormat> MapFileFormatOf(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: "maps.d/world" has no extension and
    // gives nothing.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return std::nullopt;
    }
    std::string extension(fileName.substr(dot + 1));
    // tolower needs an unsigned char: a negative char from a UTF-8 byte would be undefined
    // behaviour.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "png") {
        return MapFileFormat::kPng;
    }
    if (extension == "svg") {
        return MapFileFormat::kSvg;
    }
    if (extension == "pdf") {
        return MapFileFormat::kPdf;
    }
    return std::nullopt;
}

}  // namespace tolvane
