// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_painting.h"

#include <algorithm>
#include <vector>

namespace tolvane {

namespace {

// The map's colours, in one place: sea and land clearly apart, lines that
// stay readable over both.
constexpr MapColour kOutsideColour{0xf4, 0xf4, 0xf4};
constexpr MapColour kSeaColour{0xa9, 0xcc, 0xe8};
constexpr MapColour kLandColour{0xee, 0xe3, 0xbd};
constexpr MapColour kCoastColour{0x7a, 0x66, 0x44};
constexpr MapColour kBorderColour{0xa8, 0x7c, 0x6c};
// The fourth value is alpha: 0x48 is 72 of 255, about 28 per cent, so land and sea stay visible
// under the night.
constexpr MapColour kNightColour{0x10, 0x18, 0x40, 0x48};
constexpr MapColour kFieldColour{0x30, 0x50, 0xb0, 0x90};
constexpr MapColour kRingColour{0x50, 0x50, 0x50, 0xa0};
constexpr MapColour kLabelColour{0x20, 0x20, 0x20};
constexpr MapColour kShortPathColour{0xd0, 0x10, 0x10};
constexpr MapColour kBeaconColour{0x10, 0x80, 0x30};
// The paths' labels a shade darker than their lines, to read as text.
constexpr MapColour kShortPathLabelColour{0xa0, 0x0c, 0x0c};
constexpr MapColour kBeaconLabelColour{0x0c, 0x62, 0x25};
constexpr MapColour kCentreColour{0x00, 0x00, 0x00};
constexpr MapColour kAntennaColour{0x80, 0x20, 0xa0};
// The antenna's line is as wide as a path's and a little more, so that it
// reads over Grid 2's path when they coincide.
constexpr double kAntennaWidth = 3.0;

constexpr double kCoastWidth = 0.7;
constexpr double kBorderWidth = 0.5;
constexpr double kFieldWidth = 0.6;
constexpr double kRingWidth = 0.6;
constexpr double kPathWidth = 2.0;
constexpr double kBeaconPathWidth = 1.2;
constexpr double kEndRadius = 3.5;
// Field labels closer together than this many of their own heights are left
// out (near the poles and the rim, where the fields crowd together).
constexpr double kLabelSpacing = 0.4;
// Paths' labels stand this many line heights above their ends.
constexpr double kPathLabelRise = 0.8;
// Ring labels run along the spoke this far east of north, degrees.
constexpr double kRingLabelBearing = 15.0;

// An upright rectangle in pixels, used to keep labels from covering one another.
struct PixelBox {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;

