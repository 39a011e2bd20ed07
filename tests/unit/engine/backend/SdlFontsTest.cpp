// Glyphs from the CJK font: face choice, caching, blanks, missing characters,
// atlas pages and a missing font file.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlFonts.h"

using namespace engine;

namespace {

// Looks glyphs up through small headless backends, each with its own fonts, so pages and cached
// glyphs never pass between tests. A font file is opened on first use, not when the backend is
// made. Tests that expect a message therefore start their LogCapture before the first lookup. Some
// tests check only the glyph's numbers and page place, while DrawnAlone renders a glyph to compare
// its shape.
std::unique_ptr<HeadlessBackend> MakeBackend(FontSettings fonts = {}) {
    HeadlessOptions options;
    options.screenSize = {64, 64};
    options.fonts = std::move(fonts);
    return MakeHeadlessBackend(options);
}

// The cast to a reference throws std::bad_cast if the renderer uses another kind of fonts. The
// result belongs to the backend and must not outlive it.
SdlFonts& FontsOf(HeadlessBackend& backend) { return dynamic_cast<SdlFonts&>(backend.Renderer().Fonts()); }

// The glyph's pixels as drawn at the top-left of a cleared frame.
std::vector<uint8_t> DrawnAlone(HeadlessBackend& backend, char32_t ch) {
    Renderer2D& r = backend.Renderer();
    // Size 48 leaves room for the whole glyph in the 64 x 64 frame.
    const Glyph& g = r.Fonts().GetGlyph(ch, 48);
    r.Clear(Color::Black());
    const float page = SdlFonts::kPageSize;
    // The bearings are left out, so the glyph always sits in the corner and two pictures differ
    // only by shape. Screen y runs up while page y runs down: the top edge at 64 takes uv.y and
    // the bottom edge takes uv.yMax().
    const Vertex v[4] = {{{0, 64 - g.height}, Color::White(), {g.uv.x / page, g.uv.yMax() / page}},
                         {{g.width, 64 - g.height}, Color::White(), {g.uv.xMax() / page, g.uv.yMax() / page}},
                         {{g.width, 64}, Color::White(), {g.uv.xMax() / page, g.uv.y / page}},
                         {{0, 64}, Color::White(), {g.uv.x / page, g.uv.y / page}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    r.DrawGeometry(g.texture, v, quad);
    std::vector<uint8_t> rgba;
    Vec2i size;
    r.ReadPixels(rgba, size);
    return rgba;
}

}  // namespace

TEST(SdlFontsTest, GivenTheCjkCollection_WhenOpened_ThenTheSimplifiedChineseFaceIsUsed) {
    auto sc = MakeBackend();
    FontSettings japanese;
    japanese.family = "Noto Sans CJK JP";
    auto jp = MakeBackend(japanese);
    // "骨" is drawn differently in Chinese and Japanese type.
    EXPECT_NE(DrawnAlone(*sc, U'骨'), DrawnAlone(*jp, U'骨'));
    // Read after the glyphs were drawn, since the face is settled on first use.
    EXPECT_GE(FontsOf(*sc).FaceIndex(), 0);
    EXPECT_NE(FontsOf(*sc).FaceIndex(), FontsOf(*jp).FaceIndex());
}

TEST(SdlFontsTest, GivenFaceSettings_WhenOpened_ThenTheFaceOfTheFamilyIsFoundOrTheIndexKept) {
    struct Case { int faceIndex; const char* family; int picked; };
    const Case cases[] = {
        {2, "Noto Sans CJK SC", 2},  // the default: verified, nothing searched
        {0, "Noto Sans CJK SC", 2},  // wrong index: searched by family
        {99, "Noto Sans CJK SC", 2}, // no such face
        {2, "Noto Sans CJK JP", 0},
        {3, "No Such Family", 3},    // kept, with a warning
    };
    for (const Case& c : cases) {
        FontSettings settings;
        settings.faceIndex = c.faceIndex;
        settings.family = c.family;
        auto backend = MakeBackend(settings);
        // Started after the backend but before the first glyph, in time for the warning that comes
        // with choosing the face.
        LogCapture log;
        EXPECT_NE(FontsOf(*backend).GetGlyph(U'灵', 20).texture, nullptr) << c.faceIndex << " " << c.family;
        EXPECT_EQ(FontsOf(*backend).FaceIndex(), c.picked) << c.faceIndex << " " << c.family;
        // One side is made a std::string because comparing two char pointers would compare
        // addresses. The warning is expected in the last case and must be absent in the others.
        EXPECT_EQ(log.Contains("No Such Family", LogLevel::Warn), c.family == std::string("No Such Family"));
    }
}

TEST(SdlFontsTest, GivenAGlyphAskedTwice_WhenLookedUp_ThenTheSameCachedGlyphComesBack) {
    auto backend = MakeBackend();
    SdlFonts& fonts = FontsOf(*backend);
    const Glyph& first = fonts.GetGlyph(U'灵', 32);
    // Compares addresses, not values: a repeated lookup must return the stored glyph. The size is
    // part of the key, so 33 gives another one. `first` is still read after that lookup, so adding
    // glyphs must not move those already stored.
    EXPECT_EQ(&fonts.GetGlyph(U'灵', 32), &first);
    EXPECT_NE(&fonts.GetGlyph(U'灵', 33), &first);
    EXPECT_NE(first.texture, nullptr);
    EXPECT_GT(first.width, 20);
    // The advance includes the empty margins beside the ink, so neighbouring characters do not
    // touch.
    EXPECT_GT(first.advance, first.width);
}

TEST(SdlFontsTest, GivenCharacterKinds_WhenLookedUp_ThenInkBlanksAndBoxesDiffer) {
    auto backend = MakeBackend();
    SdlFonts& fonts = FontsOf(*backend);
    const Glyph& space = fonts.GetGlyph(U' ', 24);
    // A null texture means nothing to draw, yet the advance still makes room for the blank.
    EXPECT_EQ(space.texture, nullptr);
    EXPECT_GT(space.advance, 0);

    // Two private-use code points that the font has no picture for. They get a visible box instead
    // of a null texture, and both point at the same place on the page.
    const Glyph& missing = fonts.GetGlyph(U'\U0010FFFD', 24);
    const Glyph& alsoMissing = fonts.GetGlyph(U'\U0010FFFC', 24);
    EXPECT_NE(missing.texture, nullptr);
    EXPECT_EQ(missing.uv, alsoMissing.uv);  // one box per size
    EXPECT_GT(missing.advance, missing.width);

    const Glyph& g = fonts.GetGlyph(U'g', 24);
    // bearingY - height is where the ink ends relative to the baseline, and a negative value lies
    // below it.
    EXPECT_LT(g.bearingY - g.height, 0);  // descends below the baseline
}

TEST(SdlFontsTest, GivenPixelSizes_WhenMetricsRead_ThenTheyGrowWithTheSizeAndHoldTheLine) {
    auto backend = MakeBackend();
    SdlFonts& fonts = FontsOf(*backend);
    // Descent is a positive distance downwards, so ascent and descent add up to the height of the
    // ink. The slack of 1 and 2 pixels below allows for rounding at each size.
    const FontMetrics small = fonts.Metrics(20), large = fonts.Metrics(40);
    EXPECT_GT(small.ascent, 0);
    EXPECT_GT(small.descent, 0);
    EXPECT_GE(small.lineHeight, small.ascent + small.descent - 1);
    EXPECT_NEAR(large.ascent, 2 * small.ascent, 2);
    // Sizes below one pixel are drawn at one pixel rather than failing.
    EXPECT_GT(fonts.Metrics(0).lineHeight, 0);
}

TEST(SdlFontsTest, GivenMoreGlyphsThanAPageHolds_WhenLookedUp_ThenNewPagesOpenAndGlyphsDoNotOverlap) {
    auto backend = MakeBackend();
    SdlFonts& fonts = FontsOf(*backend);
    // Keyed by page and corner, because the same corner on different pages is no clash.
    std::set<std::tuple<const Texture*, float, float>> corners;
    for (char32_t ch = U'一'; ch < U'一' + 160; ++ch) {
        const Glyph& g = fonts.GetGlyph(ch, 96);
        // A character without ink takes no room on a page, so it has no corner to compare.
        if (!g.texture) continue;
        EXPECT_LE(g.uv.xMax(), SdlFonts::kPageSize);
        EXPECT_LE(g.uv.yMax(), SdlFonts::kPageSize);
        // insert reports false when that place was already handed out, which would mean that two
        // glyphs share pixels.
        EXPECT_TRUE(corners.insert({g.texture, g.uv.x, g.uv.y}).second);
    }
    EXPECT_GE(fonts.PageCount(), 2u);
}

TEST(SdlFontsTest, GivenAMissingFontFile_WhenGlyphsAsked_ThenBoxesComeBackAndTheErrorIsLoggedOnce) {
    FontSettings settings;
    settings.file = "/nonexistent/font.ttc";
    auto backend = MakeBackend(settings);
    SdlFonts& fonts = FontsOf(*backend);
    LogCapture log;
    const Glyph& a = fonts.GetGlyph(U'A', 20);
    // Another character at another size fails as well but adds no log line, so the failed opening
    // is remembered for the fonts as a whole and not per size.
    const Glyph& b = fonts.GetGlyph(U'B', 30);
    EXPECT_NE(a.texture, nullptr);
    EXPECT_NE(b.texture, nullptr);
    // Metrics stay usable without a font, so text layout still gets a positive line height.
    EXPECT_GT(fonts.Metrics(20).lineHeight, 0);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttc", LogLevel::Error));
}
