// SPDX-License-Identifier: GPL-3.0-or-later
// The map's drawing on a QPainter (map/map_drawing.h), for the window, the
// exported files, the printer and --map-image: what is drawn is decided in
// map/map_painting.h; this only draws it.
#pragma once

#include <string>
#include <unordered_map>

#include <QColor>
#include <QPixmap>

#include "map/map_drawing.h"

class QPainter;

namespace tolvane {

// Labels as drawn (the text on its halo) and the widths of texts, kept by
// the window between paints so that a keystroke draws each label as one
// picture and lays out no text it has measured before.
struct MapLabelPictures {
    std::unordered_map<std::string, QPixmap> pictures;
    std::unordered_map<std::string, double> widths;
    void Clear() {
        pictures.clear();
        widths.clear();
    }
};

QColor ToQColor(MapColour colour);

// Draws with `painter`'s font, anti-aliased; the painter's state is as it
// was once the drawing is gone. Without pictures, labels are drawn as text
// and outlines (files, printing).
class QtMapDrawing final : public MapDrawing {
public:
    explicit QtMapDrawing(QPainter& painter, MapLabelPictures* pictures = nullptr);
    ~QtMapDrawing() override;
    QtMapDrawing(const QtMapDrawing&) = delete;
    QtMapDrawing& operator=(const QtMapDrawing&) = delete;

    void Fill(const PixelShape& shape, MapColour colour) override;
    void Stroke(const PixelShape& shape, const MapPen& pen) override;
    double TextHeight() override;
    double TextWidth(const std::string& text) override;
    void Text(PixelPoint at, const std::string& text, MapColour colour, bool halo) override;
    void ClipToDisc(const PixelCircle& disc) override;
    void Unclip() override;

private:
    const QPixmap& LabelPicture(const std::string& text, MapColour colour);

    QPainter& m_painter;
    MapLabelPictures* m_pictures;
    double m_textHeight;
    std::string m_pictureKind;  // what a label's picture depends on besides text and colour
};

}  // namespace tolvane
