#pragma once
// A text, optionally with colour tags, laid out in the element's rectangle.
// Glyphs are rasterised at the size the text has on screen (font size times
// the canvas scale), so it stays crisp at any window size. The layout is
// kept until the text, its style, its on-screen size or the font change.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class FontSource;

class Text : public Graphic {
public:
    /// Font size in canvas units.
    int FontSize = 30;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    HorizontalOverflow Horizontal = HorizontalOverflow::Wrap;
    VerticalOverflow Vertical = VerticalOverflow::Truncate;
    /// Multiplier of the font's line height.
    float LineSpacing = 1;
    /// Reads colour tags; false shows them as written.
    bool RichText = true;
    /// A drop shadow under the glyphs (none while transparent), moved by
    /// ShadowOffset canvas units: keeps light text readable on busy pictures.
    Color ShadowColor{0, 0, 0, 0};
    Vec2 ShadowOffset{3, -3};

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }

    /// Width of the text on one line per paragraph, canvas units.
    float PreferredWidth() const;
    /// Height of the text wrapped to the current width, canvas units.
    float PreferredHeight() const;
    /// Size of the text wrapped at `maxWidth` canvas units (< 0: no wrapping)
    /// when one canvas unit covers `pixelScale` screen pixels.
    Vec2 Measure(float maxWidth, float pixelScale) const;

    /// Shows a blinking caret after the last character (the input field's).
    void SetCaretShown(bool shown) { m_CaretShown = shown; }

    void DrawGraphic(Renderer2D& renderer, const Rect& rect, const Affine& toScreen, float pixelScale) const override;

private:
    friend struct UiComponentFields;
    struct CachedLayout {
        bool valid = false;
        std::string text;
        bool rich = true;
        TextStyle style;
        Vec2 box;
        const FontSource* fonts = nullptr;
        TextLayout layout;
    };
    const TextLayout& LayoutFor(CachedLayout& cache, FontSource& fonts, const TextStyle& style, Vec2 boxPx) const;
    TextStyle StyleAt(float pixelScale) const;
    float CanvasPixelScale() const;

    std::string m_Text;
    bool m_CaretShown = false;
    mutable CachedLayout m_Drawn;
    mutable CachedLayout m_Measured;
};

}  // namespace engine
