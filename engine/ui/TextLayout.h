#pragma once
// Places the characters of a text in a box, in screen pixels at the size the
// text shows on screen (so glyphs are rasterised for the pixels they cover).
// Lines break at "\n"; with wrapping also where a line gets too wide: after
// spaces in Latin text, between any two CJK characters (but not before
// closing punctuation or after opening brackets), and anywhere inside a word
// too long for a line.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/RichText.h"

namespace engine {

/// Where a text block sits in its rectangle (the nine positions).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalOverflow { Wrap, Overflow };
/// Truncate drops lines that do not fit the height (the first line always stays).
enum class VerticalOverflow { Truncate, Overflow };

struct TextStyle {
    int pixelSize = 30;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontal = HorizontalOverflow::Wrap;
    VerticalOverflow vertical = VerticalOverflow::Truncate;
    /// Multiplier of the font's line height.
    float lineSpacing = 1;
    bool operator==(const TextStyle&) const = default;
};

/// One visible glyph: its quad in box pixels (origin top-left, y down).
struct PlacedGlyph {
    const Texture* texture = nullptr;
    Rect box;        // pixels
    Rect uv;         // texture coordinates in [0, 1], v down
    int color = -1;  // index into TextLayout::colors; -1 = the component's colour
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<Color> colors;
    /// Widest line and height of the kept lines, pixels.
    Vec2 size;
    /// Pen position after the last character: x, and the top of its line (y down), pixels.
    Vec2 caret;
    /// Ascent plus descent, pixels: the height of a caret.
    float lineHeight = 0;
    int lineCount = 0;
};

/// Lays `runs` out in a box of `boxPx` pixels (width and height).
TextLayout LayoutText(FontSource& fonts, const std::vector<RichRun>& runs, const TextStyle& style, Vec2 boxPx);

/// Horizontal (0, 0.5, 1) and vertical (0 top, 0.5, 1 bottom) place of an anchor.
Vec2 AnchorFactors(TextAnchor anchor);

}  // namespace engine
