// Rounded plates of the UI: panels, buttons, bars and quality frames.
#include <cmath>

#include "Label.h"
#include "Noise.h"
#include "pictures/Look.h"
#include "pictures/Pictures.h"

namespace artgen {

namespace {

Vec2 centreOf(Size size) { return Vec2{static_cast<float>(size.width) * 0.5f, static_cast<float>(size.height) * 0.5f}; }

// A box inset by margin from the picture edges.
Sdf insetBox(Size size, float margin, float radius) {
    const Vec2 half{static_cast<float>(size.width) * 0.5f - margin, static_cast<float>(size.height) * 0.5f - margin};
    return roundedBox(centreOf(size), half, radius);
}

// A coloured band along one edge of a panel's face: a stripe down the left
// or a header across the top, with a tint washing from it into the face.
struct PanelBand {
    Rgba colour;
    bool top = false;
    float width = 0.0f;
    float wash = 0.0f;
    float start = 0.0f;  // where the face begins on the band's edge (units)

    bool shown() const { return colour.a > 0.0f; }
    // How far p lies into the face from its edge on the band's side.
    float across(Vec2 p) const { return (top ? p.y : p.x) - start; }
    // The part of the picture less than depth into the face.
    Sdf before(float depth) const { return top ? above(start + depth) : leftOf(start + depth); }
};

PanelBand readPanelBand(Params& params, float start) {
    PanelBand band;
    band.colour = params.color("band", "#00000000");
    band.top = params.choice("bandEdge", "left", {"left", "top"}) == "top";
    band.width = params.number("bandWidth", 12.0f, 1.0f, 2048.0f);
    band.wash = params.number("bandWash", 0.0f, 0.0f, 4096.0f);
    band.start = start;
    return band;
}

// The tint under everything else on the face, so the inset line stays crisp.
void drawBandWash(Canvas& canvas, const Sdf& face, const PanelBand& band) {
    if (band.wash <= 0.0f) return;
    canvas.fill(intersect(face, band.before(band.width + band.wash)), [=](Vec2 p) {
        const float t = 1.0f - clamp01((band.across(p) - band.width) / band.wash);
        return withAlpha(band.colour, band.colour.a * 0.3f * t * t);
    });
}

// The band itself, over the inset line, which thus ends at its seam; it takes
// the face's edge shade again.
void drawBand(Canvas& canvas, const Sdf& face, const PanelBand& band, const Paint& shade) {
    const Sdf area = intersect(face, band.before(band.width));
    canvas.fill(area, [=](Vec2 p) {
        return mix(lighten(band.colour, 0.3f), darken(band.colour, 0.1f), clamp01(band.across(p) / band.width));
    });
    canvas.fill(area, shade);
    // A bright seam and a dark one beyond it set the band off from the face.
    canvas.fill(intersect(face, outline(band.before(band.width - 1.0f), 0.8f)), solid(lighten(band.colour, 0.55f)));
    canvas.fill(intersect(face, outline(band.before(band.width + 0.8f), 0.8f)),
                solid(withAlpha(darken(band.colour, 0.6f), 0.5f)));
}

}  // namespace

std::vector<Picture> makePanel(Params& params, FontLibrary&) {
    const Size size = params.size("size", {256, 256});
    const float radius = params.number("radius", 24.0f, 0.0f, 2048.0f);
    const Rgba top = params.color("top", "parchment");
    const Rgba bottom = params.color("bottom", "#dccb9f");
    const Rgba border = params.color("border", "ink");
    const float borderWidth = params.number("borderWidth", 4.0f, 0.0f, 256.0f);
    const Rgba line = params.color("line", "gold");
    const float lineWidth = params.number("lineWidth", 2.0f, 0.0f, 64.0f);
    const float lineInset = params.number("lineInset", 10.0f, 0.0f, 512.0f);
    const bool corners = params.flag("corners", true);
    const float texture = params.number("texture", 0.05f, 0.0f, 1.0f);
    const float shade = params.number("shade", 0.22f, 0.0f, 1.0f);
    const uint32_t seed = params.seed();
    const PanelBand band = readPanelBand(params, 1.0f + borderWidth);

    Canvas canvas(size.width, size.height);
    const float h = static_cast<float>(size.height);
    const Sdf body = insetBox(size, 1.0f, radius);
    canvas.fill(body, solid(border));
    const Sdf face = grow(body, -borderWidth);
    canvas.fill(face, [=](Vec2 p) {
        // Long, thin noise reads as the fibres of paper or silk.
        const float fibre = fbm2(Vec2{p.x / 40.0f, p.y / 6.0f}, seed, 4) + 0.5f * fbm2(p / 3.0f, seed + 11u, 2);
        const Rgba base = mix(top, bottom, clamp01(p.y / h));
        return fibre > 0.0f ? lighten(base, fibre * texture) : darken(base, -fibre * texture);
    });
    if (band.shown()) drawBandWash(canvas, face, band);
    const Paint edge = edgeShade(face, Rgba{0.0f, 0.0f, 0.0f, shade}, std::max(6.0f, lineInset));
    canvas.fill(face, edge);
    if (lineWidth > 0.0f) {
        const Sdf inset = grow(body, -borderWidth - lineInset);
        canvas.fill(outline(inset, lineWidth * 0.5f), solid(line));
        if (corners) {
            const float gap = lineInset * 0.5f + lineWidth;
            const float edge = 1.0f + borderWidth + lineInset + gap;
            const float arm = std::min(static_cast<float>(std::min(size.width, size.height)) * 0.14f, 48.0f);
            cornerBrackets(canvas, Vec2{edge, edge},
                           Vec2{static_cast<float>(size.width) - edge, static_cast<float>(size.height) - edge}, arm,
                           std::max(1.0f, lineWidth * 0.6f), line);
        }
    }
    if (band.shown()) drawBand(canvas, face, band, edge);
    return onePicture(std::move(canvas));
}

namespace {

// Everything drawButton needs besides the size. makeButton also reads bottom and border from it,
// for the default label outline and the glyph outline.
struct ButtonLook {
    float radius;
    Rgba top, bottom, border;
    float borderWidth;
    Rgba rim;
    float gloss, shadow;
    Rgba line;
    float lineInset;
};

ButtonLook readButtonLook(Params& params) {
    ButtonLook look{};
    look.radius = params.number("radius", 28.0f, 0.0f, 2048.0f);
    look.top = params.color("top", "#6cc7a8");
    look.bottom = params.color("bottom", "jade");
    look.border = params.color("border", "ink");
    look.borderWidth = params.number("borderWidth", 3.0f, 0.0f, 64.0f);
    look.rim = params.color("rim", "#ffffff66");
    look.gloss = params.number("gloss", 0.35f, 0.0f, 1.0f);
    look.shadow = params.number("shadow", 0.45f, 0.0f, 1.0f);
    look.line = params.color("line", "#ffffff38");
    look.lineInset = params.number("lineInset", 5.0f, 0.0f, 256.0f);
    return look;
}

// Draws the button and returns the centre of its raised face, where the
// label or glyph goes.
Vec2 drawButton(Canvas& canvas, Size size, const ButtonLook& look) {
    // Height kept free under the body for its shadow. At height 112 it is 6.72: the centre moves
    // up 3.36 and the half height shrinks by the same, so the body keeps its 2 unit margin at the
    // top and has 8.72 below it.
    const float shadowRoom = std::max(2.0f, static_cast<float>(size.height) * 0.06f);
    const Vec2 centre = centreOf(size) - Vec2{0.0f, shadowRoom * 0.5f};
    const Vec2 half{static_cast<float>(size.width) * 0.5f - 2.0f,
                    static_cast<float>(size.height) * 0.5f - 2.0f - shadowRoom * 0.5f};
    const Sdf body = roundedBox(centre, half, look.radius);
    if (look.shadow > 0.0f) dropShadow(canvas, body, Vec2{0.0f, shadowRoom * 0.6f}, shadowRoom * 0.5f, look.shadow);
    canvas.fill(body, solid(look.border));
    // The face sits raised on a darker lip, like a pressable tile.
    const float lip = std::max(2.0f, half.y * 0.1f);
    const Sdf inner = grow(body, -look.borderWidth);
    // Fills the whole inner shape with the lip colour; the face then covers all but a strip at the
    // bottom.
    canvas.fill(inner, solid(darken(look.bottom, 0.4f)));
    // Intersecting the shape with a copy of itself moved up by lip trims only the lower part, and
    // the new bottom edge keeps the rounded corners.
    const Sdf face = intersect(inner, translate(inner, Vec2{0.0f, -lip}));
    const float faceTop = centre.y - half.y + look.borderWidth;
    const float faceBottom = centre.y + half.y - look.borderWidth - lip;
    canvas.fill(face, linear(Vec2{0.0f, faceTop}, Vec2{0.0f, faceBottom}, look.top, look.bottom));
    shadeEdge(canvas, face, withAlpha(darken(look.bottom, 0.6f), 0.3f), std::max(2.0f, half.y * 0.15f));
    // A thin light rim along the upper inner edge gives the bevel.
    const Rgba rim = look.rim;
    // Limited to the upper half, with an alpha that falls to nothing at the centre line, so the
    // rim has no visible cut where it stops.
    canvas.fill(intersect(outline(grow(face, -1.5f), 0.8f), above(centre.y)), [=](Vec2 p) {
        return withAlpha(rim, rim.a * clamp01((centre.y - p.y) / std::max(half.y, 1.0f)) * 1.6f);
    });
    if (look.line.a > 0.0f) canvas.fill(outline(grow(face, -look.lineInset), 0.6f), solid(look.line));
    if (look.gloss > 0.0f) gloss(canvas, grow(face, -3.0f), faceTop, faceBottom, 0.5f, look.gloss);
    // The lip shortens the face from below, so its middle lies half a lip above the body centre.
    // At height 112 the face runs from 5 to about 95.2 with the default border, and this gives
    // about 50.1.
    return centre - Vec2{0.0f, lip * 0.5f};
}

}  // namespace

std::vector<Picture> makeButton(Params& params, FontLibrary& fonts) {
    const Size size = params.size("size", {320, 112});
    const ButtonLook look = readButtonLook(params);
    const std::string glyph = params.choice("glyph", "none", {"none", "cross", "check"});
    const Rgba glyphColor = params.color("glyphColor", "#ffffff");
    LabelStyle defaults;
    defaults.sizePx = std::max(8, size.height * 2 / 5);
    defaults.outline = withAlpha(darken(look.bottom, 0.55f), 0.9f);
    defaults.outlinePx = std::max(1, size.height / 40);
    defaults.shadow = Rgba{0.0f, 0.0f, 0.0f, 0.35f};
    const LabelStyle label = readLabel(params, defaults);

    Canvas canvas(size.width, size.height);
    const Vec2 face = drawButton(canvas, size, look);
    if (glyph != "none") {
        // A glyph's strokes reach 0.26 of its square from the centre; this square makes them reach span.
        const float span = static_cast<float>(std::min(size.width, size.height)) * 0.19f;
        const Sdf strokes = strokeGlyph(glyph, face, span / 0.26f, span * 0.24f);
        canvas.fill(grow(strokes, std::max(1.5f, span * 0.12f)),
                    solid(label.outline.a > 0.0f ? label.outline : look.border));
        canvas.fill(strokes, solid(glyphColor));
    }
    drawLabel(canvas, fonts, label, face);
    return onePicture(std::move(canvas));
}

std::vector<Picture> makeBar(Params& params, FontLibrary&) {
    const Size size = params.size("size", {400, 32});
    const float shortSide = static_cast<float>(std::min(size.width, size.height));
    // The default depends on the shorter side, so both horizontal and vertical bars get round
    // ends.
    const float radius = params.number("radius", shortSide * 0.5f, 0.0f, 2048.0f);
    const Rgba top = params.color("top", "#0e1716");
    const Rgba bottom = params.color("bottom", "#2a3c3a");
    const Rgba border = params.color("border", "#00000000");
    const float borderWidth = params.number("borderWidth", 0.0f, 0.0f, 64.0f);
    const float glossAmount = params.number("gloss", 0.0f, 0.0f, 1.0f);
    const float innerShadow = params.number("innerShadow", 0.0f, 0.0f, 1.0f);

    Canvas canvas(size.width, size.height);
    const Sdf body = insetBox(size, 0.5f, radius);
    const float h = static_cast<float>(size.height);
    if (borderWidth > 0.0f) canvas.fill(body, solid(border));
    // Without a border this is the body itself, so the fill below leaves no gap at the edge.
    const Sdf face = grow(body, -borderWidth);
    canvas.fill(face, linear(Vec2{0.0f, borderWidth}, Vec2{0.0f, h - borderWidth}, top, bottom));
    if (innerShadow > 0.0f) {
        // Light falls from above, so a sunken groove is darkest under its top edge.
        const Sdf lowered = translate(face, Vec2{0.0f, shortSide * 0.18f});
        canvas.fill(face, [=](Vec2 p) {
            const float d = lowered(p);
            // Distance to the lowered copy is greatest along the top edge. For a 32 high bar the
            // copy sits 5.76 lower, so the top edge lies 5.76 outside it, beyond the 3.2 limit,
            // and gets the full shadow. The bottom edge lies 5.76 inside it and still gets about a
            // fifth.
            return Rgba{0.0f, 0.0f, 0.0f, innerShadow * smoothstep(-shortSide * 0.3f, shortSide * 0.1f, d)};
        });
    }
    if (glossAmount > 0.0f) gloss(canvas, grow(face, -1.0f), borderWidth, h - borderWidth, 0.55f, glossAmount);
    return onePicture(std::move(canvas));
}

namespace {

// Four short arcs with a diamond each, on a circle at its diagonals: the
// corner brackets of a round frame.
void roundBrackets(Canvas& canvas, Vec2 centre, float radius, float halfWidth, Rgba colour) {
    std::vector<Sdf> parts;
    for (int i = 0; i < 4; ++i) {
        const float angle = kPi * (0.25f + 0.5f * static_cast<float>(i));
        parts.push_back(arc(centre, radius, angle - 0.3f, angle + 0.3f, halfWidth));
        parts.push_back(diamond(centre + Vec2{std::cos(angle), std::sin(angle)} * radius, halfWidth * 3.2f));
    }
    canvas.fill(unite(std::move(parts)), solid(colour));
}

struct FrameOrnament {
    Rgba colour;
    float rimWidth;
    int level;  // 0..3
    bool round;
};

// Rarer qualities carry more ornament: corner brackets, then edge diamonds,
// then corner gems and a sheen over the hollow. A round frame has its corners
// at the diagonals. Drawn on the frame's 128-unit square.
void drawFrameOrnament(Canvas& canvas, const FrameOrnament& o, const Sdf& inside) {
    const Vec2 c{64.0f, 64.0f};
    const Rgba bright = lighten(o.colour, 0.5f);
    const float e = 1.5f + o.rimWidth * 0.5f;
    if (o.level >= 1 && o.round) roundBrackets(canvas, c, 62.0f - 1.5f - o.rimWidth - 5.0f, 1.1f, bright);
    if (o.level >= 1 && !o.round) cornerBrackets(canvas, Vec2{14.0f, 14.0f}, Vec2{114.0f, 114.0f}, 12.0f, 1.1f, bright);
    if (o.level >= 2) {
        for (const Vec2 at : {Vec2{64.0f, e}, Vec2{64.0f, 128.0f - e}, Vec2{e, 64.0f}, Vec2{128.0f - e, 64.0f}}) {
            canvas.fill(diamond(at, o.rimWidth * 0.95f), solid(darken(o.colour, 0.5f)));
            canvas.fill(diamond(at, o.rimWidth * 0.62f), ballShade(at, o.rimWidth * 0.62f, bright));
        }
    }
    if (o.level >= 3) {
        const float out = o.round ? (64.0f - e) * std::sqrt(0.5f) : 55.0f;
        for (const Vec2 side : {Vec2{-1.0f, -1.0f}, Vec2{1.0f, -1.0f}, Vec2{-1.0f, 1.0f}, Vec2{1.0f, 1.0f}}) {
            const Vec2 at = c + side * out;
            canvas.fill(circle(at, 5.0f), solid(darken(o.colour, 0.5f)));
            canvas.fill(circle(at, 3.8f), ballShade(at, 3.8f, lighten(o.colour, 0.2f)));
        }
        gloss(canvas, inside, 8.0f, 120.0f, 0.35f, 0.12f);
    }
}

}  // namespace

std::vector<Picture> makeFrame(Params& params, FontLibrary&) {
    const Size size = params.size("size", {128, 128});
    const Rgba colour = params.color("color", "q1");
    const Rgba fill = params.color("fill", "ink");
    const bool round = params.choice("shape", "square", {"square", "round"}) == "round";
    // Only a square frame has corners to round.
    const float radius = round ? 0.0f : params.number("radius", 14.0f, 0.0f, 1024.0f);
    const float rimWidth = params.number("rimWidth", 6.0f, 1.0f, 128.0f);
    const int ornament = params.integer("ornament", 1, 0, 3);

    // Drawn on a 128-unit square, so every frame size has the same look.
    const float units = 128.0f;
    Canvas canvas(size.width, size.height, static_cast<float>(std::min(size.width, size.height)) / units);
    const Vec2 c{units * 0.5f, units * 0.5f};
    const Sdf body = round ? circle(c, 62.0f) : roundedBox(c, Vec2{62.0f, 62.0f}, radius);
    canvas.fill(body, solid(darken(fill, 0.4f)));
    const Sdf rim = grow(body, -1.5f);
    canvas.fill(rim, metalShade(4.0f, 124.0f, colour));
    const Sdf inside = grow(body, -1.5f - rimWidth);
    canvas.fill(grow(inside, 1.0f), solid(darken(colour, 0.55f)));
    canvas.fill(inside, radial(c + Vec2{0.0f, -10.0f}, 70.0f, mix(fill, colour, 0.32f), mix(fill, colour, 0.06f)));
    shadeEdge(canvas, inside, Rgba{0.0f, 0.0f, 0.0f, 0.45f}, 7.0f);
    canvas.fill(outline(grow(inside, -5.0f), 0.5f), solid(withAlpha(colour, 0.45f)));
    drawFrameOrnament(canvas, FrameOrnament{colour, rimWidth, ornament, round}, inside);
    return onePicture(std::move(canvas));
}

}  // namespace artgen
