// SPDX-License-Identifier: GPL-3.0-or-later
// The map's drawing (map/map_drawing.h) with GDI+, Windows' own anti-aliased
// 2-D library: for the map window, its PNG export, printing and
// --map-image. GDI+ rather than Direct2D: it draws on a bitmap, a window's
// device context and a printer's alike, encodes PNG itself, and is part of
// every Windows (and of Wine) with no device or factory to manage, while the
// map's few thousand anti-aliased lines per base picture need nothing faster.
#pragma once

#include <memory>
#include <string>

#include "map/map_drawing.h"
#include "map/map_painting.h"
#include "platform/windows_api.h"

namespace Gdiplus {
class Graphics;
class Font;
class StringFormat;
}  // namespace Gdiplus

namespace tolvane::win32 {

// GDI+ started for as long as it lives (one in the program's main).
class GdiplusSession {
public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    bool Started() const { return m_started; }

private:
    ULONG_PTR m_token = 0;
    bool m_started = false;
};

// Draws on `graphics` in `font` (a window's font, or the message font), the
// frame's pixels being the graphics' units.
class GdiplusMapDrawing final : public MapDrawing {
public:
    GdiplusMapDrawing(Gdiplus::Graphics& graphics, HFONT font);
    ~GdiplusMapDrawing() override;
    GdiplusMapDrawing(const GdiplusMapDrawing&) = delete;
    GdiplusMapDrawing& operator=(const GdiplusMapDrawing&) = delete;

    void Fill(const PixelShape& shape, MapColour colour) override;
    void Stroke(const PixelShape& shape, const MapPen& pen) override;
    double TextHeight() override;
    double TextWidth(const std::string& text) override;
    void Text(PixelPoint at, const std::string& text, MapColour colour, bool halo) override;
    void ClipToDisc(const PixelCircle& disc) override;
    void Unclip() override;

private:
    Gdiplus::Graphics& m_graphics;
    std::unique_ptr<Gdiplus::Font> m_font;
    std::unique_ptr<Gdiplus::StringFormat> m_format;
    double m_textHeight = 0.0;
};

// The font maps are labelled in when no window gives one: the system's
// message font. The caller deletes it (DeleteObject).
HFONT MessageFont();

// Writes the map of `scene` as a PNG `pixels` square with GDI+'s encoder
// (the scene traced afresh for that size). False when it cannot be written.
bool WriteMapPng(const std::wstring& fileName, const MapScene& scene, const MapLayersShown& shown,
                 int pixels);

// Prints the map of `scene` on one page of `printer` (a printer's device
// context), as large as the page allows, centred: drawn as a square of the
// screen's pixels the size of an exported file, so that its lines and labels
// keep the screen's proportions, then scaled to the page. False when the
// printer refused the document.
bool PrintMapPage(HDC printer, const std::wstring& documentName, const MapScene& scene,
                  const MapLayersShown& shown);

}  // namespace tolvane::win32
