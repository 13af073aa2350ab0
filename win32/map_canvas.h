// SPDX-License-Identifier: GPL-3.0-or-later
// The map itself in the Windows map window, a child window of its own
// class: draws its scene through GDI+ with the kept picture of the base
// (MapBasePicture decides when it is drawn again), zooms about the centre
// (wheel, + and -, 0 for the whole world), reports the grid under the
// pointer and the one clicked. It takes the keyboard focus.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "map/map_base_picture.h"
#include "map/map_painting.h"
#include "map/map_probe.h"
#include "map/map_scene.h"
#include "platform/windows_api.h"

namespace Gdiplus {
class Bitmap;
}  // namespace Gdiplus

namespace tolvane::win32 {

// A 32-bit bitmap of the screen's format in a memory device context.
class ScreenBitmap {
public:
    ScreenBitmap() = default;
    ~ScreenBitmap();
    ScreenBitmap(const ScreenBitmap&) = delete;
    ScreenBitmap& operator=(const ScreenBitmap&) = delete;
    // Made anew when the size differs; its pixels are then undefined.
    void Size(int width, int height);
    HDC Dc() const { return m_dc; }
    // Its pixels as GDI+ draws on them: straight into memory, without
    // GDI+'s round trip through a device context.
    Gdiplus::Bitmap& Pixels() const { return *m_pixels; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    void Free();
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> m_pixels;
    HGDIOBJ m_previous = nullptr;
    int m_width = 0;
    int m_height = 0;
};

class MapCanvas {
public:
    // Takes the place, id and tab stop of `placeholder`, a control of the
    // dialog, which it destroys. GDI+ must be started.
    MapCanvas(MapScene& scene, HWND placeholder);
    ~MapCanvas();
    MapCanvas(const MapCanvas&) = delete;
    MapCanvas& operator=(const MapCanvas&) = delete;

    HWND Handle() const { return m_window; }
    double Zoom() const { return m_scene.Frame().Zoom(); }
    void SetZoom(double zoom);
    void SetLayersShown(const MapLayersShown& shown);
    const MapLayersShown& LayersShown() const { return m_shown; }

    // Call after changing the scene's centre, night side or units: the
    // picture of the base layers is drawn again.
    void BaseChanged();
    // Call after changing the scene's paths: only they are drawn again.
    void PathsChanged();
    // The user has stopped resizing: the layers traced again where the size
    // changed too much, and the picture drawn at the new size (what the
    // timer does after the last change of size).
    void SettleAfterResize();

    // The grid under the pointer; nothing off the map.
    std::function<void(const std::optional<MapProbe>& probe)> onHovered;
    // The user clicked the map here.
    std::function<void(const std::string& grid)> onGridClicked;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void DrawBase(int width, int height, HFONT font);
    void Resized(int width, int height);
    void RetraceNow();
    std::optional<MapProbe> ProbeAt(LPARAM position) const;
    void OnChar(wchar_t character);

    MapScene& m_scene;
    HWND m_window = nullptr;
    MapLayersShown m_shown;
    // The base and the beacons' paths, and the frame each paint draws over
    // it before it goes to the screen: GDI bitmaps of the screen's format,
    // which GDI copies and scales at once (GDI+ draws into them).
    ScreenBitmap m_base;
    ScreenBitmap m_frame;
    MapBasePicture m_basePicture;
    bool m_resizing = false;  // the settle timer runs: the old picture is drawn scaled
    bool m_trackingLeave = false;
    int m_wheel = 0;  // the wheel's turn not yet a whole notch
};

}  // namespace tolvane::win32