    // The comparisons are strict, so boxes that merely share an edge do not intersect and labels
    // may touch.
    bool Intersects(const PixelBox& other) const {
        return left < other.left + other.width && other.left < left + width &&
               top < other.top + other.height && other.top < top + height;
    }
};

PixelBox BoxAround(PixelPoint centre, double width, double height) {
    return {centre.x - width / 2.0, centre.y - height / 2.0, width, height};
}

PixelPoint Centre(const MapFrame& frame) {
    return {frame.Width() / 2.0, frame.Height() / 2.0};
}

// The rim's circle in pixels. In a square of 1000 pixels its radius is 500 at zoom 1 and 1000 at
// zoom 2, when it reaches past the area's edges.
PixelCircle Disc(const MapScene& scene) {
    const MapFrame& frame = scene.Frame();
    return {Centre(frame), scene.Projection().RimKm() / frame.KmPerPixel()};
}

// True when the whole box lies on the disc (a disc holds a box when it holds
// its corners).
bool OnDisc(const PixelCircle& disc, const PixelBox& box) {
    const auto inside = [&disc](double x, double y) {
        const double dx = x - disc.centre.x;
        const double dy = y - disc.centre.y;
        return dx * dx + dy * dy <= disc.radius * disc.radius;
    };
    const double right = box.left + box.width;
    const double bottom = box.top + box.height;
    return inside(box.left, box.top) && inside(right, box.top) && inside(box.left, bottom) &&
           inside(right, bottom);
}

// Converts one line from kilometres to pixels and appends it to the shape. An empty line adds
// nothing, so a figure made here has at least one point.
void AddFigure(PixelShape& shape, const MapFrame& frame, const MapPolyline& line, bool closed) {
    if (line.empty()) {
        return;
    }
    PixelShape::Figure figure;
    figure.points.reserve(line.size());
    for (const MapPoint& point : line) {
        figure.points.push_back(frame.ToPixels(point));
    }
    figure.closed = closed;
    shape.figures.push_back(std::move(figure));
}

PixelShape Polylines(const MapFrame& frame, const std::vector<MapPolyline>& lines,
                     bool closed = false) {
    PixelShape shape;
    shape.figures.reserve(lines.size());
    for (const MapPolyline& line : lines) {
        AddFigure(shape, frame, line, closed);
    }
    return shape;
}

// With withRimDisk the rim's circle joins the rings, and the even-odd rule turns the fill inside
// out: the rings become holes and the rest of the disc is filled. This serves areas whose outside
// is what a ring encloses.
PixelShape Filled(const MapScene& scene, const MapFill& fill) {
    PixelShape shape = Polylines(scene.Frame(), fill.rings, true);
    if (fill.withRimDisk) {
        shape.circles.push_back(Disc(scene));
    }
    return shape;
}

PixelShape Circle(PixelPoint centre, double radius) {
    PixelShape shape;
    shape.circles.push_back({centre, radius});
    return shape;
}

PixelShape Line(PixelPoint from, PixelPoint to) {
    PixelShape shape;
    shape.figures.push_back({{from, to}, false});
    return shape;
}

// Places the labels greedily in the scene's order: an earlier label keeps its place and a later
// one that meets it is dropped. Relies on the caller's clip to the disc.
void DrawFieldLabels(MapDrawing& drawing, const MapScene& scene) {
    const double height = drawing.TextHeight();
    const double gap = kLabelSpacing * height;
    const PixelCircle disc = Disc(scene);
    std::vector<PixelBox> taken;
    for (const MapLabel& label : scene.Fields().labels) {
        const PixelPoint at = scene.Frame().ToPixels(label.at);
        // The gap is added on both sides of the text. At a text height of 10 it is 4, so the box
        // is 18 high and two texts one above the other keep at least 8 pixels between them.
        const PixelBox box =
            BoxAround(at, drawing.TextWidth(label.text) + 2.0 * gap, height + 2.0 * gap);
        if (!OnDisc(disc, box) ||
            std::any_of(taken.begin(), taken.end(),
                        [&box](const PixelBox& other) { return other.Intersects(box); })) {
            continue;
        }
        // Dropped labels are not recorded, so they do not block later ones.
        taken.push_back(box);
        drawing.Text(at, label.text, kFieldColour, false);
    }
}

// Draws the lines in one stroke, then the labels over them, with halos. DrawMapBase calls it while
// the clip to the disc is in force.
void DrawRingsAndSpokes(MapDrawing& drawing, const MapScene& scene) {
    const MapFrame& frame = scene.Frame();
    const PixelPoint centre = Centre(frame);
    const std::vector<RangeRing> rings = scene.RangeRings();
    const std::vector<BearingSpoke> spokes = scene.BearingSpokes();
    PixelShape lines;
    for (const RangeRing& ring : rings) {
        // On this projection a distance from the centre is a plain radius, so a ring needs no
        // tracing, just its kilometres turned into pixels.
        lines.circles.push_back({centre, ring.km / frame.KmPerPixel()});
    }
    for (const BearingSpoke& spoke : spokes) {
        lines.figures.push_back({{centre, frame.ToPixels(spoke.rim)}, false});
    }
    drawing.Stroke(lines, {kRingColour, kRingWidth});

    // Ring labels along one spoke, every other one when they would crowd;
    // spoke labels just inside the rim.
    const double height = drawing.TextHeight();
    // The rings are evenly spaced, so the first two give the gap for all.
    const double ringGap =
        (rings.size() > 1 ? rings[1].km - rings[0].km : 1.0) / frame.KmPerPixel();
    // With a line height of 12, rings 25 pixels apart are closer than 30, so every second one is
    // labelled: 2000, 4000 and so on. Zooming in widens the gap and brings the others back.
    const int every = ringGap < 2.5 * height ? 2 : 1;
    // Ring labels stop two line heights short of the rim, which leaves room for the spoke labels,
    // centred 1.2 line heights inside it. At a height of 12 and 40 km per pixel that is 960 km.
    const double lastLabelKm = scene.Projection().RimKm() - 2.0 * height * frame.KmPerPixel();
    for (std::size_t i = 0; i < rings.size(); ++i) {
        // i counts from 0 and rings from 1, hence i + 1: with every at 2 the even thousands are
        // kept.
        if ((i + 1) % every != 0 || rings[i].km > lastLabelKm) {
            continue;
        }
        const MapPoint at = MapProjection::FromPolar({rings[i].km, kRingLabelBearing});
        drawing.Text(frame.ToPixels(at), rings[i].label, kLabelColour, true);
    }
    // The inset is a length in pixels turned into km, so the labels keep their distance from the
    // rim at any zoom.
    const double inset = 1.2 * height * frame.KmPerPixel();
    for (const BearingSpoke& spoke : spokes) {
        const MapPoint at =
            MapProjection::FromPolar({scene.Projection().RimKm() - inset, spoke.bearing});
        drawing.Text(frame.ToPixels(at), spoke.label, kLabelColour, true);
    }
}

// The lines of the beacons' paths, or of Grid 2's, and their ends.
void DrawPathLines(MapDrawing& drawing, const MapScene& scene, bool beacons) {
    const MapFrame& frame = scene.Frame();
    const MapColour colour = beacons ? kBeaconColour : kShortPathColour;
    const double width = beacons ? kBeaconPathWidth : kPathWidth;
    for (const MapPath& path : scene.Paths()) {
        if (path.beacon != beacons) {
            continue;
        }
        // The long path goes first, so that the short path and the end's dot lie on top where they
        // meet.
        drawing.Stroke(Polylines(frame, path.longPath), {colour, width, MapLineStyle::kDashed});
        drawing.Stroke(Polylines(frame, path.shortPath), {colour, width});
        drawing.Fill(Circle(frame.ToPixels(path.end), kEndRadius), colour);
    }
}

}  // namespace

MapColour MapOutsideColour() {
    return kOutsideColour;
}

// Paints from the bottom up, each layer over the last: the area, the sea, land with borders and
// coast, night, fields, then rings and spokes. The order matters, because a filled layer moved
// later would hide the lines under it.
void DrawMapBase(MapDrawing& drawing, const MapScene& scene, const MapLayersShown& shown) {
    const MapFrame& frame = scene.Frame();
    PixelShape area;
    area.figures.push_back(
        {{{0.0, 0.0}, {frame.Width(), 0.0}, {frame.Width(), frame.Height()}, {0.0, frame.Height()}},
         true});
    drawing.Fill(area, kOutsideColour);
    const PixelCircle disc = Disc(scene);
    PixelShape disk;
    disk.circles.push_back(disc);
    drawing.Fill(disk, kSeaColour);
    // Land, night, lines and labels may reach past the rim; the clip cuts them there until Unclip
    // below.
    drawing.ClipToDisc(disc);

    drawing.Fill(Filled(scene, scene.World().land), kLandColour);
    drawing.Stroke(Polylines(frame, scene.World().borders), {kBorderColour, kBorderWidth});
    // The coast: the land's rings themselves, without the rim's disk.
    drawing.Stroke(Polylines(frame, scene.World().land.rings, true), {kCoastColour, kCoastWidth});

    // Night comes after the land, which it darkens, and before the fields and rings, whose lines
    // and labels it must not dim. The scene may have no night, so it is tested before it is
    // dereferenced.
    if (shown.night && scene.Night()) {
        drawing.Fill(Filled(scene, *scene.Night()), kNightColour);
    }
    if (shown.fields) {
        drawing.Stroke(Polylines(frame, scene.Fields().lines), {kFieldColour, kFieldWidth});
        DrawFieldLabels(drawing, scene);
    }
    DrawRingsAndSpokes(drawing, scene);
    drawing.Unclip();
    // The rim is stroked after Unclip, since the clip would cut away the outer half of the line's
    // width.
    drawing.Stroke(disk, {kCoastColour, kCoastWidth});
}

// Sets and removes its own clip, so it can be drawn into a kept picture apart from the other
// steps. It belongs after DrawMapBase, whose opaque area and sea would cover it.
void DrawBeaconPaths(MapDrawing& drawing, const MapScene& scene) {
    drawing.ClipToDisc(Disc(scene));
    DrawPathLines(drawing, scene, true);
    drawing.Unclip();
}

// Draws the lines first and the labels last, so that a path does not cross a label. Beacon lines
// are not drawn here, though their labels are, because which of them fit depends on where Grid 2's
// label stands.
void DrawGrid2PathAndLabels(MapDrawing& drawing, const MapScene& scene) {
    const MapFrame& frame = scene.Frame();
    drawing.ClipToDisc(Disc(scene));
    DrawPathLines(drawing, scene, false);
    const PixelPoint centre = Centre(frame);
    drawing.Fill(Circle(centre, kEndRadius), kCentreColour);

    // The labels, Grid 2's first: one that would cover another is left out.
    const double height = drawing.TextHeight();
    // The centre's dot counts as taken from the start, a box of 7 by 7 pixels, so no label covers
    // it.
    std::vector<PixelBox> taken{BoxAround(centre, 2.0 * kEndRadius, 2.0 * kEndRadius)};
    const auto overlaps = [&taken](const PixelBox& box) {
        return std::any_of(taken.begin(), taken.end(),
                           [&box](const PixelBox& other) { return other.Intersects(box); });
    };
    // false comes first: Grid 2's labels claim their places before any beacon's does.
    for (const bool beacons : {false, true}) {
        const MapColour colour = beacons ? kBeaconLabelColour : kShortPathLabelColour;
        for (const MapPath& path : scene.Paths()) {
            if (path.beacon != beacons) {
                continue;
            }
            PixelPoint at = frame.ToPixels(path.end);
            // Pixels count downward, so subtracting raises the label above its dot.
            at.y -= height * kPathLabelRise;
            // A label whose middle already lies on a placed one is left out
            // before its text is measured: with many beacons, most are.
            if (overlaps(BoxAround(at, 1.0, height))) {
                continue;
            }
            // The box now has the text's real width; a label that passed the narrow test can still
            // meet a neighbour at its sides.
            const PixelBox box = BoxAround(at, drawing.TextWidth(path.label), height);
            if (overlaps(box)) {
                continue;
            }
            taken.push_back(box);
            drawing.Text(at, path.label, colour, true);
        }
    }
    drawing.Unclip();
}

// Needs no clip, since both lines end on the rim. The target goes first, so the solid heading lies
// over it when the two coincide.
void DrawAntenna(MapDrawing& drawing, const MapScene& scene, std::optional<double> heading,
                 std::optional<double> target) {
    const MapFrame& frame = scene.Frame();
    const PixelPoint centre = Centre(frame);
    const double rimKm = scene.Projection().RimKm();
    if (target) {
        drawing.Stroke(Line(centre, frame.ToPixels(MapProjection::FromPolar({rimKm, *target}))),
                       {kAntennaColour, kAntennaWidth / 2.0, MapLineStyle::kDashed});
    }
    if (heading) {
        drawing.Stroke(Line(centre, frame.ToPixels(MapProjection::FromPolar({rimKm, *heading}))),
                       {kAntennaColour, kAntennaWidth});
    }
}

MapScene SceneForSquare(const MapScene& scene, double pixels) {
    // Works on a copy, so the window's scene keeps its own frame and lines.
    MapScene copy = scene;
    copy.SetFrame(MapFrame(pixels, pixels, scene.Projection().RimKm(), scene.Frame().Zoom()));
    // Must follow SetFrame: the lines are traced for a frame's scale. From a square of 600 pixels
    // to one of 3000, a pixel covers a fifth of the kilometres, and the old curves could show
    // corners.
    copy.Retrace();
    return copy;
}

// Each call paints over the one before, so the order is fixed. The antenna is not included; a
// caller that wants it calls DrawAntenna afterwards.
void DrawMap(MapDrawing& drawing, const MapScene& scene, const MapLayersShown& shown) {
    DrawMapBase(drawing, scene, shown);
    DrawBeaconPaths(drawing, scene);
    DrawGrid2PathAndLabels(drawing, scene);
}

}  // namespace tolvane
