// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_painting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "geodesy/grid_square.h"
#include "map/map_base_picture.h"

using namespace tolvane;

namespace {

// Records what the map draws, with text of a fixed size, as any front end's
// drawing would receive it.
class RecordingDrawing final : public MapDrawing {
public:
    // The clipped flag is copied when the text is drawn, so a test can still tell afterwards which
    // labels were drawn under the clip.
    struct Label {
        std::string text;
        PixelPoint at;
        bool halo = false;
        bool clipped = false;
    };

    // Colours are kept in the order of the calls, which lets a test ask what was painted first.
    void Fill(const PixelShape& shape, MapColour colour) override {
        fills.push_back(colour);
        CheckInside(shape);
    }
    void Stroke(const PixelShape& shape, const MapPen&) override { CheckInside(shape); }
    double TextHeight() override { return 12.0; }
    // A six-character grid is always 42 wide and 12 high, so whether two labels collide does not
    // depend on a system's fonts.
    double TextWidth(const std::string& text) override { return 7.0 * text.size(); }
    void Text(PixelPoint at, const std::string& text, MapColour, bool halo) override {
        labels.push_back({text, at, halo, clipped});
    }
    // One flag is enough because clips may not nest: each Unclip goes back to no clip at all. The
    // disc stays recorded after that, for the tests to read.
    void ClipToDisc(const PixelCircle& disc) override {
        EXPECT_FALSE(clipped) << "clips nest";
        clipped = true;
        this->disc = disc;
    }
    void Unclip() override {
        EXPECT_TRUE(clipped);
        clipped = false;
    }

    bool Has(const std::string& text) const {
        return std::any_of(labels.begin(), labels.end(),
                           [&text](const Label& label) { return label.text == text; });
    }

    // Labels of Maidenhead fields: two capital letters.
    long FieldLabels() const {
        // Both conditions are needed: "N" is too short, and a spoke's "30" has the length but no
        // capitals.
        return std::count_if(labels.begin(), labels.end(), [](const Label& label) {
            return label.text.size() == 2 && std::isupper(label.text[0]) != 0 &&
                   std::isupper(label.text[1]) != 0;
        });
    }

