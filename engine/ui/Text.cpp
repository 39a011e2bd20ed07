/*
 * Turns a string into textured quads and reports how much room it needs. DrawGraphic and Measure
 * both convert the style to screen pixels with StyleAt, then get a layout through LayoutFor, each
 * with its own cache, so measuring at another width does not evict the layout used for drawing.
 * Layouts are in box pixels with y down; drawing maps them back to canvas units with y up before
 * toScreen is applied. The vertex and index buffers are static, shared between texts and reused
 * from one draw to the next.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Indices of `quads` quads laid out as 4 vertices each; shared and grown on demand.
std::span<const int> QuadIndices(size_t quads) {
    static std::vector<int> indices;
    // Appends just the missing quads; quad 1 gives 4, 5, 6, 4, 6, 7. Growing may move the storage,
    // so a span from an earlier call must not be kept.
    for (size_t q = indices.size() / 6; q < quads; ++q) {
        const int b = static_cast<int>(q * 4);
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    return std::span<const int>(indices.data(), quads * 6);
}

void PushQuad(std::vector<Vertex>& out, const Affine& m, Vec2 snap, Vec2 topLeft, Vec2 size, const Rect& uv,
              Color color) {
    const Vec2 bl{topLeft.x, topLeft.y - size.y};
    const Vec2 br{topLeft.x + size.x, topLeft.y - size.y};
    const Vec2 tr{topLeft.x + size.x, topLeft.y};
    // Corners go bottom-left, bottom-right, top-right, top-left, the order QuadIndices relies on.
    // v runs down, so the bottom corners take uv.yMax(). The snap is in screen pixels and is
    // therefore added after the transform.
    out.push_back({m.Apply(bl) + snap, color, {uv.x, uv.yMax()}});
    out.push_back({m.Apply(br) + snap, color, {uv.xMax(), uv.yMax()}});
    out.push_back({m.Apply(tr) + snap, color, {uv.xMax(), uv.y}});
    out.push_back({m.Apply(topLeft) + snap, color, {uv.x, uv.y}});
}

bool CaretBlinkOn() {
    const Clock* clock = Clock::Current();
    const double t = clock ? clock->Time() : 0;
    // On for the first half of each second: 1.3 s shows the caret, 1.7 s hides it.
    return std::fmod(t, 1.0) < 0.5;
}

}  // namespace

TextStyle Text::StyleAt(float pixelScale) const {
    TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(FontSize * pixelScale)));
    style.alignment = Alignment;
    style.horizontal = Horizontal;
    style.vertical = Vertical;
    style.lineSpacing = LineSpacing;
    return style;
}

const TextLayout& Text::LayoutFor(CachedLayout& cache, FontSource& fonts, const TextStyle& style, Vec2 boxPx) const {
    // The result refers into `cache`, so the next miss on the same cache overwrites it.
    if (cache.valid && cache.fonts == &fonts && cache.style == style && cache.box == boxPx && cache.rich == RichText &&
        cache.text == m_Text)
        return cache.layout;
    cache.valid = true;
    cache.fonts = &fonts;
    cache.style = style;
    cache.box = boxPx;
    cache.rich = RichText;
    cache.text = m_Text;
    const std::vector<RichRun> runs = RichText ? ParseRichText(m_Text) : std::vector<RichRun>{{m_Text, std::nullopt}};
    cache.layout = LayoutText(fonts, runs, style, boxPx);
    return cache.layout;
}

Vec2 Text::Measure(float maxWidth, float pixelScale) const {
    Renderer2D* renderer = Renderer2D::Current();
    if (!renderer || pixelScale <= 0) return {};
    TextStyle style = StyleAt(pixelScale);
    // The box height passed below is 0, with which Truncate would keep only the first line.
    style.vertical = VerticalOverflow::Overflow;
    if (maxWidth < 0) style.horizontal = HorizontalOverflow::Overflow;
    const Vec2 box{maxWidth < 0 ? 0 : std::round(maxWidth * pixelScale), 0};
    const TextLayout& layout = LayoutFor(m_Measured, renderer->Fonts(), style, box);
    return layout.size / pixelScale;
}

float Text::CanvasPixelScale() const {
    if (const std::optional<Affine> m = LocalToScreen(node())) {
        // The length of (a, b) is unaffected by rotation: (0, 2) still gives 2. A zero scale falls
        // through to 1, since Measure returns an empty size for it.
        const float scale = std::hypot(m->a, m->b);
        if (scale > 0) return scale;
    }
    return 1;
}

float Text::PreferredWidth() const { return Measure(-1, CanvasPixelScale()).x; }

float Text::PreferredHeight() const {
    const RectTransform* rt = node().Get<RectTransform>();
    return Measure(rt ? rt->GetRect().w : -1, CanvasPixelScale()).y;
}

void Text::DrawGraphic(Renderer2D& renderer, const Rect& rect, const Affine& toScreen, float pixelScale) const {
    const Color base = DrawColor();
    // Also skips the shadow and the caret.
    if (base.a <= 0) return;
    const Vec2 boxPx{std::round(rect.w * pixelScale), std::round(rect.h * pixelScale)};
    const TextLayout& layout = LayoutFor(m_Drawn, renderer.Fonts(), StyleAt(pixelScale), boxPx);

    // Glyphs were placed on whole pixels of the box; moving the box onto a
    // whole screen pixel keeps them sharp.
    const Vec2 topLeft{rect.x, rect.yMax()};
    const Vec2 origin = toScreen.Apply(topLeft);
    // An origin at x = 10.3 gives a snap of -0.3, applied equally to each quad.
    const Vec2 snap{std::round(origin.x) - origin.x, std::round(origin.y) - origin.y};
    const float unit = 1.0f / pixelScale;
    auto local = [&](Vec2 boxPoint) { return Vec2{topLeft.x + boxPoint.x * unit, topLeft.y - boxPoint.y * unit}; };

    static std::vector<Vertex> vertices;
    const auto& glyphs = layout.glyphs;
    vertices.reserve(glyphs.size() * 4 + 4);
    // One pass of the glyphs moved by `offset` (canvas units); a shadow pass
    // draws every glyph in one colour.
    auto drawGlyphs = [&](Vec2 offset, const Color* flat) {
        for (size_t begin = 0; begin < glyphs.size();) {
            // Joins only neighbouring glyphs, keeping their order: textures A, A, B, A make three
            // draws.
            const Texture* texture = glyphs[begin].texture;
            size_t end = begin;
            vertices.clear();
            for (; end < glyphs.size() && glyphs[end].texture == texture; ++end) {
                const PlacedGlyph& g = glyphs[end];
                Color color = base;
                if (flat) {
                    color = *flat;
                } else if (g.color >= 0) {
                    Color tagged = layout.colors[g.color];
                    // A tag replaces the component's colour but still fades with its alpha: 1 in
                    // the tag and 0.5 on the component give 0.5 before Shaded.
                    tagged.a *= GetColor().a;
                    color = Shaded(tagged);
                }
                Vec2 at = local({g.box.x, g.box.y});
                PushQuad(vertices, toScreen, snap, {at.x + offset.x, at.y + offset.y}, {g.box.w * unit, g.box.h * unit},
                         g.uv, color);
            }
            renderer.DrawGeometry(texture, vertices, QuadIndices(end - begin));
            begin = end;
        }
    };
    // Drawn first so that the glyphs cover it.
    if (ShadowColor.a > 0) {
        Color shadow = ShadowColor;
        shadow.a *= base.a;
        drawGlyphs(ShadowOffset, &shadow);
    }
    drawGlyphs({0, 0}, nullptr);

    if (m_CaretShown && CaretBlinkOn()) {
        // Pixel size 30 gives 2.5, rounded to 3; small sizes stay at 2 pixels.
        const float width = std::max(2.0f, std::round(StyleAt(pixelScale).pixelSize / 12.0f));
        vertices.clear();
        PushQuad(vertices, toScreen, snap, local(layout.caret), {width * unit, layout.lineHeight * unit}, {0, 0, 1, 1},
                 base);
        renderer.DrawGeometry(nullptr, vertices, QuadIndices(1));
    }
}

}  // namespace engine
