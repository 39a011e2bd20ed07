// Drawing through the headless backend, read back as pixels: placement with
// y up, colours and blending, clips, pictures, text and repeatability.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer2D.h"
#include "engine/sdl/SdlFonts.h"
#include "tests/unit/engine/support/TestApp.h"

using namespace engine;
using engine::testing::Rgba;
using engine::testing::TestApp;
using engine::testing::TestAppOptions;

namespace {

// Draws whatever its function draws, in screen pixels, at one draw order.
struct ScreenPainter : Component {
    std::function<void(RenderContext&)> paint;
    int order = 0;
    // Only queues the painter. Drawing comes later through Draw, so `paint` must be set before a
    // frame runs: calling an empty std::function throws.
    bool CollectDraw(DrawList& list) override {
        list.Add(*this, DrawSpace::Screen, 0, order);
        return false;
    }
    void Draw(RenderContext& context) const override { paint(context); }
};

// The function runs when a frame is rendered, after this call has returned, and again for each
// further frame. It must therefore hold copies of what it needs, not references to the caller's
// locals.
void Paint(TestApp& t, std::function<void(RenderContext&)> paint, int order = 0) {
    ScreenPainter& p = t->GetWorld().CreateNode("Painter").Add<ScreenPainter>();
    p.paint = std::move(paint);
    p.order = order;
}

void PaintRect(TestApp& t, Rect rect, Color color, const Texture* texture = nullptr, int order = 0) {
    // Captures by value, but for `texture` that copies only the pointer: the caller must keep the
    // texture alive until the last frame is captured.
    Paint(t, [=](RenderContext& c) { c.DrawRect(texture, rect, Affine{}, color); }, order);
}

// Draws a line of glyphs with the pen starting at `pen` (baseline, pixels y up).
void PaintText(TestApp& t, std::u32string text, int size, Vec2 pen) {
    Paint(t, [=](RenderContext& c) {
        // A local copy of the pen makes every rendered frame start the line at the same place.
        Vec2 at = pen;
        for (char32_t ch : text) {
            const Glyph& g = c.Renderer().Fonts().GetGlyph(ch, size);
            // Blanks such as a space have no texture. They draw nothing but still move the pen
            // below.
            if (g.texture) {
                // Glyph rectangles are in page pixels while DrawRect wants fractions of the
                // texture. Heights are divided by the page's width too, which relies on pages
                // being square.
                const float page = static_cast<float>(g.texture->Width());
                const Rect uv{g.uv.x / page, g.uv.y / page, g.uv.w / page, g.uv.h / page};
                // bearingY measures from the baseline up to the glyph's top, so the bottom edge is
                // bearingY - height above the baseline. With bearingY 13 and height 18 the quad
                // starts 5 pixels below it.
                c.DrawRect(g.texture, {at.x + g.bearingX, at.y + g.bearingY - g.height, g.width, g.height}, Affine{},
                           Color::White(), uv);
            }
            at.x += g.advance;
        }
    });
}

// Steps four bytes at a time and counts a pixel once if its red, green or blue is non-zero. Alpha
// is left out because the untouched background is opaque and would count as lit.
int CountLit(const std::vector<uint8_t>& rgba) {
    int lit = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) lit += (rgba[i] | rgba[i + 1] | rgba[i + 2]) != 0;
    return lit;
}

// What a pixel reads when nothing was drawn on it: black with full alpha.
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};

}  // namespace