    std::vector<MapColour> fills;
    std::vector<Label> labels;
    bool clipped = false;
    PixelCircle disc;
    int pointsOutside = 0;  // figures' points beyond the frame's area by more than the rim

private:
    // Adds to a count instead of failing at once, so a test checks the total after the whole map
    // is drawn.
    void CheckInside(const PixelShape& shape) {
        for (const PixelShape::Figure& figure : shape.figures) {
            pointsOutside += static_cast<int>(
                std::count_if(figure.points.begin(), figure.points.end(), [](PixelPoint point) {
                    // These bounds belong to the 400 by 400 frame set in SceneOf, with one pixel
                    // to spare; they have to change along with it.
                    return point.x < -1.0 || point.y < -1.0 || point.x > 401.0 || point.y > 401.0;
                }));
        }
    }
};

// The two empty values leave the path without a long way round, and the grid's own text serves as
// its label.
MapPathEnds PathTo(const char* grid, bool beacon) {
    return {GridToLatLon("FN31pr"), GridToLatLon(grid), std::nullopt, std::nullopt, grid, beacon};
}

MapScene SceneOf(std::vector<MapPathEnds> paths) {
    MapScene scene(GridToLatLon("FN31pr"));
    // The frame needs the projection's rim, so the scene has to exist first. Retrace comes last,
    // when the frame and the paths are both in place.
    scene.SetFrame(MapFrame(400, 400, scene.Projection().RimKm()));
    scene.SetPaths(std::move(paths));
    scene.Retrace();
    return scene;
}

TEST(MapPainting, TheWholeMapStartsWithTheOutsideAndKeepsItsClipsBalanced) {
    const MapScene scene = SceneOf({PathTo("JN58td", false), PathTo("QF56od", true)});
    RecordingDrawing drawing;
    DrawMap(drawing, scene, MapLayersShown{});
    ASSERT_FALSE(drawing.fills.empty());
    // Later fills cover earlier ones, so the surroundings have to be painted before anything on
    // the disc.
    EXPECT_EQ(drawing.fills.front(), MapOutsideColour());
    EXPECT_FALSE(drawing.clipped);
    EXPECT_EQ(drawing.pointsOutside, 0);
    // The disc fills the square frame: its centre is at 200 and its radius is half of 400.
    EXPECT_NEAR(drawing.disc.centre.x, 200.0, 1e-9);
    EXPECT_NEAR(drawing.disc.radius, 200.0, 1e-9);
    // Rings, spokes, fields and both paths' labels, all on the clipped disc.
    EXPECT_TRUE(drawing.Has("N"));
    // A lower bound, well under the 324 fields there are, leaves the drawing free to drop labels.
    EXPECT_GT(drawing.FieldLabels(), 50);
    EXPECT_TRUE(drawing.Has("JN58td"));
    EXPECT_TRUE(drawing.Has("QF56od"));
    EXPECT_TRUE(std::all_of(drawing.labels.begin(), drawing.labels.end(),
                            [](const RecordingDrawing::Label& label) { return label.clipped; }));
}

// Labels that would cover one another: Grid 2's stays, the beacon's gives
// way; fields switched off draw no field labels.
TEST(MapPainting, ABeaconsLabelGivesWayToGrid2sAndHiddenLayersDrawNothing) {
    // The two grids are neighbours less than 5 km apart, while a pixel of this frame spans about
    // 100 km, so both labels want the same place.
    const MapScene scene = SceneOf({PathTo("JN58td", false), PathTo("JN58te", true)});
    RecordingDrawing keystroke;
    DrawGrid2PathAndLabels(keystroke, scene);
    EXPECT_TRUE(keystroke.Has("JN58td"));
    EXPECT_FALSE(keystroke.Has("JN58te"));

    RecordingDrawing base;
    DrawMapBase(base, scene, MapLayersShown{false, false});
    EXPECT_EQ(base.FieldLabels(), 0);
    // The spokes' labels stay although both flags are off.
    EXPECT_TRUE(base.Has("N"));
}

TEST(MapBasePicture, DrawnAgainOnlyWhenItNoLongerFits) {
    MapScene scene = SceneOf({PathTo("JN58td", false)});
    MapBasePicture picture;
    // Plan only says what to do. Drawn has to follow the drawing itself, as it tells the picture
    // which scene it now shows.
    EXPECT_EQ(picture.Plan(scene, false), MapBasePicture::Use::kDrawAgain);
    picture.Drawn(scene);
    EXPECT_EQ(picture.Plan(scene, false), MapBasePicture::Use::kAsIs);
    // A keystroke (Grid 2's path) keeps it; a new beacon does not.
    scene.SetPaths({PathTo("JN58te", false)});
    EXPECT_EQ(picture.Plan(scene, false), MapBasePicture::Use::kAsIs);
    scene.SetPaths({PathTo("JN58te", false), PathTo("QF56od", true)});
    // The second argument says that a resize is going on. Even then a new beacon forces a fresh
    // drawing, since scaling cannot add a path.
    EXPECT_EQ(picture.Plan(scene, true), MapBasePicture::Use::kDrawAgain);
    picture.Drawn(scene);

    // While the user resizes, the old picture is scaled about the centre.
    scene.SetFrame(MapFrame(600, 300, scene.Projection().RimKm()));
    EXPECT_EQ(picture.Plan(scene, true), MapBasePicture::Use::kScaled);
    const PixelRect place = picture.ScaledPlace(scene.Frame());
    // The shorter side, 300, sets the new size. The square then stands in the middle of the width:
    // (600 - 300) / 2 = 150 from the left.
    EXPECT_DOUBLE_EQ(place.width, 300.0);
    EXPECT_DOUBLE_EQ(place.left, 150.0);
    EXPECT_DOUBLE_EQ(place.top, 0.0);
    EXPECT_EQ(picture.Plan(scene, false), MapBasePicture::Use::kDrawAgain);
    picture.Drawn(scene);
    // Without this call the picture just drawn would be used as it is.
    picture.Invalidate();
    EXPECT_EQ(picture.Plan(scene, false), MapBasePicture::Use::kDrawAgain);
}

}  // namespace
