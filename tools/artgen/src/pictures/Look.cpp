/*
 * Turns shapes, given as signed distance functions, into shaded fills on a canvas. A paint is a
 * function from a point to a colour, and the paint makers here return closures that hold copies of
 * their arguments, so a paint outlives the call that made it. Some helpers draw at once, which
 * makes the order of calls the order of layers; others hand back a paint or shape for a later
 * fill.
 */
#include "pictures/Look.h"

#include <cmath>

namespace artgen {

void fillWithin(Canvas& canvas, Vec2 lo, Vec2 hi, const Sdf& shape, const Paint& paint, float blur) {
    const float s = canvas.scale();
    // The box grows by the blur plus two pixels' worth of units, so soft edges are not cut off. At
    // scale 2.56 without blur, a left side at 10 moves to 9.22 units, and floor gives pixel 23.
    const float margin = blur + 2.0f / s;
    const PixelBox area{static_cast<int>(std::floor((lo.x - margin) * s)), static_cast<int>(std::floor((lo.y - margin) * s)),
                        static_cast<int>(std::ceil((hi.x + margin) * s)), static_cast<int>(std::ceil((hi.y + margin) * s))};
    canvas.fillArea(area, shape, paint, blur);
}

std::vector<Picture> onePicture(Canvas canvas) {
    std::vector<Picture> pictures;
    pictures.push_back(Picture{"", std::move(canvas)});
    return pictures;
}

void shadeEdge(Canvas& canvas, const Sdf& inside, Rgba colour, float depth) {
    canvas.fill(inside, edgeShade(inside, colour, depth));
}

Paint edgeShade(const Sdf& inside, Rgba colour, float depth) {
    return [=](Vec2 p) {
        // Distances are negative inside, so this is the depth below the edge, and points outside
        // count as 0. One depth inwards the alpha has fallen to about 37 percent.
        const float d = std::max(0.0f, -inside(p));
        return withAlpha(colour, colour.a * std::exp(-d / depth));
    };
}

void dropShadow(Canvas& canvas, const Sdf& shape, Vec2 offset, float blur, float opacity) {
    canvas.fill(translate(shape, offset), solid(Rgba{0.0f, 0.0f, 0.0f, opacity}), blur);
}

void gloss(Canvas& canvas, const Sdf& shape, float top, float bottom, float fraction, float opacity) {
    const float limit = mix(top, bottom, fraction);
    canvas.fill(intersect(shape, above(limit)), [=](Vec2 p) {
        const float t = clamp01((p.y - top) / std::max(limit - top, 1e-3f));
        return Rgba{1.0f, 1.0f, 1.0f, opacity * (1.0f - t) * (1.0f - t)};
    });
}

Paint ballShade(Vec2 centre, float radius, Rgba base) {
    return [=](Vec2 p) {
        const Vec2 n = (p - centre) / radius;
        // Pixels just past the radius would make the root below negative and the colour NaN, so
        // they are shaded as the rim.
        const float r2 = std::min(1.0f, dot(n, n));
        const float z = std::sqrt(1.0f - r2);
        const float light = clamp01(dot(Vec2{-0.45f, -0.55f}, n) * 0.8f + z * 0.55f);
        Rgba c = light > 0.5f ? lighten(base, (light - 0.5f) * 0.7f) : darken(base, (0.5f - light) * 0.9f);
        const Vec2 h = n - Vec2{-0.38f, -0.42f};
        const float shine = std::exp(-dot(h, h) * 22.0f);
        c = mix(c, Rgba{1.0f, 1.0f, 1.0f, base.a}, shine * 0.85f);
        // Light bounced back from below keeps the dark side from going flat.
        const float rim = smoothstep(0.75f, 1.0f, std::sqrt(r2)) * clamp01(n.y);
        return mix(c, lighten(base, 0.25f), rim * 0.35f);
    };
}

Paint metalShade(float top, float bottom, Rgba base) {
    return [=](Vec2 p) {
        const float t = clamp01((p.y - top) / std::max(bottom - top, 1e-3f));
        // The three bands join without a step: both sides give the plain base at 0.45 and the base
        // darkened by 0.2 at 0.55.
        if (t < 0.45f) return mix(lighten(base, 0.55f), base, t / 0.45f);
        if (t < 0.55f) return darken(base, (t - 0.45f) * 2.0f);
        return mix(darken(base, 0.2f), darken(base, 0.45f), (t - 0.55f) / 0.45f);
    };
}

Sdf diamond(Vec2 centre, float halfDiagonal) {
    return polygon({centre + Vec2{0.0f, -halfDiagonal}, centre + Vec2{halfDiagonal, 0.0f},
                    centre + Vec2{0.0f, halfDiagonal}, centre + Vec2{-halfDiagonal, 0.0f}});
}

Sdf strokeGlyph(std::string_view shape, Vec2 centre, float side, float halfWidth) {
    // Laid out in a unit square, then moved and scaled onto the square asked for.
    const auto at = [=](float x, float y) { return centre + Vec2{x - 0.5f, y - 0.5f} * side; };
    if (shape == "check")
        return unite({capsule(at(0.2f, 0.52f), at(0.42f, 0.74f), halfWidth),
                      capsule(at(0.42f, 0.74f), at(0.82f, 0.24f), halfWidth)});
    return unite({capsule(at(0.24f, 0.24f), at(0.76f, 0.76f), halfWidth),
                  capsule(at(0.24f, 0.76f), at(0.76f, 0.24f), halfWidth)});
}

void cornerBrackets(Canvas& canvas, Vec2 topLeft, Vec2 bottomRight, float arm, float halfWidth, Rgba colour) {
    std::vector<Sdf> parts;
    const Vec2 corners[4] = {topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}};
    for (const Vec2 c : corners) {
        // The corners are copied from the two inputs, so exact comparison works. The signs turn
        // each arm inwards: a right corner at 90 with an arm of 20 reaches back to 70.
        const float sx = c.x == topLeft.x ? 1.0f : -1.0f;
        const float sy = c.y == topLeft.y ? 1.0f : -1.0f;
        parts.push_back(capsule(c, c + Vec2{arm * sx, 0.0f}, halfWidth));
        parts.push_back(capsule(c, c + Vec2{0.0f, arm * sy}, halfWidth));
        parts.push_back(circle(c + Vec2{arm * sx, 0.0f}, halfWidth * 1.8f));
        parts.push_back(circle(c + Vec2{0.0f, arm * sy}, halfWidth * 1.8f));
        parts.push_back(diamond(c + Vec2{arm * 0.42f * sx, arm * 0.42f * sy}, halfWidth * 3.2f));
    }
    canvas.fill(unite(std::move(parts)), solid(colour));
}

}  // namespace artgen
