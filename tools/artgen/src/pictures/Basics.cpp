// Plain building blocks: solid fills, rings, knobs, marks and glows.
#include <cmath>

#include "pictures/Look.h"
#include "pictures/Pictures.h"

namespace artgen {

namespace {

// Half the pixel size divided by the scale, so the result is in drawing units: 256 pixels at scale
// 2 give 64.
Vec2 centreOf(const Canvas& canvas) {
    return Vec2{static_cast<float>(canvas.width()), static_cast<float>(canvas.height())} * (0.5f / canvas.scale());
}

}  // namespace

std::vector<Picture> makeSolid(Params& params, FontLibrary&) {
    const Size size = params.size("size", {4, 4});
    const Rgba colour = params.color("color", "#ffffff");
    Canvas canvas(size.width, size.height);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) canvas.blendPixel(x, y, colour, 1.0f);
    return onePicture(std::move(canvas));
}

std::vector<Picture> makeRing(Params& params, FontLibrary&) {
    const Size size = params.size("size", {256, 256});
    // The one pixel margin keeps the soft edge inside the picture; 256 pixels give a radius of 127
    // and a default thickness of 25.4.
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
    // Moved up a pixel and held 3 pixels in to leave room for the shadow below: at 64 pixels the
    // disc ends at y = 60 and its shadow, before blur, at 62.
    const Vec2 c = centreOf(canvas) - Vec2{0.0f, 1.0f};
    const float r = static_cast<float>(std::min(size.width, size.height)) * 0.5f - 3.0f;
    if (shadow > 0.0f) dropShadow(canvas, circle(c, r), Vec2{0.0f, 2.0f}, 2.0f, shadow);
    // The whole disc takes the border colour and the smaller ball covers its middle, leaving a rim
    // of borderWidth.
    canvas.fill(circle(c, r), solid(border));
    const float inner = r - borderWidth;
    canvas.fill(circle(c, inner), ballShade(c, inner, colour));
    canvas.fill(outline(circle(c, inner * 0.55f), std::max(0.6f, inner * 0.04f)),
                solid(withAlpha(darken(colour, 0.45f), 0.6f)));
    return onePicture(std::move(canvas));
}

std::vector<Picture> makeMark(Params& params, FontLibrary&) {
    const Size size = params.size("size", {64, 64});
    const std::string shape = params.choice("shape", "check", {"check", "cross"});
    const Rgba colour = params.color("color", "gold");
    const Rgba edge = params.color("outline", "ink");
    const float stroke = params.number("stroke", 0.09f, 0.01f, 0.5f);
    const float outlineWidth = params.number("outlineWidth", 0.035f, 0.0f, 0.3f);
    // Drawn in a unit square scaled to the picture.
    const float units = static_cast<float>(std::min(size.width, size.height));
    // The scale makes one unit the shorter side, so the coordinates, stroke and outline widths
    // below are fractions of it: 0.09 is 5.8 pixels at 64.
    Canvas canvas(size.width, size.height, units);
    const float halfWidth = stroke * 0.5f;
    // The two strokes of the check share the point 0.42, 0.74, where their round ends form the
    // corner. Uniting them first lets the outline grow round the whole mark with no line across
    // the join.
    const Sdf mark = shape == "check"
                         ? unite({capsule({0.2f, 0.52f}, {0.42f, 0.74f}, halfWidth),
                                  capsule({0.42f, 0.74f}, {0.82f, 0.24f}, halfWidth)})
                         : unite({capsule({0.24f, 0.24f}, {0.76f, 0.76f}, halfWidth),
                                  capsule({0.24f, 0.76f}, {0.76f, 0.24f}, halfWidth)});
    if (outlineWidth > 0.0f) canvas.fill(grow(mark, outlineWidth), solid(edge));
    canvas.fill(mark, linear({0.0f, 0.2f}, {0.0f, 0.8f}, lighten(colour, 0.35f), colour));
    return onePicture(std::move(canvas));
}

std::vector<Picture> makeGlow(Params& params, FontLibrary&) {
    const Size size = params.size("size", {128, 128});
    const Rgba colour = params.color("color", "#fff3d6");
    const float core = params.number("core", 0.35f, 0.0f, 1.0f);
    const float falloff = params.number("falloff", 2.6f, 0.5f, 12.0f);
    Canvas canvas(size.width, size.height);
    const Vec2 c = centreOf(canvas);
    const float r = static_cast<float>(std::min(size.width, size.height)) * 0.5f;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // Distance from the pixel's middle, where 1 is the nearest picture edge.
            const float d = length(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - c) / r;
            // A gaussian that reaches exactly zero at the edge, so no square seam shows.
            const float edge = 1.0f - smoothstep(0.7f, 1.0f, d);
            const float halo = std::exp(-d * d * falloff) * edge;
            // Six times as steep as the halo, so the bright spot stays small: with falloff 2.6, at
            // d = 0.3 the halo is 0.79 and this is 0.25 times core.
            const float centre = std::exp(-d * d * falloff * 6.0f) * core;
            // Doubling the centre turns the middle fully white from core 0.5 up; the default 0.35
            // gives a 0.7 mix.
            canvas.blendPixel(x, y, mix(colour, Rgba{1.0f, 1.0f, 1.0f, 1.0f}, clamp01(centre * 2.0f)),
                              clamp01(halo + centre));
        }
    }
    return onePicture(std::move(canvas));
}

}  // namespace artgen
