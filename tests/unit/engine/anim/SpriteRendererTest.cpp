// Sprites drawn through the headless app (40 x 40 pixels, 10 pixels per
// world unit): mirroring, draw order by layer, order and height, sprite sheet
// frames, sizes and world bounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/render/Camera2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "tests/unit/engine/anim/AnimTestSupport.h"

using namespace engine;
using engine::testing::Rgba;

namespace {

// A 4 x 4 picture: red top-left, green top-right, blue bottom-left, white bottom-right.
constexpr const char* kQuadrants = "engine/backend/Quadrants";
// Listed in the order that Quarters returns its samples, so an unmirrored picture reads kRed,
// kGreen, kBlue, kWhite.
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Each test draws on its own 40 x 40 screen with the world origin at pixel (20, 20). Fields are
// changed and pixels read with no frame run by the test in between, so a pixel read must show the
// sprite as it is at that moment.
class SpriteRendererTest : public engine::testing::AnimTest {
protected:
    // A half height of 2 makes the view 4 units high, which over 40 pixels gives the 10 pixels per
    // unit that the pixel positions in the tests rely on.
    SpriteRendererTest() { GetWorld().CreateNode("Camera").Add<Camera2D>().OrthoHalfHeight = 2; }

    // A sprite of the quadrant picture covering the whole screen.
    SpriteRenderer& FullScreen(const char* name = "Sprite") {
        // A failed load is reported with EXPECT, because ASSERT returns without a value and cannot
        // be used in a function that returns a reference.
        SpriteRenderer& s = GetWorld().CreateNode(name).Add<SpriteRenderer>();
        EXPECT_TRUE(s.LoadSprite(kQuadrants));
        s.Size = {4, 4};
        return s;
    }

