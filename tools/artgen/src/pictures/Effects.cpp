// Battle effects: bullets facing +x, ground warnings and hit and cast bursts.
// With frames > 1 the picture is drawn at that many points of its course,
// <path>_0 .. <path>_<frames-1>, from its start to its end.
#include <array>
#include <cmath>
#include <string>

#include "Noise.h"
#include "pictures/Look.h"
#include "pictures/Pictures.h"

namespace artgen {

namespace {

/// Where an effect is drawn: the picture's extent in design units around its middle.
struct Stage {
    // The reference lets a const Stage still draw: each effect adds its fills to the frame's own
    // canvas, one over the other, so the order of the fill calls decides what ends up on top.
    Canvas& canvas;
    Vec2 centre;
    // makeEffect passes 0.94 of the real half extent, so shapes sized from this keep a margin. A
    // square picture has a real half of 50 units and gets 47 here.
    Vec2 half;  // half width and height
    // Only drawStroke, drawCast and drawRipple read this. The other shapes come out the same in
    // each frame, however many frames are asked for.
    float t;    // 0..1 through the effect's course
    Rgba primary, secondary;
    // Stays the same for all frames of a picture, so an effect that starts its Rng from it gets
    // the same random values in each frame and its details don't jump about.
    uint32_t seed;
};

// The alpha falls to zero exactly at the circle's radius, so the rim of the filled disc doesn't
// show as an edge.
void glowAround(const Stage& s, Vec2 at, float radius, Rgba colour, float strength) {
    s.canvas.fill(circle(at, radius), radial(at, radius, withAlpha(colour, strength), withAlpha(colour, 0.0f)));
}

/// A crescent opening to -x, swept across its height: a sword's arc.
Sdf crescent(Vec2 centre, float radius, float thickness) {
    // The circle cut away is slightly larger and lies further towards -x, which leaves a sliver on
    // the +x side that tapers to two horns. With radius 100 and thickness 34 the sliver runs from
    // x = 33 to x = 65 on the middle line. A thickness of 0.02 of the radius or less leaves
    // nothing.
    return subtract(circle(centre + Vec2{-radius * 0.35f, 0.0f}, radius),
                    circle(centre + Vec2{-radius * 0.35f - thickness, 0.0f}, radius * 1.02f));
}

// Paints from the outside in: a faint halo, the gradient body, then a thin white core. Another
// order would bury the core or veil the body.
void drawSlash(const Stage& s) {
    const float r = s.half.y * 0.82f;
    // crescent() places its circles behind the centre it is given, so the shape is moved a little
    // towards +x.
    const Sdf arcShape = crescent(s.centre + Vec2{s.half.x * 0.2f, 0.0f}, r, r * 0.34f);
    s.canvas.fill(grow(arcShape, 6.0f), solid(withAlpha(s.primary, 0.35f)), 6.0f);
    s.canvas.fill(arcShape, linear(s.centre + Vec2{0.0f, -r}, s.centre + Vec2{0.0f, r}, s.secondary, s.primary));
    // The core spans roughly 0.53 to 0.63 of r on the middle line, inside the body's 0.33 to 0.65,
    // so colour stays visible on both sides of it.
    s.canvas.fill(grow(crescent(s.centre + Vec2{s.half.x * 0.2f, 0.0f}, r * 0.97f, r * 0.12f), -1.0f),
                  solid(Rgba{1.0f, 1.0f, 1.0f, 0.9f}));
}

void drawArrow(const Stage& s) {
    const Vec2 c = s.centre;
    const float L = s.half.x * 0.92f, H = s.half.y;
    const Rgba ink = s.secondary;
    // The shaft stops at the notch of the head, 0.7 of L. Its round end reaches a little further
    // and is covered by the head drawn next.
    s.canvas.fill(capsule(c + Vec2{-L, 0.0f}, c + Vec2{L * 0.7f, 0.0f}, H * 0.12f), solid(s.primary));
    s.canvas.fill(polygon({c + Vec2{L, 0.0f}, c + Vec2{L * 0.62f, -H * 0.5f}, c + Vec2{L * 0.7f, 0.0f},
                           c + Vec2{L * 0.62f, H * 0.5f}}),
                  metalShade(c.y - H * 0.5f, c.y + H * 0.5f, Rgba{0.78f, 0.84f, 0.86f, 1.0f}));
    // Mirrors one vane of the fletching across the shaft. As y grows downwards, -1 is the upper
    // vane.
    for (const float side : {-1.0f, 1.0f})
        s.canvas.fill(polygon({c + Vec2{-L * 0.98f, side * H * 0.7f}, c + Vec2{-L * 0.62f, side * H * 0.1f},
                               c + Vec2{-L * 0.78f, side * H * 0.1f}, c + Vec2{-L, side * H * 0.15f}}),
                      solid(ink));
}

void drawFlyingSword(const Stage& s) {
    const Vec2 c = s.centre;
    const float L = s.half.x, H = s.half.y;
    // The trail goes down first and ends at 0.2 of L, under the blade, which starts at -0.25 of L.
    // Its brighter end is therefore hidden and the sword seems to pull it along.
    s.canvas.fill(capsule(c + Vec2{-L * 0.95f, 0.0f}, c + Vec2{L * 0.2f, 0.0f}, H * 0.35f),
                  linear(c + Vec2{-L, 0.0f}, c + Vec2{L * 0.2f, 0.0f}, withAlpha(s.primary, 0.0f), withAlpha(s.primary, 0.55f)),
                  H * 0.3f);
    const Sdf blade = polygon({c + Vec2{L * 0.95f, 0.0f}, c + Vec2{L * 0.7f, -H * 0.2f}, c + Vec2{-L * 0.25f, -H * 0.2f},
                               c + Vec2{-L * 0.25f, H * 0.2f}, c + Vec2{L * 0.7f, H * 0.2f}});
    // Only the 1.5 units by which this dark copy exceeds the blade stay visible, as the blade's
    // outline.
    s.canvas.fill(grow(blade, 1.5f), solid(Rgba{0.11f, 0.17f, 0.16f, 1.0f}));
    s.canvas.fill(blade, metalShade(c.y - H * 0.2f, c.y + H * 0.2f, Rgba{0.8f, 0.9f, 0.92f, 1.0f}));
    // The guard covers -0.32 to -0.24 of L, which hides the square end of the blade at -0.25. The
    // grip below ends where the guard begins.
    s.canvas.fill(roundedBox(c + Vec2{-L * 0.28f, 0.0f}, {L * 0.04f, H * 0.5f}, 2.0f),
                  metalShade(c.y - H * 0.5f, c.y + H * 0.5f, s.secondary));
    s.canvas.fill(capsule(c + Vec2{-L * 0.55f, 0.0f}, c + Vec2{-L * 0.32f, 0.0f}, H * 0.13f), solid(s.secondary));
}

/// A zigzag bolt from a to b with the given number of kinks.
Sdf bolt(Vec2 a, Vec2 b, int kinks, float width, Rng& rng) {
    std::vector<Sdf> parts;
    Vec2 from = a;
    // This is b - a turned by a quarter, with its length kept, so the random offsets below are
    // fractions of the whole bolt: up to a quarter of its length to either side.
    const Vec2 across{-(b - a).y, (b - a).x};
    for (int i = 1; i <= kinks; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(kinks);
        // The last segment ends exactly on b and takes no random number. With kinks = 3 there are
        // three segments, two bends and two values drawn from rng, which callers sharing the
        // generator depend on for repeatable pictures.
        const Vec2 to = i == kinks ? b : mix(a, b, f) + across * rng.range(-0.25f, 0.25f);
        parts.push_back(capsule(from, to, width));
        from = to;
    }
    return unite(std::move(parts));
}

void drawThunderFire(const Stage& s) {
    // The factor leaves room for what surrounds the ball: the glow reaches 1.8 r, or 0.99 of the
    // shorter half extent, and the bolts end at 1.7 r.
    const float r = std::min(s.half.x, s.half.y) * 0.55f;
    glowAround(s, s.centre, r * 1.8f, s.primary, 0.7f);
    s.canvas.fill(circle(s.centre, r), ballShade(s.centre, r, s.primary));
    Rng rng(s.seed);
    for (int i = 0; i < 5; ++i) {
        // The spokes are about 1.26 radians apart and the jitter stays within 1, so two neighbours
        // keep at least a quarter radian between them and can't swap places.
        const float a = static_cast<float>(i) * 2.0f * kPi / 5.0f + rng.range(0.0f, 1.0f);
        const Vec2 out = s.centre + Vec2{std::cos(a), std::sin(a)} * r * 1.7f;
        // Each bolt starts at the centre and is drawn after the ball, so the lightning also
        // crosses its face. The bolt takes its bends from the same rng as the angles, so
        // reordering these calls changes the picture.
        s.canvas.fill(bolt(s.centre, out, 3, 1.6f, rng), solid(withAlpha(s.secondary, 0.95f)));
    }
    s.canvas.fill(circle(s.centre + Vec2{-r * 0.3f, -r * 0.3f}, r * 0.35f), solid(Rgba{1.0f, 1.0f, 0.92f, 0.85f}), r * 0.2f);
}

void drawMote(const Stage& s) {
    const float r = std::min(s.half.x, s.half.y);
    glowAround(s, s.centre, r * 0.95f, s.primary, 0.8f);
    s.canvas.fill(circle(s.centre, r * 0.32f), ballShade(s.centre, r * 0.32f, s.primary));
    s.canvas.fill(sparkle(s.centre, r * 0.75f, r * 0.12f), solid(withAlpha(s.secondary, 0.9f)));
}

void drawSigil(const Stage& s) {
    // The parts below nest by fractions of this radius: rings at 0.92 and 0.74, tick marks between
    // them from 0.78 to 0.86, and the squares' corners at 0.7, just inside the inner ring.
    const float r = std::min(s.half.x, s.half.y) * 0.92f;
    const Vec2 c = s.centre;
    glowAround(s, c, r, s.primary, 0.35f);
    s.canvas.fill(outline(circle(c, r * 0.92f), r * 0.04f), solid(s.primary));
    s.canvas.fill(outline(circle(c, r * 0.74f), r * 0.02f), solid(s.secondary));
    // Two squares at an eighth turn: the eight directions of the trigrams.
    for (const float turn : {0.0f, kPi * 0.25f}) {
        std::vector<Vec2> square;
        for (int i = 0; i < 4; ++i) {
            // Turn 0 puts the corners on the axes and an eighth turn puts them on the diagonals,
            // so both squares together mark a point every 45 degrees.
            const float a = turn + static_cast<float>(i) * kPi * 0.5f;
            square.push_back(c + Vec2{std::cos(a), std::sin(a)} * r * 0.7f);
        }
        s.canvas.fill(outline(polygon(std::move(square)), r * 0.025f), solid(s.primary));
    }
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * kPi / 6.0f;
        const Vec2 d{std::cos(a), std::sin(a)};
        s.canvas.fill(capsule(c + d * r * 0.78f, c + d * r * 0.86f, r * 0.025f), solid(s.secondary));
    }
    s.canvas.fill(circle(c, r * 0.12f), solid(s.secondary));
}

void drawAura(const Stage& s) {
    const Vec2 c = s.centre;
    const float w = s.half.x, h = s.half.y;
    // Upward tongues of light over a base ellipse, fading towards the top.
    const Sdf column = [=](Vec2 p) {
        // Height within the column: 0 at the base line, 0.7 h below the centre, and 1 from 0.9 h
        // above it upwards.
        const float rise = clamp01((c.y + h * 0.7f - p.y) / (h * 1.6f));
        // Noise shifts the column's middle line sideways by position, which bends the edges into
        // tongues. It depends on the seed but not on t.
        const float wobble = 0.25f * w * fbm2(Vec2{p.x / (w * 0.3f), p.y / (h * 0.5f)}, s.seed, 2);
        // The half width shrinks from 0.75 w at the base to 0.15 w at the top. Only x is limited
        // here, so this shape alone would have no end upwards or downwards.
        return std::abs(p.x - c.x + wobble) - w * 0.75f * (1.0f - rise * 0.8f);
    };
    // The second shape cuts the column off at the base line and at the upper edge. The gradient
    // reaches zero alpha at that same upper edge, so the cut there doesn't show.
    s.canvas.fill(intersect(column, [=](Vec2 p) { return std::max(p.y - (c.y + h * 0.7f), c.y - h - p.y); }),
                  linear(c + Vec2{0.0f, h * 0.7f}, c + Vec2{0.0f, -h}, withAlpha(s.primary, 0.8f), withAlpha(s.primary, 0.0f)),
                  3.0f);
    // The ring lies on the base line and is drawn after the light, so it dresses the straight cut
    // at the bottom.
    s.canvas.fill(outline(ellipse(c + Vec2{0.0f, h * 0.7f}, {w * 0.8f, h * 0.16f}), 2.0f), solid(withAlpha(s.secondary, 0.9f)));
    Rng rng(s.seed);
    for (int i = 0; i < 6; ++i) {
        const Vec2 at = c + Vec2{rng.range(-0.6f, 0.6f) * w, rng.range(-0.9f, 0.5f) * h};
        s.canvas.fill(sparkle(at, w * 0.12f, w * 0.025f), solid(withAlpha(s.secondary, 0.9f)));
    }
}

void drawFangs(const Stage& s) {
    const Vec2 c = s.centre;
    const float w = s.half.x, h = s.half.y;
    glowAround(s, c, std::min(w, h), s.primary, 0.55f);
    for (const float side : {-1.0f, 1.0f}) {
        std::vector<Sdf> teeth;
        for (int i = 0; i < 4; ++i) {
            // The four teeth stand 0.4 w apart, and each row is moved by 0.1 w in its own
            // direction. The upper row lands at -0.7, -0.3, 0.1 and 0.5 w, the lower at -0.5,
            // -0.1, 0.3 and 0.7, so the rows interlock.
            const float x = c.x + w * (-0.6f + 0.4f * static_cast<float>(i)) + side * w * 0.1f;
            // The outer teeth are the long ones. Their tips stop 0.25 h from the middle line and
            // the inner ones 0.43 h from it, so the jaws stay open.
            const float length = h * (i == 0 || i == 3 ? 0.5f : 0.32f);
            teeth.push_back(polygon({Vec2{x - w * 0.14f, c.y + side * h * 0.75f}, Vec2{x + w * 0.14f, c.y + side * h * 0.75f},
                                     Vec2{x, c.y + side * (h * 0.75f - length)}}));
        }
        const Sdf row = unite(std::move(teeth));
        s.canvas.fill(grow(row, 1.5f), solid(Rgba{0.11f, 0.17f, 0.16f, 1.0f}));
        s.canvas.fill(row, solid(s.secondary));
    }
}

void drawGlob(const Stage& s) {
    // The round body sits forward of the middle to make room for the tail, which ends 0.85 of the
    // half width behind the picture's centre.
    const Vec2 c = s.centre + Vec2{s.half.x * 0.25f, 0.0f};
    const float r = s.half.y * 0.6f;
    // The smooth union rounds the joint between ball and tail, so that the drop reads as one mass.
    const Sdf glob = smoothUnite(circle(c, r), taperedCapsule(c, c + Vec2{-s.half.x * 1.1f, 0.0f}, r * 0.7f, 1.0f), r * 0.5f);
    s.canvas.fill(grow(glob, 1.5f), solid(darken(s.primary, 0.55f)));
    s.canvas.fill(glob, ballShade(c, r, s.primary));
    s.canvas.fill(circle(c + Vec2{r * 0.1f, r * 0.15f}, r * 0.22f), solid(withAlpha(s.secondary, 0.8f)));
}

// Inside the picture's ellipse, so a square picture covers the same round
// area as a warning of its size.
void drawQuake(const Stage& s) {
    const Vec2 c = s.centre;
    const Vec2 radii = s.half * 0.88f;
    s.canvas.fill(outline(ellipse(c, radii), 2.5f), solid(withAlpha(s.secondary, 0.8f)), 2.0f);
    s.canvas.fill(ellipse(c, radii * 0.9f), solid(withAlpha(s.primary, 0.2f)), 3.0f);
    Rng rng(s.seed);
    for (int i = 0; i < 9; ++i) {
        // Nine cracks 40 degrees apart, each moved by at most 0.2 radians, so neighbours never
        // cross at their starting angles.
        const float a = static_cast<float>(i) * 2.0f * kPi / 9.0f + rng.range(-0.2f, 0.2f);
        const Vec2 d{std::cos(a), std::sin(a)};
        const Vec2 from = c + Vec2{d.x * radii.x, d.y * radii.y} * 0.25f;
        // Scaling x and y by their own radius makes the cracks follow the ellipse in a wide
        // picture. They end at 1.05 of the radii and so break through the ring, yet 1.05 * 0.88 =
        // 0.924 keeps those ends within the half extents.
        const Vec2 to = c + Vec2{d.x * radii.x, d.y * radii.y} * 1.05f;
        s.canvas.fill(bolt(from, to, 3, 0.8f, rng), solid(s.primary));
    }
}

void drawWarning(const Stage& s) {
    const float r = std::min(s.half.x, s.half.y) * 0.94f;
    // The fill is weaker in the middle than at the rim, so what stands on the marked ground stays
    // visible and the border reads clearly.
    s.canvas.fill(circle(s.centre, r), radial(s.centre, r, withAlpha(s.primary, 0.12f), withAlpha(s.primary, 0.38f)));
    // Pulling the ring in by its own width keeps it within r.
    s.canvas.fill(outline(circle(s.centre, r - 3.0f), 3.0f), solid(withAlpha(s.primary, 0.9f)));
    s.canvas.fill(outline(circle(s.centre, r * 0.8f), 1.0f), solid(withAlpha(s.secondary, 0.45f)));
}

/// A sword stroke sweeping down across the picture, trailing off as it goes.
void drawStroke(const Stage& s) {
    const float r = std::min(s.half.x, s.half.y) * 0.85f;
    const float sweep = smoothstep(0.0f, 0.6f, s.t);
    // Despite its name this is the strength that is left: 1 up to the middle of the course and 0
    // at its end.
    const float fadeOut = 1.0f - smoothstep(0.5f, 1.0f, s.t);
    // With y pointing down, angles grow clockwise. The stroke starts at -126 degrees; its head
    // stands 45 degrees further on at t = 0 and 207 degrees further, at 81, from t = 0.6 on.
    const float start = -kPi * 0.7f, end = start + kPi * (0.25f + 0.9f * sweep);
    // Limits the band to 126 degrees. Early on it still hangs on to the start; at t = 0.6 the tail
    // has moved up to -45 degrees.
    const float tail = std::max(start, end - kPi * 0.7f);
    const Sdf band = arc(s.centre, r, tail, end, r * (0.05f + 0.07f * fadeOut));
    s.canvas.fill(grow(band, 4.0f), solid(withAlpha(s.primary, 0.4f * fadeOut)), 4.0f);
    s.canvas.fill(band, solid(withAlpha(s.secondary, fadeOut)));
    const Vec2 head = s.centre + Vec2{std::cos(end), std::sin(end)} * r;
    // The added unit keeps the sparkle from shrinking to size zero when fadeOut reaches 0.
    s.canvas.fill(sparkle(head, r * 0.25f * fadeOut + 1.0f, r * 0.05f), solid(withAlpha(s.secondary, fadeOut)));
}

/// A casting burst: a ring opening outwards and motes rising from it.
void drawCast(const Stage& s) {
    const float r = std::min(s.half.x, s.half.y) * 0.9f;
    const float open = smoothstep(0.0f, 0.8f, s.t);
    const float fadeOut = 1.0f - smoothstep(0.55f, 1.0f, s.t);
    const Vec2 ground = s.centre + Vec2{0.0f, r * 0.45f};
    // The ring opens from 0.3 r by 0.1 r to 0.95 r by 0.32 r, staying flat so that it seems to lie
    // on the ground.
    const Vec2 radii{r * (0.3f + 0.65f * open), r * (0.1f + 0.22f * open)};
    s.canvas.fill(ellipse(ground, radii), solid(withAlpha(s.primary, 0.25f * fadeOut)), 3.0f);
    s.canvas.fill(outline(ellipse(ground, radii), 2.0f), solid(withAlpha(s.primary, 0.9f * fadeOut)));
    Rng rng(s.seed);
    for (int i = 0; i < 7; ++i) {
        const float x = rng.range(-0.8f, 0.8f) * radii.x;
        // Each mote has its own random phase and starts again at the ground after reaching the
        // top. With phase 0.7 and t = 0.5 the sum 1.2 wraps to a rise of 0.2.
        const float rise = std::fmod(s.t + rng.uniform(), 1.0f);
        const Vec2 at = ground + Vec2{x, -rise * r * 1.2f};
        // The sine is zero at the ground and at the top, which hides the jump when a mote wraps
        // round.
        const float fade = std::sin(rise * kPi) * fadeOut;
        glowAround(s, at, r * 0.12f, s.primary, 0.6f * fade);
        s.canvas.fill(circle(at, r * 0.035f), solid(withAlpha(s.secondary, fade)));
    }
}

/// Where the ground was tapped: a ring opening outwards and fading, a second
/// one following it, a dot at the middle that shrinks away.
void drawRipple(const Stage& s) {
    const float r = std::min(s.half.x, s.half.y);
    const float sx = s.half.x / r, sy = s.half.y / r;  // a flat picture squashes the rings onto the ground
    for (const float lag : {0.0f, 0.3f}) {
        // Gives the later ring a full course of its own in the time that is left: with a lag of
        // 0.3 it starts at s.t = 0.3, is halfway at 0.65 and ends together with the first.
        const float t = clamp01((s.t - lag) / (1.0f - lag));
        const float fade = 1.0f - smoothstep(0.35f, 1.0f, t);
        // Before its lag a ring's clamped t is 0, which would show it at its smallest size and
        // full strength, so it has to be skipped.
        if (s.t < lag || fade <= 0.0f) continue;
        const Vec2 radii = Vec2{sx, sy} * (r * (0.25f + 0.7f * t));
        s.canvas.fill(outline(ellipse(s.centre, radii), r * (0.06f - 0.03f * t)), solid(withAlpha(s.primary, 0.9f * fade)));
        s.canvas.fill(ellipse(s.centre, radii), solid(withAlpha(s.primary, 0.18f * fade)), 2.0f);
    }
    const float dot = r * 0.12f * (1.0f - s.t);
    // A dot of half a unit or less is left out, which also keeps an ellipse of zero size from
    // being drawn on the last frame.
    if (dot > 0.5f) s.canvas.fill(ellipse(s.centre, Vec2{sx, sy} * dot), solid(withAlpha(s.secondary, 1.0f - s.t)));
}

// One row of the effect table: the name to ask for, the function that draws it and the colours
// used when the parameters give none.
struct EffectShape {
    const char* name;
    void (*draw)(const Stage&);
    const char* primary;
    const char* secondary;
};

// The names have to match the choices listed in makeEffect. A choice without a row here would be
// drawn as the first one, the slash.
constexpr std::array kShapes = {
    EffectShape{"slash", drawSlash, "#7fe6c6", "#f6fff9"},
    EffectShape{"arrow", drawArrow, "#8a6a45", "cinnabar"},
    EffectShape{"feijian", drawFlyingSword, "#7fe6c6", "gold"},
    EffectShape{"leihuo", drawThunderFire, "cinnabar", "#fff0a8"},
    EffectShape{"heal", drawMote, "#5fd08a", "#f2fff4"},
    EffectShape{"summon", drawSigil, "#8a7dff", "gold"},
    EffectShape{"buff", drawAura, "gold", "#fff3d6"},
    EffectShape{"bite", drawFangs, "cinnabar", "#f6f2e8"},
    EffectShape{"venom", drawGlob, "#7ccf3a", "#e8ffd0"},
    EffectShape{"quake", drawQuake, "#6b4a2e", "#c9a574"},
    EffectShape{"warn", drawWarning, "#e0402f", "#ffd0c0"},
    EffectShape{"stroke", drawStroke, "#7fe6c6", "#f6fff9"},
    EffectShape{"cast", drawCast, "#7fe6c6", "gold"},
    EffectShape{"ripple", drawRipple, "#bfe3d0", "#f6fff9"},
};

}  // namespace