TEST(HeadlessRenderTest, GivenQuadNearTheBottom_WhenRendered_ThenItFillsExactlyItsPixelsCountedFromTheBottom) {
    TestApp t(Vec2i{64, 32});
    // x 4 with width 10 covers columns 4..13, so columns 3 and 14 must stay black.
    PaintRect(t, {4, 2, 10, 6}, Color::Hex(0xff0000));
    const std::vector<uint8_t> rgba = t.Capture();
    // Indexes the captured bytes directly, with 64 as the row width and four bytes per pixel. This
    // checks the top-first row order of a capture separately from PixelAt.
    auto rowFromTop = [&](int row, int x) { return Rgba{rgba[(row * 64 + x) * 4], rgba[(row * 64 + x) * 4 + 1],
                                                        rgba[(row * 64 + x) * 4 + 2], rgba[(row * 64 + x) * 4 + 3]}; };
    // Pixels 2..7 from the bottom are rows 24..29 from the top of the picture.
    EXPECT_EQ(rowFromTop(24, 4), kRed);
    EXPECT_EQ(rowFromTop(29, 13), kRed);
    EXPECT_EQ(rowFromTop(23, 8), kBlack);
    EXPECT_EQ(rowFromTop(30, 8), kBlack);
    EXPECT_EQ(rowFromTop(26, 3), kBlack);
    EXPECT_EQ(rowFromTop(26, 14), kBlack);
    // PixelAt counts y from the bottom: y 4 is row 31 - 4 = 27 from the top, inside the quad, and
    // y 28 is row 3, far above it.
    EXPECT_EQ(t.PixelAt(8, 4), kRed);
    EXPECT_EQ(t.PixelAt(8, 28), kBlack);
}

TEST(HeadlessRenderTest, GivenHalfTransparentQuadOverAnother_WhenRendered_ThenColoursBlend) {
    TestApp t(Vec2i{16, 16});
    PaintRect(t, {0, 0, 16, 16}, Color::Hex(0x0000ff), nullptr, 0);
    // Order 1 puts the red over the blue of order 0. With the orders swapped, the opaque blue
    // would cover the red.
    PaintRect(t, {0, 0, 16, 16}, Color::Hex(0xff0000, 0.5f), nullptr, 1);
    const Rgba p = t.PixelAt(8, 8);
    // Half of red 255 is about 128, and the blue beneath keeps the remaining 127. The tolerance
    // allows for rounding in the blend.
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_EQ(p[1], 0);
    EXPECT_NEAR(p[2], 127, 2);
}

TEST(HeadlessRenderTest, GivenClipRect_WhenFullScreenQuadDrawn_ThenOnlyTheClipIsPainted) {
    // The inside and outside points are neighbouring pixels, so a clip edge wrong by one fails.
    // {10, 4, 20, 8} covers x 10..29 and y 4..11: (29, 11) is painted and (29, 12) is not.
    struct Case { Rect clip; Vec2i inside; Vec2i outside; };
    const Case cases[] = {
        {{10, 4, 20, 8}, {10, 4}, {9, 4}},     // left/bottom edge
        {{10, 4, 20, 8}, {29, 11}, {29, 12}},  // right/top edge
        {{0, 20, 64, 12}, {0, 31}, {0, 19}},   // top band
    };
    // A new app for each case, since painters stay in their world and would draw over the next
    // case.
    for (const Case& c : cases) {
        TestApp t(Vec2i{64, 32});
        Paint(t, [clip = c.clip](RenderContext& ctx) {
            ctx.Renderer().SetClip(clip);
            ctx.DrawRect(nullptr, {0, 0, 64, 32}, Affine{}, Color::Hex(0xff0000));
        });
        EXPECT_EQ(t.PixelAt(c.inside.x, c.inside.y), kRed) << c.clip.x << "," << c.clip.y;
        EXPECT_EQ(t.PixelAt(c.outside.x, c.outside.y), kBlack) << c.clip.x << "," << c.clip.y;
    }
}

