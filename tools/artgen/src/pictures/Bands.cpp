// Horizontal bands of the UI: the title ribbon of a dialog and the soft strip
// behind a floating tip. Both keep their middle plain for the game's text.
#include "pictures/Look.h"
#include "pictures/Pictures.h"

namespace artgen {

namespace {

// The shape and its mirror image across the middle of a picture width wide.
Sdf bothSides(const Sdf& left, float width) {
    return unite({left, [=](Vec2 p) { return left(Vec2{width - p.x, p.y}); }});
}

// Where a soft strip shows, 0..1, at pos along a side of length extent that
// fades over soft at both ends.
float fadeAtEnds(float pos, float extent, float soft) {
    return smoothstep(0.0f, soft, pos) * smoothstep(0.0f, soft, extent - pos);
}

struct RibbonLook {
    Rgba colour, trim, border;
    float borderWidth;
};

// The band hangs in front; its tails come out from behind it, lower down.
struct RibbonLayout {
    float width, height;
    float bandLeft, bandTop, bandBottom;
    float tailTop, tailBottom, tailInner, notch;
    float shadowRoom;
};

RibbonLayout layRibbon(Size size, float tail) {
    RibbonLayout r{};
    r.width = static_cast<float>(size.width);
    r.height = static_cast<float>(size.height);
    const float tailWidth = r.width * tail;
    r.shadowRoom = std::max(2.0f, r.height * 0.07f);
    r.bandLeft = tailWidth * 0.7f;
    r.bandTop = 2.0f;
    r.bandBottom = r.height * 0.74f;
    r.tailTop = r.height * 0.3f;
    r.tailBottom = r.height - r.shadowRoom - 1.0f;
    r.tailInner = r.bandLeft + tailWidth * 0.45f;
    r.notch = tailWidth * 0.32f;
    return r;
}

Sdf ribbonBand(const RibbonLayout& r) {
    return roundedBox({r.width * 0.5f, (r.bandTop + r.bandBottom) * 0.5f},
                      {r.width * 0.5f - r.bandLeft, (r.bandBottom - r.bandTop) * 0.5f}, r.height * 0.05f);
}

// Both tails, each with a V notch cut into its outer end.
Sdf ribbonTails(const RibbonLayout& r) {
    const float middle = (r.tailTop + r.tailBottom) * 0.5f;
    return bothSides(polygon({{2.0f, r.tailTop},
                              {r.tailInner, r.tailTop},
                              {r.tailInner, r.tailBottom},
                              {2.0f, r.tailBottom},
                              {2.0f + r.notch, middle}}),
                     r.width);
}

void drawRibbonTails(Canvas& canvas, const RibbonLayout& r, const RibbonLook& look) {
    const Sdf tails = ribbonTails(r);
    // The fold where the band turns back into each tail, and its crease.
    const Sdf folds = bothSides(
        polygon({{r.bandLeft, r.bandBottom}, {r.tailInner, r.bandBottom}, {r.tailInner, r.tailBottom}}), r.width);
    const Sdf creases =
        bothSides(capsule({r.bandLeft, r.bandBottom}, {r.tailInner, r.tailBottom}, look.borderWidth * 0.4f), r.width);
    canvas.fill(tails, solid(look.border));
    const Sdf face = grow(tails, -look.borderWidth);
    canvas.fill(face,
                linear({0.0f, r.tailTop}, {0.0f, r.tailBottom}, darken(look.colour, 0.2f), darken(look.colour, 0.45f)));
    canvas.fill(subtract(outline(grow(face, -4.0f), 0.7f), grow(folds, 4.0f)), solid(withAlpha(look.trim, 0.7f)));
    canvas.fill(intersect(face, folds), solid(darken(look.colour, 0.62f)));
    canvas.fill(intersect(tails, creases), solid(look.border));
}

void drawRibbonBand(Canvas& canvas, const RibbonLayout& r, const RibbonLook& look) {
    const Sdf band = ribbonBand(r);
    canvas.fill(band, solid(look.border));
    const Sdf face = grow(band, -look.borderWidth);
    canvas.fill(
        face, linear({0.0f, r.bandTop}, {0.0f, r.bandBottom}, lighten(look.colour, 0.18f), darken(look.colour, 0.18f)));
    shadeEdge(canvas, face, withAlpha(darken(look.colour, 0.6f), 0.35f), std::max(2.0f, r.height * 0.05f));
    gloss(canvas, grow(face, -2.0f), r.bandTop, r.bandBottom, 0.45f, 0.18f);
    // Gold trim along both long edges, closed by a diamond on a bar at each end.
    const float inset = look.borderWidth + std::max(3.0f, r.height * 0.07f);
    const float trimLeft = r.bandLeft + inset + r.height * 0.16f;
    const float trimWidth = std::max(0.8f, r.height * 0.012f);
    const float middle = (r.bandTop + r.bandBottom) * 0.5f;
    const float end = r.bandLeft + inset + r.height * 0.07f;
    std::vector<Sdf> trim;
    for (const float y : {r.bandTop + inset, r.bandBottom - inset})
        trim.push_back(capsule({trimLeft, y}, {r.width - trimLeft, y}, trimWidth));
    trim.push_back(
        bothSides(unite({diamond({end, middle}, r.height * 0.07f),
                         capsule({end, middle - r.height * 0.12f}, {end, middle + r.height * 0.12f}, trimWidth)}),
                  r.width));
    canvas.fill(unite(std::move(trim)), metalShade(r.bandTop, r.bandBottom, look.trim));
}

}  // namespace

std::vector<Picture> makeRibbon(Params& params, FontLibrary&) {
    const Size size = params.size("size", {560, 96});
    RibbonLook look{};
    look.colour = params.color("color", "cinnabar");
    look.trim = params.color("trim", "gold");
    look.border = params.color("border", "ink");
    look.borderWidth = params.number("borderWidth", 3.0f, 0.0f, 64.0f);
    const float tail = params.number("tail", 0.12f, 0.02f, 0.3f);
    const float shadow = params.number("shadow", 0.35f, 0.0f, 1.0f);

    Canvas canvas(size.width, size.height);
    const RibbonLayout layout = layRibbon(size, tail);
    if (shadow > 0.0f)
        dropShadow(canvas, unite({ribbonBand(layout), ribbonTails(layout)}), Vec2{0.0f, layout.shadowRoom * 0.6f},
                   layout.shadowRoom * 0.5f, shadow);
    drawRibbonTails(canvas, layout, look);
    drawRibbonBand(canvas, layout, look);
    return onePicture(std::move(canvas));
}

std::vector<Picture> makeStrip(Params& params, FontLibrary&) {
    const Size size = params.size("size", {900, 96});
    const Rgba colour = params.color("color", "#1d2b2acc");
    const float fade = params.number("fade", 0.25f, 0.0f, 0.5f);
    const float edge = params.number("edge", 0.2f, 0.0f, 0.5f);
    const Rgba line = params.color("line", "#00000000");
    const float lineWidth = params.number("lineWidth", 1.5f, 0.0f, 64.0f);
    const float lineInset = params.number("lineInset", 3.0f, 0.0f, 1024.0f);

    Canvas canvas(size.width, size.height);
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    // Tiny softness keeps a zero fade from dividing by nothing.
    const float softEnds = std::max(w * fade, 1e-3f);
    const float softEdges = std::max(h * edge, 1e-3f);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            canvas.blendPixel(x, y, colour, fadeAtEnds(p.x, w, softEnds) * fadeAtEnds(p.y, h, softEdges));
        }
    }
    if (line.a > 0.0f && lineWidth > 0.0f) {
        const float half = lineWidth * 0.5f;
        // The hairlines fade out with the strip.
        const Sdf lines = unite({capsule({0.0f, lineInset + half}, {w, lineInset + half}, half),
                                 capsule({0.0f, h - lineInset - half}, {w, h - lineInset - half}, half)});
        canvas.fill(lines, [=](Vec2 p) { return withAlpha(line, line.a * fadeAtEnds(p.x, w, softEnds)); });
    }
    return onePicture(std::move(canvas));
}

}  // namespace artgen