std::vector<Picture> makeEffect(Params& params, FontLibrary&) {
    const std::string name = params.choice("shape", "slash",
                                           {"slash", "arrow", "feijian", "leihuo", "heal", "summon", "buff", "bite",
                                            "venom", "quake", "warn", "stroke", "cast", "ripple"});
    // The shape is looked up before the colours are read, since the row supplies their defaults.
    const EffectShape* shape = &kShapes[0];
    for (const auto& candidate : kShapes)
        if (name == candidate.name) shape = &candidate;
    const Size size = params.size("size", {128, 128});
    const int frames = params.integer("frames", 1, 1, 32);
    const Rgba primary = params.color("primary", shape->primary);
    const Rgba secondary = params.color("secondary", shape->secondary);
    const uint32_t seed = params.seed();

    // Design units: 100 across the shorter side.
    const float s = static_cast<float>(std::min(size.width, size.height)) / 100.0f;
    // A picture of 256 by 128 has a scale of 1.28 and a half extent of 100 by 50 units, so line
    // widths given in units look alike in any proportion.
    const Vec2 half{static_cast<float>(size.width) / s * 0.5f, static_cast<float>(size.height) / s * 0.5f};
    std::vector<Picture> pictures;
    for (int frame = 0; frame < frames; ++frame) {
        Canvas canvas(size.width, size.height, s);
        // Several frames run from exactly 0 to exactly 1, so five of them give 0, 0.25, 0.5, 0.75
        // and 1. A single picture shows the middle of the course and avoids a division by zero.
        const float t = frames == 1 ? 0.5f : static_cast<float>(frame) / static_cast<float>(frames - 1);
        // The origin is the top left corner, so the half extent is also the centre.
        shape->draw(Stage{canvas, half, half * 0.94f, t, primary, secondary, seed});
        pictures.push_back(Picture{frames == 1 ? "" : "_" + std::to_string(frame), std::move(canvas)});
    }
    return pictures;
}

}  // namespace artgen
