// Plain building blocks: solid fills, rings, knobs, marks and glows.
#include <cmath>

#include "pictures/Look.h"
#include "pictures/Pictures.h"

namespace artgen {

namespace {

// The pixel size is halved and divided by the scale, so the centre comes out in the units that
// shapes are drawn in: a canvas 64 pixels wide at scale 64 gives 0.5.
Vec2 centreOf(const Canvas& canvas) {
    return Vec2{static_cast<float>(canvas.width()), static_cast<float>(canvas.height())} * (0.5f / canvas.scale());
}

// What a mark draws: its filled shape and the details cut into it in the
// outline colour (none for strokes).
struct MarkShape {
    Sdf shape;
    Sdf detail;
};

// A padlock in the unit square: a shackle of the given half width arching
// over a body with a keyhole.
MarkShape padlock(float halfWidth) {
    // The arc's centre. The legs drop from here to legEnd at 0.5, past the body's top edge at 0.64
    // - 0.2 = 0.44, so shackle and body join without a gap.
    const Vec2 hinge{0.5f, 0.37f};
    const float span = 0.19f;
    const float legEnd = 0.5f;
    const Sdf shackle = unite({arc(hinge, span, kPi, 2.0f * kPi, halfWidth),
                               capsule(hinge - Vec2{span, 0.0f}, Vec2{hinge.x - span, legEnd}, halfWidth),
                               capsule(hinge + Vec2{span, 0.0f}, Vec2{hinge.x + span, legEnd}, halfWidth)});
    const Sdf body = roundedBox({0.5f, 0.64f}, {0.28f, 0.2f}, 0.06f);
    // The circle reaches down to 0.655 and the slot starts at 0.61; the overlap makes them one
    // hole.
    const Sdf keyhole = unite(
        {circle({0.5f, 0.6f}, 0.055f), polygon({{0.475f, 0.61f}, {0.525f, 0.61f}, {0.55f, 0.74f}, {0.45f, 0.74f}})});
    // The keyhole is handed back separately, not subtracted, so that makeMark can paint it over
    // the body in the outline colour.
    return MarkShape{unite({shackle, body}), keyhole};
}

}  // namespace

std::vector<Picture> makeSolid(Params& params, FontLibrary&) {
    const Size size = params.size("size", {4, 4});
    const Rgba colour = params.color("color", "#ffffff");
    const float radius = params.number("radius", 0.0f, 0.0f, 2048.0f);
    const float inset = params.number("inset", 0.0f, 0.0f, 2048.0f);
    Canvas canvas(size.width, size.height);
    // The inset comes off every side: a 4 by 4 picture with inset 1 has half extents of 1, a 2 by
    // 2 box in the middle.
    const Vec2 half = centreOf(canvas) - Vec2{inset, inset};
    canvas.fill(roundedBox(centreOf(canvas), half, radius), solid(colour));
    return onePicture(std::move(canvas));
}

std::vector<Picture> makeRing(Params& params, FontLibrary&) {
    const Size size = params.size("size", {256, 256});
    // Half the shorter side less a pixel of margin. At 256 by 256 this is 127, so the default
    // thickness is 25.4 and the hole's radius 101.6.
    const float outer = static_cast<float>(std::min(size.width, size.height)) * 0.5f - 1.0f;
    const float thickness = params.number("thickness", outer * 0.2f, 1.0f, 2048.0f);
    const Rgba colour = params.color("color", "#ffffff");
    Canvas canvas(size.width, size.height);
    const Vec2 c = centreOf(canvas);
    const Sdf disc = circle(c, outer);
    // A thickness reaching the centre makes a full disc.
    canvas.fill(thickness >= outer ? disc : subtract(disc, circle(c, outer - thickness)), solid(colour));
    return onePicture(std::move(canvas));
}

std::vector<Picture> makeKnob(Params& params, FontLibrary&) {
    const Size size = params.size("size", {64, 64});
    const Rgba colour = params.color("color", "gold");
    const Rgba border = params.color("border", "ink");
    const float borderWidth = params.number("borderWidth", 3.0f, 0.0f, 256.0f);
    const float shadow = params.number("shadow", 0.4f, 0.0f, 1.0f);
    Canvas canvas(size.width, size.height);
    // Raised a pixel, and with a radius 3 short of the half side, to leave room for the shadow
    // below. At 64 by 64 the disc ends at y = 60 and its shadow, moved down by 2, at 62 before
    // softening.
    const Vec2 c = centreOf(canvas) - Vec2{0.0f, 1.0f};
    const float r = static_cast<float>(std::min(size.width, size.height)) * 0.5f - 3.0f;
    if (shadow > 0.0f) dropShadow(canvas, circle(c, r), Vec2{0.0f, 2.0f}, 2.0f, shadow);
    canvas.fill(circle(c, r), solid(border));
    // The border is a full disc underneath; the smaller face covers all but a rim borderWidth
    // wide.
    const float inner = r - borderWidth;
    canvas.fill(circle(c, inner), ballShade(c, inner, colour));
    // An engraved circle just over halfway out; the 0.6 floor keeps its line from vanishing on
    // small knobs.
    canvas.fill(outline(circle(c, inner * 0.55f), std::max(0.6f, inner * 0.04f)),
                solid(withAlpha(darken(colour, 0.45f), 0.6f)));
    return onePicture(std::move(canvas));
}

std::vector<Picture> makeMark(Params& params, FontLibrary&) {
    const Size size = params.size("size", {64, 64});
    const std::string shape = params.choice("shape", "check", {"check", "cross", "lock"});
    const Rgba colour = params.color("color", "gold");
    const Rgba edge = params.color("outline", "ink");
    const float stroke = params.number("stroke", 0.09f, 0.01f, 0.5f);
    const float outlineWidth = params.number("outlineWidth", 0.035f, 0.0f, 0.3f);
    // Drawn in a unit square scaled to the picture.
    const float units = static_cast<float>(std::min(size.width, size.height));
    // With this scale, stroke and outlineWidth are fractions of the shorter side: a 0.09 stroke at
    // 64 pixels is 5.76 pixels wide.
    Canvas canvas(size.width, size.height, units);
    const float halfWidth = stroke * 0.5f;
    // For the lock, stroke changes only the shackle; its body and keyhole have fixed sizes.
    const MarkShape mark =
        shape == "lock" ? padlock(halfWidth) : MarkShape{strokeGlyph(shape, {0.5f, 0.5f}, 1.0f, halfWidth), nullptr};
    // Painted first, so the mark covers its middle and only the grown rim stays visible.
    if (outlineWidth > 0.0f) canvas.fill(grow(mark.shape, outlineWidth), solid(edge));
    canvas.fill(mark.shape, linear({0.0f, 0.2f}, {0.0f, 0.8f}, lighten(colour, 0.35f), colour));
    if (mark.detail) canvas.fill(mark.detail, solid(edge));
    return onePicture(std::move(canvas));
}

std::vector<Picture> makeGlow(Params& params, FontLibrary&) {
    const Size size = params.size("size", {128, 128});
    const Rgba colour = params.color("color", "#fff3d6");
    const float core = params.number("core", 0.35f, 0.0f, 1.0f);
    const float falloff = params.number("falloff", 2.6f, 0.5f, 12.0f);
    // The upper limit of 0.9 keeps the divisor 1 - ring below from reaching zero.
    const float ring = params.number("ring", 0.0f, 0.0f, 0.9f);
    Canvas canvas(size.width, size.height);
    const Vec2 c = centreOf(canvas);
    // Distances are divided by this, so d is 1 at the nearest sides and larger in the corners.
    const float r = static_cast<float>(std::min(size.width, size.height)) * 0.5f;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const float d = length(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - c) / r;
            // A gaussian that reaches exactly zero at the edge, so no square seam shows.
            const float edge = 1.0f - smoothstep(0.7f, 1.0f, d);
            // Measured from the ring, the glow is brightest there and fades
            // both outwards and into a clear middle.
            const float t = (d - ring) / (1.0f - ring);
            const float halo = std::exp(-t * t * falloff) * edge;
            // A narrower bump that falls six times as fast in the exponent. With the defaults at d
            // = 0.5, halo is about 0.52 and peak only 0.007.
            const float peak = std::exp(-t * t * falloff * 6.0f) * core;
            // Colour turns fully white once peak reaches 0.5. At the centre of the default glow
            // peak is 0.35, so the mix is 70% white, and the opacity of 1.35 is clamped to 1.
            canvas.blendPixel(x, y, mix(colour, Rgba{1.0f, 1.0f, 1.0f, 1.0f}, clamp01(peak * 2.0f)),
                              clamp01(halo + peak));
        }
    }
    return onePicture(std::move(canvas));
}

}  // namespace artgen
