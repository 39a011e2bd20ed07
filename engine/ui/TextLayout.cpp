/*
 * Breaks coloured runs of text into lines and places their glyphs in a pixel box. LayoutText
 * flattens the runs to code points, measures each advance once, and has BreakParagraph fill lines
 * for each stretch between newlines. It then drops lines that do not fit, aligns the remaining
 * block and emits quads. Lines are index ranges into the flattened characters, and the same
 * advances serve breaking and placing, so both steps agree on widths.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/platform/Utf8Text.h"

namespace engine {
namespace {

struct Char {
    char32_t cp;
    // Index into TextLayout::colors, or -1 for the component's colour.
    int color;
};

struct Line {
    size_t begin, end;  // characters [begin, end)
    float width;        // trailing spaces left out
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool In(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

// Punctuation that must not begin a line, and brackets that must not end one.
bool NoLineStart(char32_t c) { return In(U"，。、！？；：）」』】》〉”’…—～·,.!?;:)]}%", c); }
bool NoLineEnd(char32_t c) { return In(U"（「『【《〈“‘([{", c); }

// True when a line may break between `a` and the following `b`.
bool BreakBetween(char32_t a, char32_t b) {
    // Tested before IsCjk because the ideographic space U+3000 also falls in a CJK range.
    if (IsSpace(b)) return false;  // the break comes after the spaces
    if (IsSpace(a)) return true;
    // One CJK neighbour is enough, so a line may break between a Latin letter and an ideograph.
    return (IsCjk(a) || IsCjk(b)) && !NoLineStart(b) && !NoLineEnd(a);
}

std::vector<Char> Flatten(const std::vector<RichRun>& runs, std::vector<Color>& colors) {
    std::vector<Char> chars;
    for (const RichRun& run : runs) {
        int color = -1;
        if (run.color) {
            colors.push_back(*run.color);
            color = static_cast<int>(colors.size()) - 1;
        }
        // DecodeUtf8 moves `i` forward; the loop has no other step.
        for (size_t i = 0; i < run.text.size();) chars.push_back({DecodeUtf8(run.text, i), color});
    }
    return chars;
}

float WidthWithoutTrailingSpaces(const std::vector<Char>& chars, const std::vector<float>& advance, size_t begin,
                                 size_t end) {
    while (end > begin && IsSpace(chars[end - 1].cp)) --end;
    float w = 0;
    for (size_t k = begin; k < end; ++k) w += advance[k];
    return w;
}

// Greedy line filling of one paragraph [begin, end).
void BreakParagraph(const std::vector<Char>& chars, const std::vector<float>& advance, size_t begin, size_t end,
                    float maxWidth, bool wrap, std::vector<Line>& lines) {
    // Absorbs rounding in the summed advances, so a line that fits exactly is not broken.
    constexpr float kSlack = 0.01f;
    size_t lineStart = begin;
    float width = 0;
    size_t lastBreak = begin;  // where a new line could start; begin = none yet
    for (size_t k = begin; k < end; ++k) {
        if (k > lineStart && BreakBetween(chars[k - 1].cp, chars[k].cp)) lastBreak = k;
        // A break at the last opportunity may still leave the line too wide
        // (a long word): then it breaks again right here.
        while (wrap && k > lineStart && !IsSpace(chars[k].cp) && width + advance[k] > maxWidth + kSlack) {
            // With advances of 10 and maxWidth 50, "ab cdefgh" overflows at e and breaks after the
            // space, giving "ab" (width 20). The second line overflows at h with no break to use,
            // so it is cut there: "cdefg", "h". The k > lineStart test keeps at least one
            // character per line, which also ends the loop in a box narrower than a glyph.
            size_t next = lastBreak > lineStart ? lastBreak : k;
            lines.push_back({lineStart, next, WidthWithoutTrailingSpaces(chars, advance, lineStart, next)});
            lineStart = next;
            lastBreak = next;
            width = 0;
            for (size_t j = next; j < k; ++j) width += advance[j];
        }
        width += advance[k];
    }
    // Runs for an empty paragraph too, so blank lines take up height and a layout has at least one
    // line.
    lines.push_back({lineStart, end, WidthWithoutTrailingSpaces(chars, advance, lineStart, end)});
}

}  // namespace

Vec2 AnchorFactors(TextAnchor anchor) {
    // Depends on the enumerator order: MiddleRight is 5, giving 5 % 3 = 2 and 5 / 3 = 1, so (1,
    // 0.5).
    const int i = static_cast<int>(anchor);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

TextLayout LayoutText(FontSource& fonts, const std::vector<RichRun>& runs, const TextStyle& style, Vec2 boxPx) {
    TextLayout out;
    const int px = std::max(1, style.pixelSize);
    const std::vector<Char> chars = Flatten(runs, out.colors);
    std::vector<float> advance(chars.size());
    for (size_t k = 0; k < chars.size(); ++k)
        advance[k] = chars[k].cp == U'\n' ? 0 : fonts.GetGlyph(chars[k].cp, px).advance;

    std::vector<Line> lines;
    const bool wrap = style.horizontal == HorizontalOverflow::Wrap;
    size_t paragraph = 0;
    // The end of the text acts as a final newline: "a\nb" gives [0, 1) and [2, 3).
    for (size_t k = 0; k <= chars.size(); ++k) {
        if (k == chars.size() || chars[k].cp == U'\n') {
            BreakParagraph(chars, advance, paragraph, k, boxPx.x, wrap, lines);
            paragraph = k + 1;
        }
    }

    const FontMetrics metrics = fonts.Metrics(px);
    const float step = metrics.lineHeight * style.lineSpacing;
    out.lineHeight = metrics.ascent + metrics.descent;
    size_t kept = lines.size();
    if (style.vertical == VerticalOverflow::Truncate) {
        // Tests whether line number `kept`, counted from 0, still fits. With ascent 24, descent 6,
        // step 36 and height 100, the second line needs 66 and stays, the third needs 102 and
        // goes.
        kept = 1;
        while (kept < lines.size() && metrics.ascent + kept * step + metrics.descent <= boxPx.y + 0.5f) ++kept;
    }
    lines.resize(kept);
    out.lineCount = static_cast<int>(kept);

    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    const float blockHeight = out.lineHeight + (kept - 1) * step;
    out.size = {widest, blockHeight};

    const Vec2 f = AnchorFactors(style.alignment);
    // Negative when a middle or lower block is taller than the box, which then overflows upwards
    // too.
    const float top = std::round((boxPx.y - blockHeight) * f.y);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float baseline = top + metrics.ascent + li * step;
        float pen = std::round((boxPx.x - line.width) * f.x);
        for (size_t k = line.begin; k < line.end; ++k) {
            const Glyph& g = fonts.GetGlyph(chars[k].cp, px);
            // Glyphs without a picture, such as spaces, only move the pen.
            if (g.texture && g.width > 0 && g.height > 0) {
                const float tw = static_cast<float>(g.texture->Width());
                const float th = static_cast<float>(g.texture->Height());
                PlacedGlyph placed;
                placed.texture = g.texture;
                placed.box = {std::round(pen + g.bearingX), std::round(baseline - g.bearingY), g.width, g.height};
                placed.uv = {g.uv.x / tw, g.uv.y / th, g.uv.w / tw, g.uv.h / th};
                placed.color = chars[k].color;
                out.glyphs.push_back(placed);
            }
            pen += advance[k];
        }
        // Overwritten per line, so the last kept line wins. Trailing spaces count here, unlike in
        // the line's width.
        out.caret = {pen, baseline - metrics.ascent};
    }
    return out;
}

}  // namespace engine