    // Colours at the middle of the top-left, top-right, bottom-left and bottom-right quarters.
    std::array<Rgba, 4> Quarters() {
        // Pixel y counts upwards, so 30 is in the upper half. The points lie 10 pixels from the
        // quarter edges, well away from blended borders.
        return {T().PixelAt(10, 30), T().PixelAt(30, 30), T().PixelAt(10, 10), T().PixelAt(30, 10)};
    }
};

// Components in the order they would be drawn.
std::vector<const Component*> DrawOrder(std::initializer_list<SpriteRenderer*> sprites) {
    DrawList list;
    // A sprite that has nothing to show adds no item, so the result can be shorter than the input.
    for (SpriteRenderer* s : sprites) s->CollectDraw(list);
    list.Sort();
    std::vector<const Component*> order;
    for (const DrawItem& item : list.Items()) order.push_back(item.component);
    return order;
}

// One sprite goes through all four settings, so both flags are set every time. FlipX swaps left
// and right within each row, FlipY swaps the two rows, and both together turn the picture by half.
TEST_F(SpriteRendererTest, GivenFlips_WhenDrawn_ThenThePictureIsMirroredOnTheChosenAxes) {
    SpriteRenderer& s = FullScreen();
    struct Case { bool x, y; std::array<Rgba, 4> quarters; };
    const Case cases[] = {
        {false, false, {kRed, kGreen, kBlue, kWhite}},
        {true, false, {kGreen, kRed, kWhite, kBlue}},
        {false, true, {kBlue, kWhite, kRed, kGreen}},
        {true, true, {kWhite, kBlue, kGreen, kRed}},
    };
    for (const Case& c : cases) {
        s.FlipX = c.x;
        s.FlipY = c.y;
        EXPECT_EQ(Quarters(), c.quarters) << "flipX " << c.x << " flipY " << c.y;
    }
}

TEST_F(SpriteRendererTest, GivenOffCentrePivot_WhenFlipped_ThenItMirrorsAboutThePivot) {
    SpriteRenderer& s = FullScreen();
    s.Size = {2, 2};
    // With the pivot in the corner, the 2 x 2 sprite covers pixels 20 to 40 on both axes. Pixel
    // (25, 35) falls in its top-left quarter and (15, 35) just outside.
    s.Pivot = {0, 0};
    EXPECT_EQ(s.LocalRect(), (Rect{0, 0, 2, 2}));
    EXPECT_EQ(T().PixelAt(25, 35), kRed);
    EXPECT_EQ(T().PixelAt(15, 35), (Rgba{16, 24, 24, 255}));  // camera background
    // The rectangle itself moves to the other side of the pivot, from x 0..2 to -2..0. Red stays
    // next to the pivot, at pixel 15, and green moves to the far side, at pixel 5.
    s.FlipX = true;
    EXPECT_EQ(s.LocalRect(), (Rect{-2, 0, 2, 2}));
    EXPECT_EQ(T().PixelAt(15, 35), kRed);
    EXPECT_EQ(T().PixelAt(5, 35), kGreen);
}

// The numbers are chosen to pull against the layers: Background at 100 must still come first and
// Effects at -50 last. The two sprites at Default 5 tie, and the one created earlier is drawn
// earlier.
TEST_F(SpriteRendererTest, GivenLayersAndOrders_WhenCollected_ThenLayerThenOrderThenHierarchyDecide) {
    auto make = [&](const char* layer, int order) {
        SpriteRenderer& s = FullScreen(layer);
        s.SetSortingLayer(layer);
        s.SortingOrder = order;
        return &s;
    };
    SpriteRenderer* front = make("Foreground", 0);
    SpriteRenderer* five = make("Default", 5);
    SpriteRenderer* below = make("Default", -1);
    SpriteRenderer* back = make("Background", 100);
    SpriteRenderer* fiveLater = make("Default", 5);
    SpriteRenderer* effects = make("Effects", -50);
    EXPECT_EQ(DrawOrder({front, five, below, back, fiveLater, effects}),
              (std::vector<const Component*>{back, below, five, fiveLater, front, effects}));

    effects->Color.a = 0;  // invisible sprites and sprites without a picture are not drawn
    SpriteRenderer& empty = GetWorld().CreateNode("Empty").Add<SpriteRenderer>();
    EXPECT_EQ(DrawOrder({effects, &empty}).size(), 0u);
}

// The mirrored sprite is created first, so order 1 has to lift it above a later sprite. The
// top-left pixel tells them apart: green when mirrored, red when plain.
TEST_F(SpriteRendererTest, GivenOverlappingSprites_WhenRendered_ThenTheHigherOrderIsOnTop) {
    SpriteRenderer& mirrored = FullScreen("Mirrored");
    mirrored.FlipX = true;
    mirrored.SortingOrder = 1;
    FullScreen("Plain");
    EXPECT_EQ(T().PixelAt(10, 30), kGreen);
    mirrored.SortingOrder = -1;
    EXPECT_EQ(T().PixelAt(10, 30), kRed);
}

TEST_F(SpriteRendererTest, GivenNamedLayers_WhenLookedUp_ThenTheFixedTableComesFirstAndNewNamesFollow) {
    EXPECT_EQ(SortingLayers::Index("Background"), 0);
    EXPECT_EQ(SortingLayers::Index("Default"), 1);
    EXPECT_EQ(SortingLayers::Index("UI"), 4);
    // An unknown name is added by the lookup itself and keeps its index afterwards. The test asks
    // only for a place after "UI", not for an exact number.
    const int added = SortingLayers::Index("SortingTestLayer");
    EXPECT_GT(added, 4);
    EXPECT_EQ(SortingLayers::Index("SortingTestLayer"), added);
    EXPECT_EQ(SortingLayers::Name(added), "SortingTestLayer");
    EXPECT_EQ(SortingLayers::Name(-1), "");
    SpriteRenderer& s = GetWorld().CreateNode("S").Add<SpriteRenderer>();
    EXPECT_EQ(s.SortingLayer(), "Default");
    EXPECT_EQ(s.SortingLayerIndex(), 1);
}

TEST_F(SpriteRendererTest, GivenYSort_WhenSpritesStandAtDifferentHeights_ThenLowerOnesDrawLater) {
    Node& ground = GetWorld().CreateNode("Ground");
    ground.SetLocalPosition({0, 0.5f, 0});
    auto make = [&](float y, int order = 0) {
        Node& n = ground.CreateChild("Walker");
        n.SetLocalPosition({0, y, 0});
        SpriteRenderer& s = n.Add<SpriteRenderer>();
        s.LoadSprite(kQuadrants);
        s.YSort = true;
        s.SortingOrder = order;
        return &s;
    };
    SpriteRenderer* low = make(-1.5f);     // world y -1
    SpriteRenderer* high = make(0.5f);     // world y 1
    SpriteRenderer* middle = make(0.25f);  // world y 0.75
    EXPECT_EQ(low->DrawOrder(), 100);
    EXPECT_EQ(high->DrawOrder(), -100);
    EXPECT_EQ(middle->DrawOrder(), -75);
    EXPECT_EQ(DrawOrder({low, high, middle}), (std::vector<const Component*>{high, middle, low}));

    // A height of -1e12 would give an order near 1e14, which does not fit in an int. With YSort
    // off, the plain SortingOrder of 5 is used again.
    SpriteRenderer* far = make(-1e12f, 5);
    EXPECT_EQ(far->DrawOrder(), 2'000'000'000);  // clamped, no overflow
    far->YSort = false;
    EXPECT_EQ(far->DrawOrder(), 5);
}

TEST_F(SpriteRendererTest, GivenGridSheet_WhenFramesLoadedByIndex_ThenEachShowsItsCell) {
    // WriteContent adds ".json", so the sheet has the picture's own path plus ".sheet.json". It
    // has to be there before a frame is loaded by index.
    WriteContent(std::string(kQuadrants) + ".sheet", R"({"grid": {"cols": 2, "rows": 2}})");
    SpriteRenderer& s = FullScreen();
    const Rgba expected[] = {kRed, kGreen, kBlue, kWhite};
    // Frames count along the top row first, then the next row. The chosen cell is stretched over
    // the whole 4 x 4 sprite, so all four samples must show one colour.
    for (int frame = 0; frame < 4; ++frame) {
        ASSERT_TRUE(s.LoadSprite(kQuadrants, frame));
        const auto quarters = Quarters();
        EXPECT_TRUE(std::all_of(quarters.begin(), quarters.end(), [&](Rgba p) { return p == expected[frame]; }))
            << "frame " << frame;
    }
    // A zero Size means the size follows from the frame's pixels and PixelsPerUnit: 2 / 100 =
    // 0.02.
    s.Size = {};
    EXPECT_EQ(s.SpriteSize(), (Vec2{0.02f, 0.02f}));  // a 2-pixel cell at 100 pixels per unit

    LogCapture log;
    // Valid frames are 0 to 3. A failed load drops the picture shown before instead of keeping it.
    EXPECT_FALSE(s.LoadSprite(kQuadrants, 4));
    EXPECT_TRUE(log.Contains("no frame 4 (the sheet has 4)", LogLevel::Error));
    EXPECT_EQ(s.SpriteTexture(), nullptr);
    // Asking for a frame needs a sheet file, even though this picture loads as a whole without
    // one.
    EXPECT_FALSE(s.LoadSprite("Anim/SpiritFlame_0", 0));
    EXPECT_TRUE(log.Contains("missing sprite sheet: Anim/SpiritFlame_0.sheet.json", LogLevel::Error));
    EXPECT_EQ(T().PixelAt(20, 20), (Rgba{16, 24, 24, 255}));  // nothing drawn
}

TEST_F(SpriteRendererTest, GivenSheetTexts_WhenParsed_ThenFramesOrErrorsFollow) {
    const SpriteSheet listed = SpriteSheet::Parse(nlohmann::json::parse(R"({"frames": [[0, 0, 2, 4], [2, 1, 2, 3]]})"), {4, 4});
    ASSERT_EQ(listed.FrameCount(), 2u);
    EXPECT_EQ(listed.FramePixels(1), (Rect{2, 1, 2, 3}));
    // Pixels are divided by the 4 x 4 picture: 2/4, 1/4, 2/4 and 3/4.
    EXPECT_EQ(listed.FrameUv(1), (Rect{0.5f, 0.25f, 0.5f, 0.75f}));
    // Cells are 10 / 3 = 3 pixels wide, rounded down, and 4 / 2 = 2 high. Frame 4 is the second
    // cell of the second row, so it starts at (3, 2). The count of 5 leaves the sixth cell out.
    const SpriteSheet grid = SpriteSheet::Parse(nlohmann::json::parse(R"({"grid": {"cols": 3, "rows": 2, "count": 5}})"), {10, 4});
    ASSERT_EQ(grid.FrameCount(), 5u);
    EXPECT_EQ(grid.FramePixels(4), (Rect{3, 2, 3, 2}));  // whole-pixel cells, row by row

    const std::pair<const char*, const char*> bad[] = {
        {R"({"frames": [[0, 0, 5, 4]]})", "outside the 4x4 picture"},
        {R"({"frames": [[0, 0, 2]]})", "[x, y, w, h]"},
        {R"({"grid": {"cols": 0, "rows": 1}})", "\"cols\" must be"},
        {R"({"grid": {"cols": 2, "rows": 2, "count": 5}})", "larger than"},
        {R"({"grid": {"cols": 1, "rows": 1}, "frames": [[0, 0, 1, 1]]})", "exactly one of"},
    };
    for (const auto& [text, message] : bad)
        engine::testing::ExpectContentError(text, message, [](const nlohmann::json& j) { SpriteSheet::Parse(j, {4, 4}); });
}

TEST_F(SpriteRendererTest, GivenTransformedNode_WhenBoundsAsked_ThenTheWorldBoxHoldsTheTurnedRectangle) {
    Node& n = GetWorld().CreateNode("Turned");
    n.SetLocalPosition({1, 2, 0});
    n.SetLocalRotation(90);
    n.SetLocalScale({2, 1, 1});
    SpriteRenderer& s = n.Add<SpriteRenderer>();
    ASSERT_TRUE(s.LoadSprite(kQuadrants));
    s.PixelsPerUnit = 2;  // 4 pixels = 2 units
    s.Pivot = {0, 0};
    const Rect b = s.Bounds();
    EXPECT_NEAR(b.x, -1, 1e-5);
    EXPECT_NEAR(b.y, 2, 1e-5);
    EXPECT_NEAR(b.w, 2, 1e-5);
    EXPECT_NEAR(b.h, 4, 1e-5);

    ASSERT_TRUE(s.LoadSprite("Anim/SpiritFlame_0"));
    s.PixelsPerUnit = 100;
    EXPECT_EQ(s.SpriteSize(), (Vec2{1.28f, 1.28f}));
    // Size replaces the size taken from the picture; PixelsPerUnit then no longer matters.
    s.Size = {3, 1};
    EXPECT_EQ(s.SpriteSize(), (Vec2{3, 1}));
}

}  // namespace