TEST(HeadlessRenderTest, GivenEmptyClip_WhenQuadDrawn_ThenNothingIsPaintedAndTheNextItemIsUnclipped) {
    TestApp t(Vec2i{16, 16});
    Paint(t, [](RenderContext& ctx) {
        // A clip of zero size lets nothing through; it does not mean "no clip". The second painter
        // sets no clip of its own and shows at (1, 1), so the clip must not carry over from one
        // drawn item to the next.
        ctx.Renderer().SetClip(Rect{4, 4, 0, 0});
        ctx.DrawRect(nullptr, {0, 0, 16, 16}, Affine{}, Color::Hex(0x00ff00));
    });
    PaintRect(t, {0, 0, 4, 4}, Color::Hex(0xff0000), nullptr, 1);
    EXPECT_EQ(t.PixelAt(8, 8), kBlack);
    EXPECT_EQ(t.PixelAt(1, 1), kRed);
}

TEST(HeadlessRenderTest, GivenPngFixture_WhenDrawnScaledUp_ThenItsTopRowIsAtTheTopAndTintApplies) {
    TestApp t(Vec2i{40, 40});
    const auto texture = t->Renderer().LoadTexture("engine/backend/Quadrants");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 4);
    // The second load returns the same texture object, not another copy.
    EXPECT_EQ(t->Renderer().LoadTexture("engine/backend/Quadrants"), texture);
    // Stretched to 40 x 40, each quadrant is 20 pixels wide. The samples at 10 and 30 lie in the
    // middle of the quadrants, where smoothing along the borders cannot reach.
    PaintRect(t, {0, 0, 40, 40}, Color::White(), texture.get());
    EXPECT_EQ(t.PixelAt(10, 30), kRed);                     // picture's top-left
    EXPECT_EQ(t.PixelAt(30, 30), (Rgba{0, 255, 0, 255}));   // top-right
    EXPECT_EQ(t.PixelAt(10, 10), (Rgba{0, 0, 255, 255}));   // bottom-left
    EXPECT_EQ(t.PixelAt(30, 10), (Rgba{255, 255, 255, 255}));

    // A second app keeps the untinted picture out of the scene, and the texture is loaded again
    // through the renderer that will draw it.
    TestApp tinted(Vec2i{40, 40});
    const auto again = tinted->Renderer().LoadTexture("engine/backend/Quadrants");
    PaintRect(tinted, {0, 0, 40, 40}, Color::Hex(0x808080), again.get());
    // Tint multiplies the picture's colour, so the white quadrant shows the tint itself: 255 x
    // 0x80 / 255 = 128.
    const Rgba white = tinted.PixelAt(30, 10);
    EXPECT_NEAR(white[0], 128, 2);
    EXPECT_NEAR(white[2], 128, 2);
}

TEST(HeadlessRenderTest, GivenMissingOrBrokenPicture_WhenLoadedTwice_ThenNullAndLoggedOnce) {
    TestApp t(Vec2i{8, 8});
    for (const char* path : {"engine/backend/NoSuchPicture", "engine/backend/NotAPicture", "../escape"}) {
        // A new capture for each path, so the count covers its two loads only. One line for two
        // calls means that the failure is remembered and the second null comes back silently.
        LogCapture log;
        EXPECT_EQ(t->Renderer().LoadTexture(path), nullptr) << path;
        EXPECT_EQ(t->Renderer().LoadTexture(path), nullptr) << path;
        EXPECT_EQ(log.Lines().size(), 1u) << path;
    }
}

TEST(HeadlessRenderTest, GivenChineseAndLatinText_WhenGlyphsDrawn_ThenPixelsAreLit) {
    for (const std::u32string text : {U"灵", U"A", U"Hello, 修仙"}) {
        TestApp t(Vec2i{300, 80});
        PaintText(t, text, 40, {10, 20});
        // This shows only that ink appeared, not that the shapes are right.
        EXPECT_GT(CountLit(t.Capture()), 100) << text.size();
    }
}

