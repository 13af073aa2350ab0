// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_file_format.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "messages/status_window.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace tolvane {

std::optional<MapFileFormat> MapFileFormatOf(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.find_last_of("/\\");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return std::nullopt;
    }
    std::string extension(fileName.substr(dot + 1));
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

void TellMapNotWritten(std::string_view fileNameUtf8, WindowHandle owner) {
    CStatusWindow status;
    status.m_strCaption = LoadResourceString(IDS_EXPORT_MAP);
    status.AddFormatted(LoadResourceString(IDS_MAP_NOT_WRITTEN),
                        std::string(fileNameUtf8).c_str());
    if (!MapFileFormatOf(fileNameUtf8)) {
        status.AddLine(LoadResourceString(IDS_MAP_FILE_KINDS));
    }
    status.Show(nullptr, CStatusWindow::kStatus, owner);
}

}  // namespace tolvane
