// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/map_canvas.h"

// GDI+ needs the COM stream interfaces that the lean Windows headers leave out.
#include <objidl.h>

#include <gdiplus.h>
#include <windowsx.h>

#include <cmath>

#include "map/map_frame.h"
#include "win32/gdiplus_drawing.h"

namespace tolvane::win32 {

namespace {

// Shows the map in a child window, composed from two off-screen bitmaps: m_base holds the map with
// the beacon paths, and m_frame is a copy of it with Grid 2's path, the labels and the focus
// rectangle on top. Changes only update the scene and invalidate; Paint then asks m_basePicture
// whether the base can be used as it is, stretched or must be drawn again. A zoom retraces the
// scene at once. A resize starts a timer instead, and the base may be stretched until the size has
// settled.
constexpr wchar_t kClassName[] = L"TolvaneMap";
// How long after the last resize the map is drawn for the new size.
constexpr UINT kRetraceDelayMs = 150;
constexpr UINT_PTR kSettleTimer = 1;

// The static makes the registration happen once, however many canvases are made. The class starts
// with DefWindowProcW because messages arrive during creation, before a window is tied to its
// MapCanvas; the constructor puts WindowProc in afterwards.
void RegisterCanvasClass() {
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        // With this style the second press of a double click arrives as WM_LBUTTONDBLCLK, which
        // Handle leaves to the default, so a double click picks a grid once.
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_CROSS);
        windowClass.lpszClassName = kClassName;
        return RegisterClassW(&windowClass) != 0;
    }();
    (void)registered;
}

}  // namespace

ScreenBitmap::~ScreenBitmap() {
    Free();
}

// The GDI+ bitmap uses the section's memory without owning it, so it goes first. The section must
// be selected out of the device context before it can be deleted. Everything ends null or zero, so
// a second call does nothing.
void ScreenBitmap::Free() {
    m_pixels.reset();
    if (m_dc != nullptr) {
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
    }
    if (m_bitmap != nullptr) {
        DeleteObject(m_bitmap);
    }
    m_dc = nullptr;
    m_bitmap = nullptr;
    m_width = m_height = 0;
}

// An unchanged size keeps the bitmap and its picture; any other size discards both.
void ScreenBitmap::Size(int width, int height) {
    if (m_dc != nullptr && width == m_width && height == m_height) {
        return;
    }
    Free();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down, as the frame counts
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_dc = CreateCompatibleDC(nullptr);
    m_previous = SelectObject(m_dc, m_bitmap);
    // GDI and GDI+ draw into the same pixels. At 32 bits a row needs no padding, so the stride is
    // four bytes a pixel: 400 for a width of 100.
    m_pixels = std::make_unique<Gdiplus::Bitmap>(width, height, width * 4, PixelFormat32bppRGB,
                                                 static_cast<BYTE*>(bits));
    m_width = width;
    m_height = height;
}

