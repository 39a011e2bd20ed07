// Picture geometry for fills (bars and radial rings) and how images draw.
#include <gtest/gtest.h>

#include "engine/render/Camera2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiSystem.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

// With a side of 100, a fill amount of 0.25 cuts at exactly 25 units, and a position divided by
// 100 is its texture coordinate.
const Rect kBox{0, 0, 100, 100};

ImageMesh Mesh(FillMethod method, float amount, FillOrigin origin = 0, bool clockwise = true) {
    ImageMesh mesh;
    BuildImageMesh(kBox, method, amount, origin, clockwise, mesh);
    return mesh;
}

TEST(ImageMeshTest, GivenNoFillOrAFullFill_ThenOneQuadCoversTheRect) {
    // The first mesh shows that the amount is ignored without a fill method. The second shows that
    // a full ring falls back to the plain quad instead of a fan.
    for (const ImageMesh& m : {Mesh(FillMethod::None, 0.3f), Mesh(FillMethod::Radial360, 1)}) {
        EXPECT_EQ(m.positions, (std::vector<Vec2>{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
        // Texture v runs downward while y runs up, so the bottom-left corner (0, 0) gets (0, 1).
        EXPECT_EQ(m.uvs, (std::vector<Vec2>{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
        EXPECT_EQ(m.indices.size(), 6u);
    }
}

TEST(ImageMeshTest, GivenEmptyFill_ThenNothingDraws) {
    EXPECT_TRUE(Mesh(FillMethod::Horizontal, 0).indices.empty());
    // An amount below zero counts as empty.
    EXPECT_TRUE(Mesh(FillMethod::Radial360, -1).indices.empty());
}

struct BarCase {
    FillMethod method;
    FillOrigin origin;
    std::vector<Vec2> positions, uvs;
};

class BarFill : public ::testing::TestWithParam<BarCase> {};

// The picture is cropped, not squeezed: the texture coordinates are cut by the same share as the
// quad.
TEST_P(BarFill, GivenQuarterFill_ThenTheQuadAndItsPictureAreCutFromTheOrigin) {
    const ImageMesh m = Mesh(GetParam().method, 0.25f, GetParam().origin);
    EXPECT_EQ(m.positions, GetParam().positions);
    EXPECT_EQ(m.uvs, GetParam().uvs);
}

// Origin 0 keeps the left or bottom end, origin 1 the right or top. A quarter from the right spans
// x 75 to 100 with u from 0.75 to 1, and a quarter from the bottom spans y 0 to 25 with v from 1
// to 0.75.
INSTANTIATE_TEST_SUITE_P(ImageMesh, BarFill,
                         ::testing::Values(BarCase{FillMethod::Horizontal,
                                                   0,
                                                   {{0, 0}, {25, 0}, {25, 100}, {0, 100}},
                                                   {{0, 1}, {0.25f, 1}, {0.25f, 0}, {0, 0}}},
                                           BarCase{FillMethod::Horizontal,
                                                   1,
                                                   {{75, 0}, {100, 0}, {100, 100}, {75, 100}},
                                                   {{0.75f, 1}, {1, 1}, {1, 0}, {0.75f, 0}}},
                                           BarCase{FillMethod::Vertical,
                                                   0,
                                                   {{0, 0}, {100, 0}, {100, 25}, {0, 25}},
                                                   {{0, 1}, {1, 1}, {1, 0.75f}, {0, 0.75f}}},
                                           BarCase{FillMethod::Vertical,
                                                   1,
                                                   {{0, 75}, {100, 75}, {100, 100}, {0, 100}},
                                                   {{0, 0.25f}, {1, 0.25f}, {1, 0}, {0, 0}}}));

void ExpectPoints(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
    // Leaves the function on a size mismatch, so the loop never indexes past the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3f) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3f) << "point " << i;
    }
}

struct RadialCase {
    const char* name;
    float amount;
    FillOrigin origin;
    bool clockwise;
    std::vector<Vec2> fan;  // centre first, then the rim in sweep order
};

class RadialFill : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialFill, GivenRadialFill_ThenAFanFromTheCentreSweepsThroughTheCorners) {
    const RadialCase& c = GetParam();
    const ImageMesh m = Mesh(FillMethod::Radial360, c.amount, c.origin, c.clockwise);
    ExpectPoints(m.positions, c.fan);
    // One centre and n - 1 rim points make n - 2 triangles. The quarter fill has 4 points, so 2
    // triangles and 6 indices.
    ASSERT_EQ(m.indices.size(), 3 * (c.fan.size() - 2));
    for (size_t t = 0; t + 2 < c.fan.size(); ++t) {
        // Each triangle joins the centre to two neighbouring rim points, so index 0 is shared by
        // the whole fan.
        EXPECT_EQ(m.indices[3 * t], 0);
        EXPECT_EQ(m.indices[3 * t + 1], static_cast<int>(t + 1));
        EXPECT_EQ(m.indices[3 * t + 2], static_cast<int>(t + 2));
    }
    // Texture coordinates follow the positions (v down).
    for (size_t i = 0; i < m.positions.size(); ++i) {
        EXPECT_NEAR(m.uvs[i].x, m.positions[i].x / 100, 1e-4f);
        EXPECT_NEAR(m.uvs[i].y, 1 - m.positions[i].y / 100, 1e-4f);
    }
}

// Origins for the ring are 0 bottom, 1 right, 2 top and 3 left. An eighth is 45 degrees and ends
// exactly on a corner. A tenth is 36 degrees, whose tangent is 0.7265425, so from the top centre
// the rim point lies 50 x 0.7265425, about 36.3, to the right.
INSTANTIATE_TEST_SUITE_P(
    ImageMesh, RadialFill,
    ::testing::Values(
        RadialCase{"QuarterFromTopClockwise", 0.25f, 2, true, {{50, 50}, {50, 100}, {100, 100}, {100, 50}}},
        RadialCase{"HalfFromBottomClockwise", 0.5f, 0, true, {{50, 50}, {50, 0}, {0, 0}, {0, 100}, {50, 100}}},
        RadialCase{"EighthFromRightCounter", 0.125f, 1, false, {{50, 50}, {100, 50}, {100, 100}}},
        RadialCase{"ThreeQuartersFromLeftCounter",
                   0.75f,
                   3,
                   false,
                   {{50, 50}, {0, 50}, {0, 0}, {100, 0}, {100, 100}, {50, 100}}},
        RadialCase{"TenthFromTop", 0.1f, 2, true, {{50, 50}, {50, 100}, {50 + 50 * 0.7265425f, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ----- drawing -----

TEST(ImageDrawTest, GivenOverlappingImages_ThenLaterSiblingsDrawOnTop_AndTintMultiplies) {
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
    // Positions count from the middle of the 1080x1920 screen, so red covers x 440 to 640 and blue
    // 540 to 740. The pixel at 500 is red alone and the one at 600 lies in the overlap.
    MakeImage(canvas.node(), "Red", {0, 0}, {200, 200}, Color::Hex(0xff0000));
    Node& blue = MakeImage(canvas.node(), "Blue", {100, 0}, {200, 200}, Color::Hex(0x0000ff));
    app.Frames();
    EXPECT_EQ(app.PixelAt(500, 960), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(app.PixelAt(600, 960), (Rgba{0, 0, 255, 255}));
    blue.Get<Image>()->SetStateTint({0.5f, 0.5f, 0.5f, 1});
    // PixelAt renders again, so the new tint shows without running another frame. Half of 255 is
    // 127.5, hence the tolerance of 1 around 128.
    const Rgba tinted = app.PixelAt(600, 960);
    EXPECT_NEAR(tinted[2], 128, 1);
}

TEST(ImageDrawTest, GivenNestedMasks_ThenDrawingIsClippedToTheirOverlap_AndHitsToo) {
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
    Node& outer = MakeRect(canvas.node(), "Outer", {0, 0}, {400, 400});  // x 340..740
    outer.Add<Mask>();
    Node& inner = MakeRect(outer, "Inner", {200, 0}, {400, 400});  // x 540..940
    inner.Add<Mask>();
    // Far larger than the screen, so only the masks can limit it. They overlap at x 540 to 740,
    // which contains 600 but neither 400 nor 800.
    Node& fill = MakeImage(inner, "Fill", {0, 0}, {2000, 2000}, Color::Hex(0xff0000));
    app.Frames();
    EXPECT_EQ(app.PixelAt(600, 960)[0], 255);  // in both
    EXPECT_EQ(app.PixelAt(400, 960)[0], 0);    // outer only
    EXPECT_EQ(app.PixelAt(800, 960)[0], 0);    // inner only
    EXPECT_EQ(app->Ui().RaycastTop({600, 960}), &fill);
    // Pointer hits obey the same clipping: the fill extends to x 800, but the outer mask ends at
    // 740.
    EXPECT_EQ(app->Ui().RaycastTop({800, 960}), nullptr);
}

TEST(ImageDrawTest, GivenPicture_ThenNativeSizeIsItsPixels_AndAMissingOneKeepsTheSize) {
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
    Node& icon = MakeImage(canvas.node(), "Icon", {0, 0}, {10, 10});
    Image& image = *icon.Get<Image>();
    image.SpritePath = "engine/backend/Quadrants";  // 4x4: red, green / blue, white
    image.SetNativeSize();
    EXPECT_EQ(icon.Get<RectTransform>()->SizeDelta, (Vec2{4, 4}));
    // The size is already 4x4 from the first picture, so an unchanged value shows that the failed
    // load didn't reset it.
    image.SpritePath = "Missing/Picture";
    LogCapture log;
    image.SetNativeSize();
    EXPECT_EQ(icon.Get<RectTransform>()->SizeDelta, (Vec2{4, 4}));
    EXPECT_TRUE(log.Contains("Missing/Picture"));
}

TEST(ImageDrawTest, GivenPictureFilledHalfFromTheLeft_ThenOnlyItsLeftHalfShows) {
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
    Node& bar = MakeImage(canvas.node(), "Bar", {0, 0}, {400, 400});  // x 340..740, y 760..1160
    Image& image = *bar.Get<Image>();
    image.SpritePath = "engine/backend/Quadrants";
    image.Fill = FillMethod::Horizontal;
    // Half of the 400-pixel bar leaves x 340 to 540 visible. The picture isn't shrunk to fit, so
    // its left column, red over blue, fills that part.
    image.FillAmount = 0.5f;
    app.Frames();
    // One capture serves all three reads, where PixelAt would render the scene each time.
    const std::vector<uint8_t> rgba = app.Capture();
    auto at = [&](int x, int y) {
        // Turns a y counted from the bottom into a row counted from the top, then into a byte
        // offset of four per pixel.
        const size_t i = (static_cast<size_t>(1919 - y) * 1080 + x) * 4;
        return Rgba{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    };
    EXPECT_EQ(at(400, 1100), (Rgba{255, 0, 0, 255}));  // top-left quarter: red
    EXPECT_EQ(at(400, 800), (Rgba{0, 0, 255, 255}));   // bottom-left: blue
    EXPECT_EQ(at(680, 1100), (Rgba{0, 0, 0, 255}));    // right half: not filled
}

TEST(ImageDrawTest, GivenWorldCanvas_ThenItDrawsThroughTheCamera) {
    TestApp app;
    // A black background gives the uncovered pixel below a known colour.
    app->GetWorld().CreateNode("Camera").Add<Camera2D>().Background = Color::Black();
    Node& worldUi = app->GetWorld().CreateNode("HpBar");
    worldUi.SetLocalPosition({-1, 0, 0});
    // Shrinks the 100-unit rectangle to one world unit, centred on x = -1.
    worldUi.SetLocalScale({0.01f, 0.01f, 0.01f});
    worldUi.Add<RectTransform>().SizeDelta = {100, 100};
    worldUi.Add<Canvas>().Mode = RenderMode::World;
    MakeImage(worldUi, "Fill", {0, 0}, {100, 100}, Color::Hex(0x00ff00));
    app.Frames();
    // At 192 pixels to a world unit, x = -1 lands 192 pixels left of the middle. The bar reaches
    // about 96 pixels to either side, so the middle of the screen stays black.
    EXPECT_EQ(app.PixelAt(540 - 192, 960), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(app.PixelAt(540, 960), (Rgba{0, 0, 0, 255}));
}

}  // namespace
