// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/gdiplus_drawing.h"

// GDI+ needs the COM stream interfaces that the lean Windows headers leave out.
#include <objidl.h>

#include <gdiplus.h>

#include <algorithm>
#include <vector>

#include "map/map_file_format.h"
#include "map/map_painting.h"
#include "win32/wide_text.h"

namespace tolvane::win32 {

namespace {

// The halo under a label: pale, a little wider than a stroke of the text.
const Gdiplus::Color kHaloColour(200, 255, 255, 255);
constexpr float kHaloWidth = 2.5F;

Gdiplus::Color ToColor(MapColour colour) {
    return Gdiplus::Color(colour.alpha, colour.red, colour.green, colour.blue);
}

Gdiplus::PointF ToPoint(PixelPoint point) {
    return {static_cast<Gdiplus::REAL>(point.x), static_cast<Gdiplus::REAL>(point.y)};
}

// Even-odd, as the map's fills are.
void AddShape(Gdiplus::GraphicsPath& path, const PixelShape& shape) {
    std::vector<Gdiplus::PointF> points;
    for (const PixelShape::Figure& figure : shape.figures) {
        if (figure.points.size() < 2) {
            continue;
        }
        points.clear();
        for (const PixelPoint& point : figure.points) {
            points.push_back(ToPoint(point));
        }
        path.StartFigure();
        path.AddLines(points.data(), static_cast<INT>(points.size()));
        if (figure.closed) {
            path.CloseFigure();
        }
    }
    for (const PixelCircle& circle : shape.circles) {
        path.StartFigure();
        path.AddEllipse(static_cast<Gdiplus::REAL>(circle.centre.x - circle.radius),
                        static_cast<Gdiplus::REAL>(circle.centre.y - circle.radius),
                        static_cast<Gdiplus::REAL>(2.0 * circle.radius),
                        static_cast<Gdiplus::REAL>(2.0 * circle.radius));
    }
}

// Text laid out from its top left corner, without the padding GDI+ adds by
// default. The corner is placed by the map's own measure, so that the text
// and its outline fall together (Wine centres the two apart).
std::unique_ptr<Gdiplus::StringFormat> TextFormat() {
    auto format =
        std::make_unique<Gdiplus::StringFormat>(Gdiplus::StringFormat::GenericTypographic());
    format->SetFormatFlags(format->GetFormatFlags() | Gdiplus::StringFormatFlagsNoWrap |
                           Gdiplus::StringFormatFlagsNoClip |
                           Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
    return format;
}

bool PngEncoder(CLSID& encoder) {
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) {
        return false;
    }
    std::vector<unsigned char> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) {
        return false;
    }
    for (UINT i = 0; i < count; ++i) {
        if (std::wstring_view(codecs[i].MimeType) == L"image/png") {
            encoder = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

}  // namespace

GdiplusSession::GdiplusSession() {
    const Gdiplus::GdiplusStartupInput input;
    m_started = Gdiplus::GdiplusStartup(&m_token, &input, nullptr) == Gdiplus::Ok;
}

GdiplusSession::~GdiplusSession() {
    if (m_started) {
        Gdiplus::GdiplusShutdown(m_token);
    }
}

GdiplusMapDrawing::GdiplusMapDrawing(Gdiplus::Graphics& graphics, HFONT font)
    : m_graphics(graphics), m_format(TextFormat()) {
    HDC screen = GetDC(nullptr);
    m_font = std::make_unique<Gdiplus::Font>(screen, font);
    ReleaseDC(nullptr, screen);
    m_textHeight = m_font->GetHeight(&m_graphics);
    m_graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Pixel centres at half pixels, as the frame (and Qt) has them.
    m_graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    m_graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
}

GdiplusMapDrawing::~GdiplusMapDrawing() {
    m_graphics.ResetClip();
}

void GdiplusMapDrawing::Fill(const PixelShape& shape, MapColour colour) {
    const Gdiplus::SolidBrush brush(ToColor(colour));
    if (shape.figures.empty() && shape.circles.size() == 1) {
        const PixelCircle& circle = shape.circles[0];
        m_graphics.FillEllipse(&brush, static_cast<Gdiplus::REAL>(circle.centre.x - circle.radius),
                               static_cast<Gdiplus::REAL>(circle.centre.y - circle.radius),
                               static_cast<Gdiplus::REAL>(2.0 * circle.radius),
                               static_cast<Gdiplus::REAL>(2.0 * circle.radius));
        return;
    }
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    AddShape(path, shape);
    m_graphics.FillPath(&brush, &path);
}

void GdiplusMapDrawing::Stroke(const PixelShape& shape, const MapPen& pen) {
    Gdiplus::Pen line(ToColor(pen.colour), static_cast<Gdiplus::REAL>(pen.width));
    line.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    line.SetLineJoin(Gdiplus::LineJoinRound);
    if (pen.style == MapLineStyle::kDashed) {
        // Dashes four widths long with gaps of two, as Qt draws them.
        const Gdiplus::REAL pattern[] = {4.0F, 2.0F};
        line.SetDashPattern(pattern, 2);
    }
    Gdiplus::GraphicsPath path;
    AddShape(path, shape);
    m_graphics.DrawPath(&line, &path);
}

double GdiplusMapDrawing::TextHeight() {
    return m_textHeight;
}

double GdiplusMapDrawing::TextWidth(const std::string& text) {
    const std::wstring wide = WideFromStored(text);
    Gdiplus::RectF box;
    m_graphics.MeasureString(wide.c_str(), static_cast<INT>(wide.size()), m_font.get(),
                             Gdiplus::PointF(0.0F, 0.0F), m_format.get(), &box);
    return box.Width;
}

void GdiplusMapDrawing::Text(PixelPoint at, const std::string& text, MapColour colour, bool halo) {
    const std::wstring wide = WideFromStored(text);
    const double width = TextWidth(text);
    // From the top left corner: Wine lays out text in a box shorter than
    // its line as no text at all.
    const Gdiplus::PointF corner(static_cast<Gdiplus::REAL>(at.x - width / 2.0),
                                 static_cast<Gdiplus::REAL>(at.y - m_textHeight / 2.0));
    if (halo) {
        // The outline of the text itself, at the font's size in pixels.
        Gdiplus::FontFamily family;
        m_font->GetFamily(&family);
        const Gdiplus::REAL emPixels =
            m_font->GetSize() *
            (m_font->GetUnit() == Gdiplus::UnitPoint ? m_graphics.GetDpiY() / 72.0F : 1.0F);
        Gdiplus::GraphicsPath outline;
        outline.AddString(wide.c_str(), static_cast<INT>(wide.size()), &family, m_font->GetStyle(),
                          emPixels, corner, m_format.get());
        Gdiplus::Pen pen(kHaloColour, kHaloWidth);
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        m_graphics.DrawPath(&pen, &outline);
    }
    const Gdiplus::SolidBrush brush(ToColor(colour));
    m_graphics.DrawString(wide.c_str(), static_cast<INT>(wide.size()), m_font.get(), corner,
                          m_format.get(), &brush);
}

void GdiplusMapDrawing::ClipToDisc(const PixelCircle& disc) {
    Gdiplus::GraphicsPath path;
    PixelShape shape;
    shape.circles.push_back(disc);
    AddShape(path, shape);
    m_graphics.SetClip(&path);
}

void GdiplusMapDrawing::Unclip() {
    m_graphics.ResetClip();
}

HFONT MessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) == 0) {
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

namespace {

// The map of `scene` traced for a square of `pixels`, drawn `scale` times as
// large on a white bitmap.
std::unique_ptr<Gdiplus::Bitmap> MapBitmap(const MapScene& scene, const MapLayersShown& shown,
                                           int pixels, int scale) {
    const MapScene sized = SceneForSquare(scene, pixels);
    auto bitmap =
        std::make_unique<Gdiplus::Bitmap>(pixels * scale, pixels * scale, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(bitmap.get());
    graphics.Clear(Gdiplus::Color(255, 255, 255, 255));
    graphics.ScaleTransform(Gdiplus::REAL(scale), Gdiplus::REAL(scale));
    HFONT font = MessageFont();
    {
        GdiplusMapDrawing drawing(graphics, font);
        DrawMap(drawing, sized, shown);
    }
    DeleteObject(font);
    return bitmap;
}

// Twice the pixels of an exported map for a page: sharp on paper.
constexpr int kPrintSharpness = 2;

}  // namespace

bool WriteMapPng(const std::wstring& fileName, const MapScene& scene, const MapLayersShown& shown,
                 int pixels) {
    CLSID encoder{};
    if (!PngEncoder(encoder)) {
        return false;
    }
    pixels = std::clamp(pixels, kSmallestMapImagePixels, kLargestMapImagePixels);
    const std::unique_ptr<Gdiplus::Bitmap> bitmap = MapBitmap(scene, shown, pixels, 1);
    return bitmap->Save(fileName.c_str(), &encoder, nullptr) == Gdiplus::Ok;
}

bool PrintMapPage(HDC printer, const std::wstring& documentName, const MapScene& scene,
                  const MapLayersShown& shown) {
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = documentName.c_str();
    if (StartDocW(printer, &document) <= 0) {
        return false;
    }
    StartPage(printer);
    {
        const int width = GetDeviceCaps(printer, HORZRES);
        const int height = GetDeviceCaps(printer, VERTRES);
        const int side = std::min(width, height);
        const std::unique_ptr<Gdiplus::Bitmap> bitmap =
            MapBitmap(scene, shown, kDefaultMapImagePixels, kPrintSharpness);
        Gdiplus::Graphics page(printer);
        page.SetPageUnit(Gdiplus::UnitPixel);
        page.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        page.DrawImage(bitmap.get(), (width - side) / 2, (height - side) / 2, side, side);
    }
    EndPage(printer);
    return EndDoc(printer) > 0;
}

}  // namespace tolvane::win32
