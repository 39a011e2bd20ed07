// Rich-text tags and line layout, with a fixed-width fake font: every glyph
// is 8x10 pixels, advances 10, ascent 8, descent 2, line height 12.
#include <gtest/gtest.h>

#include <map>

#include "engine/platform/Utf8Text.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

class FakeTexture : public Texture {
public:
    // The 100x50 size is what glyph rectangles are divided by to give texture coordinates.
    FakeTexture() : Texture(100, 50) {}
};

class FakeFont : public FontSource {
public:
    // Builds each glyph on first request and returns a reference into the map. Map nodes do not
    // move, so references handed out earlier stay valid while later characters are added.
    const Glyph& GetGlyph(char32_t cp, int) override {
        auto [it, added] = m_Glyphs.try_emplace(cp);
        if (added) {
            // A space has no texture but keeps the 10-pixel advance, so it takes up width without
            // being drawn.
            const bool blank = cp == U' ';
            it->second = {blank ? nullptr : &m_Texture, {10, 20, 8, 10}, 8, 10, 1, 8, 10};
        }
        return it->second;
    }
    FontMetrics Metrics(int) override { return {8, 2, 12}; }

private:
    FakeTexture m_Texture;
    std::map<char32_t, Glyph> m_Glyphs;
};

// The font and its texture live only for this call, so tests should read positions, colours and
// texture coordinates from the result and nothing that belongs to the font.
TextLayout Lay(const std::string& text, Vec2 box, TextStyle style = {}) {
    FakeFont font;
    return LayoutText(font, ParseRichText(text), style, box);
}

// The characters of each line, read back from the glyph rows.
std::vector<int> GlyphsPerLine(const TextLayout& layout) {
    // Keyed by the top of the glyph box, which is the same for a whole line because all fake
    // glyphs have equal bearings. The map sorts by y, so counts run from the top line down. A line
    // that draws nothing has no row here.
    std::map<float, int> rows;
    for (const PlacedGlyph& g : layout.glyphs) ++rows[g.box.y];
    std::vector<int> counts;
    for (const auto& [y, n] : rows) counts.push_back(n);
    return counts;
}

// ----- rich text -----

struct RichCase {
    const char* name;
    const char* text;
    std::vector<RichRun> runs;
};

const Color kRed = Color::Hex(0xff0000);
const Color kGreen = Color::Hex(0x00dc32);

class RichTextTable : public ::testing::TestWithParam<RichCase> {};

// Compares the whole run list, so text wrongly split, merged or dropped fails as well as a wrong
// colour. A run outside any tag has no colour, which differs from having a default one.
TEST_P(RichTextTable, GivenTaggedText_WhenParsed_ThenRunsCarryTheirColours) {
    EXPECT_EQ(ParseRichText(GetParam().text), GetParam().runs);
}

// In the nested case the inner close returns to red, not to no colour. Tags that are unknown,
// malformed or closed without being opened stay in the text as one plain run, including the close
// that follows a bad colour. The alpha byte 80 is hexadecimal, hence 128 / 255.
INSTANTIATE_TEST_SUITE_P(
    RichText, RichTextTable,
    ::testing::Values(RichCase{"Plain", "修为 100", {{"修为 100", std::nullopt}}},
                      RichCase{"Coloured", "<color=#ff0000>5</color>/3", {{"5", kRed}, {"/3", std::nullopt}}},
                      RichCase{"Nested",
                               "a<color=#ff0000>b<color=#00dc32>c</color>d</color>e",
                               {{"a", std::nullopt}, {"b", kRed}, {"c", kGreen}, {"d", kRed}, {"e", std::nullopt}}},
                      RichCase{"Unclosed", "x<color=#00dc32>绿", {{"x", std::nullopt}, {"绿", kGreen}}},
                      RichCase{"UnknownTagLiteral", "<b>bold</b>", {{"<b>bold</b>", std::nullopt}}},
                      RichCase{"StrayCloseLiteral", "a</color>b", {{"a</color>b", std::nullopt}}},
                      RichCase{"BadColourLiteral", "<color=red>x</color>", {{"<color=red>x</color>", std::nullopt}}},
                      RichCase{"LessThan", "1 < 2 <color=", {{"1 < 2 <color=", std::nullopt}}},
                      RichCase{"Alpha", "<color=#ff000080>h</color>", {{"h", Color{1, 0, 0, 128 / 255.0f}}}},
                      RichCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ----- line breaking -----

struct WrapCase {
    const char* name;
    const char* text;
    float width;
    std::vector<int> lines;  // glyphs per line (spaces draw nothing)
};

class WrapTable : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTable, GivenBoxWidth_WhenLaidOut_ThenLinesBreakWhereAllowed) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(GlyphsPerLine(Lay(c.text, {c.width, 1000})), c.lines);
}

