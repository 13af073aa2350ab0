// SPDX-License-Identifier: GPL-3.0-or-later
// The map drawn with GDI+ and written as PNG by its encoder, read back with
// GDI+: the picture's size, sea and land where the projection puts them.
#include <gtest/gtest.h>

#include <objidl.h>

#include <gdiplus.h>

#include "geodesy/grid_square.h"
#include "map/map_painting.h"
#include "tests/support/temp_dir.h"
#include "win32/gdiplus_drawing.h"

using namespace tolvane;

namespace {

TEST(MapPng, WrittenWithGdiplusShowsLandAndSeaWhereTheyAre) {
    const win32::GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Started());
    MapScene scene(GridToLatLon("FN31pr"));
    scene.SetPaths({{GridToLatLon("FN31pr"), GridToLatLon("JN58td"), std::nullopt, std::nullopt,
                     "JN58td", false}});
    const TempDir dir;
    const std::wstring file = (dir / "map.png").wstring();
    ASSERT_TRUE(win32::WriteMapPng(file, scene, MapLayersShown{false, false}, 400));

    Gdiplus::Bitmap picture(file.c_str());
    ASSERT_EQ(picture.GetLastStatus(), Gdiplus::Ok);
    ASSERT_EQ(picture.GetWidth(), 400u);
    ASSERT_EQ(picture.GetHeight(), 400u);
    const MapScene sized = SceneForSquare(scene, 400);
    const auto redOverBlue = [&](LatLon position) {
        const PixelPoint at = sized.Frame().ToPixels(sized.Projection().Forward(position));
        Gdiplus::Color colour;
        picture.GetPixel(static_cast<INT>(at.x), static_cast<INT>(at.y), &colour);
        return static_cast<int>(colour.GetR()) - static_cast<int>(colour.GetB());
    };
    EXPECT_GT(redOverBlue({40.0, 100.0}), 20);   // Kansas: land
    EXPECT_LT(redOverBlue({35.0, 45.0}), -20);   // the North Atlantic: sea
    EXPECT_GT(redOverBlue({60.0, -100.0}), 20);  // Siberia
    EXPECT_LT(redOverBlue({0.0, 120.0}), -20);   // the Pacific

    // A folder that does not exist: refused, nothing written.
    EXPECT_FALSE(
        win32::WriteMapPng((dir / "none" / "map.png").wstring(), scene, MapLayersShown{}, 400));
}

}  // namespace
