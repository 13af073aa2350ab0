// SPDX-License-Identifier: GPL-3.0-or-later
// The few things a map is drawn with, whatever draws it: shapes filled and
// stroked, text centred on a point, and a clip to the map's disk. Qt's
// painter implements it on Linux, GDI+ on Windows; what is drawn where, in
// which colour and in which order is decided once, in map_painting.h.
// Coordinates are the frame's pixels, from the top left corner, y downward.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map/map_frame.h"

namespace tolvane {

// sRGB with straight (not premultiplied) alpha.
struct MapColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    friend bool operator==(const MapColour&, const MapColour&) = default;
};

enum class MapLineStyle {
    kSolid,
    kDashed,
};

// Lines have round caps and joins; widths are the frame's pixels, so that a
// printed map, drawn scaled, keeps the proportions of the screen's.
struct MapPen {
    MapColour colour;
    double width = 1.0;
    MapLineStyle style = MapLineStyle::kSolid;
};

struct PixelCircle {
    PixelPoint centre;
    double radius = 0.0;
};

// A shape: polylines, each open or closed, and circles. Filled by the
// even-odd rule, so that a ring inside another is a hole.
struct PixelShape {
    struct Figure {
        std::vector<PixelPoint> points;
        bool closed = false;
    };
    std::vector<Figure> figures;
    std::vector<PixelCircle> circles;
};

class MapDrawing {
public:
    virtual ~MapDrawing() = default;

    // Anti-aliased, both.
    virtual void Fill(const PixelShape& shape, MapColour colour) = 0;
    virtual void Stroke(const PixelShape& shape, const MapPen& pen) = 0;
    // The drawing's font: its line height and the width of a text in it.
    // Text is the program's stored bytes (UTF-8, or Windows-1252).
    virtual double TextHeight() = 0;
    virtual double TextWidth(const std::string& text) = 0;
    // Text centred on `at`; with `halo`, on a pale outline of itself so that
    // it reads over any layer.
    virtual void Text(PixelPoint at, const std::string& text, MapColour colour, bool halo) = 0;
    // What follows is drawn only inside `disc`, until Unclip.
    virtual void ClipToDisc(const PixelCircle& disc) = 0;
    virtual void Unclip() = 0;
};

}  // namespace tolvane