// Each character advances 10, so a width of 75 holds "aaa bbb" (70) but not the next word, and 35
// holds three characters. In 45, four would fit, yet "abc" moves down whole. In 20, "你好" would
// leave the comma to start a line, so 好 goes down with it. The bracket likewise leaves x and joins
// 好, and "（好）", 30 wide, has to split.
INSTANTIATE_TEST_SUITE_P(TextLayout, WrapTable,
                         ::testing::Values(WrapCase{"FitsOnOneLine", "aaa bbb", 70, {6}},
                                           WrapCase{"LatinAtSpaces", "aaa bbb ccc", 75, {6, 3}},
                                           WrapCase{"TrailingSpaceDoesNotWrap", "aaa bbb ", 70, {6}},
                                           WrapCase{"LongWordAnywhere", "abcdefghij", 35, {3, 3, 3, 1}},
                                           WrapCase{"CjkAnywhere", "你好世界你好", 35, {3, 3}},
                                           WrapCase{"NoCommaAtLineStart", "你好，世界", 20, {1, 2, 2}},
                                           WrapCase{"MixedCjkAndLatin", "修为abc", 45, {2, 3}},
                                           WrapCase{"NewlinesKeepEmptyLines", "a\n\nb", 1000, {1, 1}},
                                           WrapCase{"NoBracketAtLineEnd", "x（好）", 20, {1, 2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayoutTest, GivenNewlines_ThenEmptyLinesStillTakeTheirHeight) {
    const TextLayout t = Lay("a\n\nb", {1000, 1000});
    EXPECT_EQ(t.lineCount, 3);
    // The first line counts ascent plus descent, 10, and each further line adds the line height,
    // 12, giving 34. The empty middle line is counted, so the two glyphs are two steps, 24 pixels,
    // apart.
    EXPECT_FLOAT_EQ(t.size.y, 10 + 2 * 12);
    EXPECT_FLOAT_EQ(t.glyphs[1].box.y - t.glyphs[0].box.y, 24);
}

TEST(TextLayoutTest, GivenOverflowHorizontally_ThenOnlyNewlinesBreak) {
    TextStyle style;
    style.horizontal = HorizontalOverflow::Overflow;
    // The box is only 30 wide, yet all eleven characters stay on one line. The width of 110
    // includes the two spaces, while the glyph count of 9 does not.
    const TextLayout t = Lay("aaa bbb ccc", {30, 1000}, style);
    EXPECT_EQ(GlyphsPerLine(t), (std::vector<int>{9}));
    EXPECT_FLOAT_EQ(t.size.x, 110);
}

struct AlignCase {
    TextAnchor anchor;
    Vec2 glyphTopLeft;
};

class AlignTable : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignTable, GivenAlignment_ThenTheBlockSitsAtThatPlaceOfTheBox) {
    TextStyle style;
    style.alignment = GetParam().anchor;
    const TextLayout t = Lay("a", {100, 100}, style);
    ASSERT_EQ(t.glyphs.size(), 1u);
    // Block 10x10 (one 10-wide advance; ascent plus descent); bearing 1 right, top at the ascent.
    EXPECT_EQ((Vec2{t.glyphs[0].box.x, t.glyphs[0].box.y}), GetParam().glyphTopLeft);
}

// The free space is 100 - 10 = 90 on both axes: none of it goes before the block at the left or
// top, half in the middle and all at the right or bottom. The bearing adds 1 to x only, so x is 1,
// 46 or 91 and y is 0, 45 or 90.
INSTANTIATE_TEST_SUITE_P(
    TextLayout, AlignTable,
    ::testing::Values(AlignCase{TextAnchor::UpperLeft, {1, 0}}, AlignCase{TextAnchor::UpperCenter, {46, 0}},
                      AlignCase{TextAnchor::UpperRight, {91, 0}}, AlignCase{TextAnchor::MiddleLeft, {1, 45}},
                      AlignCase{TextAnchor::MiddleCenter, {46, 45}}, AlignCase{TextAnchor::MiddleRight, {91, 45}},
                      AlignCase{TextAnchor::LowerLeft, {1, 90}}, AlignCase{TextAnchor::LowerCenter, {46, 90}},
                      AlignCase{TextAnchor::LowerRight, {91, 90}}));

TEST(TextLayoutTest, GivenRightAlignedLineWithTrailingSpace_ThenTheLastGlyphMeetsTheRightEdge) {
    TextStyle style;
    style.alignment = TextAnchor::UpperRight;
    const TextLayout t = Lay("ab ", {100, 100}, style);
    // The trailing space is left out of the width, so the line is 20 wide and starts at 80. The b
    // then sits at 80 + 10 + 1 = 91, just where a lone glyph would.
    EXPECT_FLOAT_EQ(t.size.x, 20);
    EXPECT_FLOAT_EQ(t.glyphs.back().box.x, 91);
}

struct TruncateCase {
    float height;
    VerticalOverflow mode;
    int lines;
};

class TruncateTable : public ::testing::TestWithParam<TruncateCase> {};

// A line fits when its bottom is at or above the box's lower edge: height 34 keeps all three, 25
// only the two ending at 10 and 22. Height 5 is less than one line but still keeps the first, and
// Overflow ignores the height.
TEST_P(TruncateTable, GivenBoxHeight_ThenLinesThatDoNotFitAreDropped_ButTheFirstStays) {
    TextStyle style;
    style.vertical = GetParam().mode;
    EXPECT_EQ(Lay("a\nb\nc", {100, GetParam().height}, style).lineCount, GetParam().lines);
}

// Line bottoms fall at 10, 22 and 34 pixels.
INSTANTIATE_TEST_SUITE_P(TextLayout, TruncateTable,
                         ::testing::Values(TruncateCase{40, VerticalOverflow::Truncate, 3},
                                           TruncateCase{34, VerticalOverflow::Truncate, 3},
                                           TruncateCase{25, VerticalOverflow::Truncate, 2},
                                           TruncateCase{5, VerticalOverflow::Truncate, 1},
                                           TruncateCase{5, VerticalOverflow::Overflow, 3}));

TEST(TextLayoutTest, GivenColourTags_ThenGlyphsCarryTheirRunColour) {
    const TextLayout t = Lay("a<color=#ff0000>b</color>c", {100, 100});
    ASSERT_EQ(t.glyphs.size(), 3u);
    // A glyph stores an index into the layout's colour list, with -1 for text outside any tag. The
    // assertion on the second glyph comes first so that a negative index never reaches the list.
    EXPECT_EQ(t.glyphs[0].color, -1);
    ASSERT_GE(t.glyphs[1].color, 0);
    EXPECT_EQ(t.colors[t.glyphs[1].color], kRed);
    EXPECT_EQ(t.glyphs[2].color, -1);
}

TEST(TextLayoutTest, GivenGlyphInAtlas_ThenUvIsTheGlyphRectangleOverTheTextureSize) {
    const TextLayout t = Lay("a", {100, 100});
    // The fake glyph's rectangle (10, 20, 8, 10) over the 100x50 texture: 10/100, 20/50, 8/100 and
    // 10/50.
    EXPECT_EQ(t.glyphs[0].uv, (Rect{0.1f, 0.4f, 0.08f, 0.2f}));
}

TEST(TextLayoutTest, GivenText_ThenCaretFollowsTheLastCharacter) {
    // Two advances put the caret at x 20, past the last glyph's advance and not at its drawn edge.
    // A final newline already moves it to the start of the next line, 12 down, and empty text
    // still follows the alignment, to the middle of a 100-wide box.
    EXPECT_EQ(Lay("ab", {100, 100}).caret, (Vec2{20, 0}));
    EXPECT_EQ(Lay("ab\n", {100, 100}).caret, (Vec2{0, 12}));
    TextStyle centred;
    centred.alignment = TextAnchor::UpperCenter;
    EXPECT_EQ(Lay("", {100, 100}, centred).caret, (Vec2{50, 0}));
}

// ----- UTF-8 stepping -----

TEST(Utf8TextTest, GivenMixedText_ThenCharactersAreCountedAndTheLastOneFound) {
    // The characters take 1, 3 and 4 bytes, so the last one starts at byte 4. Counts and limits
    // are in characters, while the start is a byte offset.
    const std::string text = "a你😀";
    EXPECT_EQ(CountUtf8(text), 3u);
    EXPECT_EQ(LastUtf8Start(text), 4u);
    EXPECT_EQ(FirstUtf8(text, 2), "a你");
    std::string out;
    AppendUtf8(out, U'你');
    AppendUtf8(out, 0x1F600);
    EXPECT_EQ(out, "你😀");
}

TEST(Utf8TextTest, GivenMalformedBytes_ThenEachReadsAsAReplacementCharacter) {
    // The literal is split before the b because a hex escape takes in every hex digit that
    // follows, and b is one.
    const std::string text =
        "a\xE4\xBD"
        "b\xFF";  // a cut-off 3-byte form, then a stray byte
    // Decoding moves the index forward itself. The two bytes of the cut-off form each give a
    // replacement character, and the b after them is still read as itself.
    size_t i = 0;
    std::u32string read;
    while (i < text.size()) read += DecodeUtf8(text, i);
    EXPECT_EQ(read, (std::u32string{U'a', 0xFFFD, 0xFFFD, U'b', 0xFFFD}));
}

}  // namespace