// Takes over the placeholder's rectangle, id, tab stop and visibility, then destroys it, so the
// dialog finds the canvas under the same id.
MapCanvas::MapCanvas(MapScene& scene, HWND placeholder) : m_scene(scene) {
    RegisterCanvasClass();
    const HWND dialog = GetParent(placeholder);
    RECT place{};
    GetWindowRect(placeholder, &place);
    // From screen to dialog coordinates, which a child's position needs. A RECT is converted as
    // its two corner points.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    const int id = GetDlgCtrlID(placeholder);
    const LONG style = GetWindowLongW(placeholder, GWL_STYLE) & (WS_TABSTOP | WS_VISIBLE);
    m_window = CreateWindowExW(
        0, kClassName, L"", WS_CHILD | WS_CLIPSIBLINGS | DWORD(style), place.left, place.top,
        place.right - place.left, place.bottom - place.top, dialog,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    // In the placeholder's place in the tab order.
    SetWindowPos(m_window, placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    DestroyWindow(placeholder);
    // The pointer is set before the procedure that reads it.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MapCanvas::WindowProc));
    // Sizes sent during creation went to DefWindowProcW, so the first frame is set by hand.
    Resized(place.right - place.left, place.bottom - place.top);
}

// The dialog may have destroyed the window already. If not, clearing the pointer sends later
// messages to DefWindowProcW instead of to an object that is gone.
MapCanvas::~MapCanvas() {
    if (IsWindow(m_window)) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    }
}

void MapCanvas::SetZoom(double zoom) {
    const MapFrame frame = m_scene.Frame().Zoomed(zoom);
    // Compares the zoom the new frame really has, not the one asked for, so a request that changes
    // nothing costs no retrace.
    if (frame.Zoom() == m_scene.Frame().Zoom()) {
        return;
    }
    m_scene.SetFrame(frame);
    RetraceNow();
}

void MapCanvas::SetLayersShown(const MapLayersShown& shown) {
    m_shown = shown;
    BaseChanged();
}

void MapCanvas::BaseChanged() {
    m_basePicture.Invalidate();
    InvalidateRect(m_window, nullptr, FALSE);
}

// Unlike BaseChanged this keeps the base, because Grid 2's path is drawn over it at each paint.
void MapCanvas::PathsChanged() {
    InvalidateRect(m_window, nullptr, FALSE);
}

// A pending settle timer is stopped, since it would only do the same work again.
void MapCanvas::RetraceNow() {
    KillTimer(m_window, kSettleTimer);
    m_resizing = false;
    m_scene.Retrace();
    BaseChanged();
}

void MapCanvas::SettleAfterResize() {
    KillTimer(m_window, kSettleTimer);
    m_resizing = false;
    // If no retrace is needed, the existing layers are still drawn again for the new size.
    if (m_scene.HasLayers() && m_scene.NeedsRetrace()) {
        RetraceNow();
    } else {
        BaseChanged();
    }
}

// Setting a timer under the same id restarts it, so the delay counts from the last resize: sizes
// at 0, 100 and 200 ms settle at about 350 ms. With no layers there is nothing to wait for.
void MapCanvas::Resized(int width, int height) {
    m_scene.SetFrame(MapFrame(width, height, m_scene.Projection().RimKm(), Zoom()));
    if (m_scene.HasLayers()) {
        m_resizing = true;
        SetTimer(m_window, kSettleTimer, kRetraceDelayMs, nullptr);
    }
    InvalidateRect(m_window, nullptr, FALSE);
}

void MapCanvas::DrawBase(int width, int height, HFONT font) {
    m_base.Size(width, height);
    Gdiplus::Graphics graphics(&m_base.Pixels());
    GdiplusMapDrawing drawing(graphics, font);
    DrawMapBase(drawing, m_scene, m_shown);
    DrawBeaconPaths(drawing, m_scene);
    // Recorded after drawing, so that the next Plan can judge the scene against what the base
    // shows.
    m_basePicture.Drawn(m_scene);
}

void MapCanvas::Paint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(m_window, &paint);
    RECT client{};
    GetClientRect(m_window, &client);
    // At least one pixel each way, so an empty client area does not ask for a bitmap of size zero.
    const int width = std::max(1, int(client.right));
    const int height = std::max(1, int(client.bottom));
    const auto font = reinterpret_cast<HFONT>(SendMessageW(GetParent(m_window), WM_GETFONT, 0, 0));

    MapBasePicture::Use use = m_basePicture.Plan(m_scene, m_resizing);
    // On the first paint there is no base yet, whatever the plan says. Once drawn it has the
    // client's size and is copied without stretching.
    if (use == MapBasePicture::Use::kDrawAgain || m_base.Dc() == nullptr) {
        DrawBase(width, height, font);
        use = MapBasePicture::Use::kAsIs;
    }
    // Drawn off the screen, then shown at once: no flicker as a key is typed.
    m_frame.Size(width, height);
    if (use == MapBasePicture::Use::kScaled) {
        const PixelRect place = m_basePicture.ScaledPlace(m_scene.Frame());
        const MapColour outside = MapOutsideColour();
        const HBRUSH brush = CreateSolidBrush(RGB(outside.red, outside.green, outside.blue));
        const RECT all{0, 0, width, height};
        // The stretched base may not cover the whole window, so the rest gets the outside colour
        // first.
        FillRect(m_frame.Dc(), &all, brush);
        DeleteObject(brush);
        SetStretchBltMode(m_frame.Dc(), HALFTONE);
        // HALFTONE stretching requires the brush origin to be set again, or the brush pattern can
        // be misaligned.
        SetBrushOrgEx(m_frame.Dc(), 0, 0, nullptr);
        StretchBlt(m_frame.Dc(), int(std::lround(place.left)), int(std::lround(place.top)),
                   int(std::lround(place.width)), int(std::lround(place.height)), m_base.Dc(), 0, 0,
                   m_base.Width(), m_base.Height(), SRCCOPY);
    } else {
        BitBlt(m_frame.Dc(), 0, 0, width, height, m_base.Dc(), 0, 0, SRCCOPY);
    }
    {
        // The inner block ends the GDI+ drawing before plain GDI touches the same bitmap.
        Gdiplus::Graphics graphics(&m_frame.Pixels());
        GdiplusMapDrawing drawing(graphics, font);
        DrawGrid2PathAndLabels(drawing, m_scene);
    }
    if (GetFocus() == m_window) {
        // DrawFocusRect inverts pixels, so a second call would remove the rectangle; the frame is
        // composed afresh each time, so it stays visible.
        DrawFocusRect(m_frame.Dc(), &client);
    }
    BitBlt(dc, 0, 0, width, height, m_frame.Dc(), 0, 0, SRCCOPY);
    EndPaint(m_window, &paint);
}