TEST(HeadlessRenderTest, GivenLatinCapital_WhenDrawnOnABaseline_ThenItsInkStandsOnTheBaseline) {
    TestApp t(Vec2i{80, 80});
    PaintText(t, U"H", 40, {10, 20});
    const std::vector<uint8_t> rgba = t.Capture();
    // Both start outside the picture, so the first inked pixel replaces them. With no ink at all,
    // lowest stays 80 and the baseline check fails.
    int lowest = 80, highest = -1;
    // The text is white, so the red channel stands for all three, and the threshold of 128 skips
    // faint smoothed edges.
    for (int row = 0; row < 80; ++row)
        for (int x = 0; x < 80; ++x)
            if (rgba[(row * 80 + x) * 4] > 128) {
                // Turns a row from the top into a height from the bottom: row 59 becomes 79 - 59 =
                // 20, the baseline.
                lowest = std::min(lowest, 79 - row);
                highest = std::max(highest, 79 - row);
            }
    // The pen was placed at y 20. The next check compares a difference of pixel indices, which is
    // one less than the height: 29 px tall gives 28.
    EXPECT_NEAR(lowest, 20, 1);
    // A capital of a 40 px font is about 29 px tall in this face.
    EXPECT_NEAR(highest - lowest, 28, 3);
}

TEST(HeadlessRenderTest, GivenTheSameSceneTwice_WhenRendered_ThenThePixelBytesAreIdentical) {
    // Builds the app, texture and glyphs anew on each call, so neither run can borrow pictures
    // from the other.
    auto render = [] {
        TestApp t(Vec2i{120, 90});
        const auto texture = t->Renderer().LoadTexture("engine/backend/Quadrants");
        PaintRect(t, {5, 5, 50, 30}, Color::Hex(0x33aa77), nullptr, 0);
        PaintRect(t, {20, 15, 40, 40}, Color::Hex(0xffffff, 0.6f), texture.get(), 1);
        PaintText(t, U"灵气 Lv.3", 18, {4, 60});
        t.Frames(3);
        return t.Capture();
    };
    const std::vector<uint8_t> first = render();
    EXPECT_EQ(first, render());
    // Two blank pictures would also be equal, so this makes sure that the scene was drawn.
    EXPECT_GT(CountLit(first), 1000);
}

TEST(HeadlessRenderTest, GivenRenderedFrame_WhenScreenshotSaved_ThenThePngLoadsBackWithTheSamePixels) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lumt-screenshot-test";
    // Clears leftovers from an interrupted run. It also means that "shots" does not exist yet, so
    // saving has to create the folders.
    std::filesystem::remove_all(dir);
    TestApp t(Vec2i{24, 16});
    PaintRect(t, {0, 0, 12, 16}, Color::Hex(0xff0000));
    t.Frames();
    ASSERT_TRUE(t->Renderer().SaveScreenshot((dir / "shots" / "frame.png").string()));

    TestAppOptions options;
    options.screen = {24, 16};
    // The temporary folder becomes a content root of the second app, so the picture is loaded by a
    // path relative to it and without its extension.
    options.extraRoots = {dir.string()};
    TestApp reader(options);
    const auto shot = reader->Renderer().LoadTexture("shots/frame");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 24);
    EXPECT_EQ(shot->Height(), 16);
    // Drawn at its own size, each picture pixel lands on one screen pixel, so the two captures can
    // be compared byte for byte.
    PaintRect(reader, {0, 0, 24, 16}, Color::White(), shot.get());
    EXPECT_EQ(reader.Capture(), t.Capture());
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRenderTest, GivenUnwritablePath_WhenScreenshotSaved_ThenFalseAndAnError) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "lumt-not-a-folder";
    // A plain file stands where the path needs a folder, so nothing can be created beneath it. The
    // temporary stream closes, and so writes the file, at the end of this statement.
    std::ofstream(file) << "x";
    TestApp t(Vec2i{8, 8});
    // A frame exists before the save, which leaves the path as the reason for failing.
    t.Frames();
    LogCapture log;
    EXPECT_FALSE(t->Renderer().SaveScreenshot((file / "frame.png").string()));
    EXPECT_TRUE(log.Contains("cannot write screenshot", LogLevel::Error));
    std::filesystem::remove(file);
}