std::optional<MapProbe> MapCanvas::ProbeAt(LPARAM position) const {
    const MapPoint point =
        m_scene.Frame().ToMap({double(GET_X_LPARAM(position)), double(GET_Y_LPARAM(position))});
    return ProbeMap(m_scene.Projection(), point);
}

void MapCanvas::OnChar(wchar_t character) {
    switch (character) {
        case L'+':
        // On many keyboards = is the + key without Shift, so both zoom in.
        case L'=':
            SetZoom(Zoom() * kMapZoomStep);
            break;
        case L'-':
            SetZoom(Zoom() / kMapZoomStep);
            break;
        case L'0':
            SetZoom(kMinMapZoom);
            break;
        default:
            break;
    }
}

LRESULT CALLBACK MapCanvas::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* canvas = reinterpret_cast<MapCanvas*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (canvas == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return canvas->Handle(message, wParam, lParam);
}

LRESULT MapCanvas::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            // Claims the background is erased: Paint covers the whole client area, and erasing
            // first would flicker.
            return 1;
        case WM_SIZE:
            Resized(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_TIMER:
            if (wParam == kSettleTimer) {
                SettleAfterResize();
                return 0;
            }
            break;
        case WM_GETDLGCODE:
            // The zoom keys reach the map; Tab and Esc stay the dialog's.
            return DLGC_WANTCHARS;
        case WM_CHAR:
            OnChar(wchar_t(wParam));
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(m_window, nullptr, FALSE);
            return 0;
        case WM_MOUSEWHEEL: {
            // Fine wheels send parts of a notch, so the remainder is kept: three turns of 40 make
            // one step of 120, and -150 zooms out one step and leaves -30.
            m_wheel += GET_WHEEL_DELTA_WPARAM(wParam);
            const int notches = m_wheel / WHEEL_DELTA;
            m_wheel -= notches * WHEEL_DELTA;
            if (notches != 0) {
                SetZoom(Zoom() * std::pow(kMapZoomStep, notches));
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            // Windows reports the leaving once per request, so it is asked for again after each
            // WM_MOUSELEAVE, and at the next move if the request failed.
            if (!m_trackingLeave) {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_window, 0};
                m_trackingLeave = TrackMouseEvent(&track) != FALSE;
            }
            if (onHovered) {
                onHovered(ProbeAt(lParam));
            }
            return 0;
        case WM_MOUSELEAVE:
            m_trackingLeave = false;
            if (onHovered) {
                onHovered(std::nullopt);
            }
            return 0;
        case WM_LBUTTONDOWN:
            // The zoom keys need the focus, so a click takes it even where there is no grid to
            // report.
            SetFocus(m_window);
            if (const std::optional<MapProbe> probe = ProbeAt(lParam); probe && onGridClicked) {
                onGridClicked(probe->grid);
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

}  // namespace tolvane::win32
