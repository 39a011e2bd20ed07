// Item icons: small recognisable objects built from shapes on a 128-unit
// square, with a dark outline and a drop shadow so they read on any frame.
#include <cmath>
#include <map>

#include "Label.h"
#include "Noise.h"
#include "pictures/Look.h"
#include "pictures/Pictures.h"

namespace artgen {

namespace {

// Drawing coordinates run from 0 to 128 with y growing downwards; makeIcon's canvas scale turns
// them into pixels.
constexpr float kUnits = 128.0f;
const Vec2 kCentre{64.0f, 64.0f};

// Both functions take the same point, so anything that moves a layer has to move shape and paint
// together, as place and turn do.
struct Layer {
    Sdf shape;
    Paint paint;
};

// Layers in a list are painted in order, so later ones cover earlier ones. The body shapes also
// form the silhouette that makeIcon uses for the outline and the shadow.
struct Drawing {
    std::vector<Layer> under;  // behind the outline: halos
    std::vector<Layer> body;   // outlined together
    std::vector<Layer> over;   // on top, not outlined: sparkles
    std::vector<Sdf> holes;    // cut through everything drawn
};

// The roles differ by shape: accent colours the berries of the herb but the leaves on the wood.
struct Colours {
    Rgba primary;
    Rgba secondary;
    Rgba accent;
};

// Moves a layer drawn around the origin to at, turned by angle radians.
Layer place(Layer local, Vec2 at, float angle) {
    // Works backwards: a picture point is shifted by -at and turned by -angle to find the local
    // point to ask about, so at itself maps to the origin. Captures are copies, so the returned
    // functions can outlive the arguments.
    const auto toLocal = [=](Vec2 p) { return rotate(p - at, -angle); };
    return Layer{[shape = local.shape, toLocal](Vec2 p) { return shape(toLocal(p)); },
                 [paint = local.paint, toLocal](Vec2 p) { return paint(toLocal(p)); }};
}

// Turns a layer drawn in picture units by angle radians around pivot.
Layer turn(const Layer& layer, Vec2 pivot, float angle) {
    // Shifts the layer so the pivot lies on the origin, then lets place turn it and carry it back.
    // The paint is asked at q + pivot, because it still expects picture coordinates.
    const Layer local{translate(layer.shape, -pivot),
                      [paint = layer.paint, pivot](Vec2 q) { return paint(q + pivot); }};
    return place(local, pivot, angle);
}

// A pointed crystal prism standing on the origin, pointing up.
Layer crystal(float height, float halfWidth, Rgba colour) {
    // Standing on the origin lets place tilt it about its foot. The shoulders at 70 percent of the
    // height are a tenth wider than the foot: for 88 by 13 they lie at y = -61.6, 14.3 to either
    // side.
    const Sdf shape = polygon({{-halfWidth, 0.0f},
                               {-halfWidth * 1.1f, -height * 0.7f},
                               {0.0f, -height},
                               {halfWidth * 1.1f, -height * 0.7f},
                               {halfWidth, 0.0f}});
    const Paint facets = [=](Vec2 p) {
        // Runs from -1 to 1 across the foot and splits the prism into a light, a plain and a dark
        // face. The ridge highlight peaks at -0.35, exactly where the light face meets the plain
        // one.
        const float side = p.x / halfWidth;
        Rgba c = side < -0.35f ? lighten(colour, 0.35f) : side < 0.3f ? colour : darken(colour, 0.3f);
        if (p.y < -height * 0.7f) c = lighten(c, 0.15f);  // the sloped cap catches more light
        const float ridge = std::exp(-std::pow((side + 0.35f) * 12.0f, 2.0f));
        return mix(c, Rgba{1.0f, 1.0f, 1.0f, 1.0f}, ridge * 0.5f);
    };
    return Layer{shape, facets};
}

// A cord from top to knot with a silk tassel hanging from the knot to tip.
void addTassel(Drawing& d, Vec2 top, Vec2 knot, Vec2 tip, Rgba colour) {
    // Both parts go into body, so the outline follows them; the tassel comes second and covers the
    // lower end of the cord.
    d.body.push_back({capsule(top, knot, 1.3f), solid(colour)});
    d.body.push_back({taperedCapsule(knot, tip, 2.0f, 4.5f),
                      linear(top, Vec2{top.x, tip.y + 2.0f}, lighten(colour, 0.2f), darken(colour, 0.32f))});
}

Paint woodShade(float left, float right, Rgba base) {
    return [=](Vec2 p) {
        const float t = clamp01((p.x - left) / std::max(right - left, 1e-3f));
        // Brightest at 35 percent of the width. The left edge still gets 0.44, while the right
        // falls to -0.04 and is darkened slightly, which makes the piece look round.
        const float light = 1.0f - std::abs(t - 0.35f) * 1.6f;
        return light > 0.0f ? lighten(base, light * 0.35f) : darken(base, -light * 0.5f);
    };
}

Drawing pill(const Colours& c) {
    const Vec2 at{64.0f, 66.0f};
    const float r = 34.0f;
    Drawing d;
    d.under.push_back({circle(at, 60.0f), radial(at, 60.0f, withAlpha(c.primary, 0.6f), withAlpha(c.primary, 0.0f))});
    const Sdf ball = circle(at, r);
    d.body.push_back({ball, ballShade(at, r, c.primary)});
    // The tilted ring is 2 units wider than the ball at each end, so cutting it with the ball
    // makes it run off the rim as if wrapped round.
    const Sdf band = rotateAround(outline(ellipse(at + Vec2{0.0f, 3.0f}, {r + 2.0f, 11.0f}), 2.4f), at, -0.35f);
    d.body.push_back({intersect(ball, band), [=](Vec2 p) { return withAlpha(ballShade(at, r, c.secondary)(p), 0.85f); }});
    const Sdf swirl = arc(at + Vec2{-6.0f, -8.0f}, 12.0f, 3.4f, 5.6f, 1.6f);
    d.body.push_back({intersect(ball, swirl), solid(withAlpha(lighten(c.secondary, 0.4f), 0.7f))});
    const Rgba spark = lighten(c.primary, 0.8f);
    d.over.push_back({sparkle({26.0f, 28.0f}, 9.0f, 2.0f), solid(spark)});
    d.over.push_back({sparkle({104.0f, 36.0f}, 6.0f, 1.5f), solid(spark)});
    d.over.push_back({sparkle({100.0f, 104.0f}, 5.0f, 1.3f), solid(spark)});
    return d;
}

Drawing sword(const Colours& c) {
    const float angle = kPi * 0.25f;
    std::vector<Layer> local;
    // Built pointing up around the centre, then turned to the diagonal.
    const Sdf blade = polygon({{64.0f, 6.0f}, {71.0f, 22.0f}, {71.0f, 84.0f}, {57.0f, 84.0f}, {57.0f, 22.0f}});
    local.push_back({blade, [=](Vec2 p) {
                         const float along = clamp01((84.0f - p.y) / 78.0f);
                         const Rgba base = p.x < 64.0f ? lighten(c.primary, 0.35f) : darken(c.primary, 0.18f);
                         return lighten(base, along * 0.2f);
                     }});
    local.push_back({capsule({64.0f, 24.0f}, {64.0f, 80.0f}, 0.9f), solid(withAlpha(darken(c.primary, 0.4f), 0.7f))});
    const Sdf guard = unite({roundedBox({64.0f, 89.0f}, {19.0f, 4.5f}, 3.0f), circle({44.0f, 86.0f}, 4.5f),
                             circle({84.0f, 86.0f}, 4.5f)});
    local.push_back({guard, metalShade(82.0f, 94.0f, c.secondary)});
    local.push_back({circle({64.0f, 89.0f}, 4.2f), ballShade({64.0f, 89.0f}, 4.2f, c.accent)});
    local.push_back({roundedBox({64.0f, 104.0f}, {4.6f, 11.0f}, 2.0f), [=](Vec2 p) {
                         // Slanted stripes of period 5, the first 1.4 dark. fmod keeps the sign of
                         // its input, so 200 is added to hold it positive across the whole square.
                         const float wrap = std::fmod(p.y - p.x * 0.5f + 200.0f, 5.0f);
                         const Rgba grip = Rgba{0.32f, 0.2f, 0.14f, 1.0f};
                         return wrap < 1.4f ? darken(grip, 0.45f) : grip;
                     }});
    local.push_back({circle({64.0f, 119.0f}, 5.5f), ballShade({64.0f, 119.0f}, 5.5f, c.secondary)});
    Drawing d;
    for (const auto& layer : local) d.body.push_back(turn(layer, kCentre, angle));
    // The tassel hangs straight down from the pommel whatever the blade's angle.
    const Vec2 pommel = kCentre + rotate(Vec2{0.0f, 55.0f}, angle);
    addTassel(d, pommel, pommel + Vec2{3.0f, 12.0f}, pommel + Vec2{4.0f, 24.0f}, c.accent);
    return d;
}

Drawing armour(const Colours& c) {
    Drawing d;
    // Fish-scale lamellae: rows of overlapping round-bottomed plates.
    const Paint plates = [=](Vec2 p) {
        const Rgba base = metalShade(30.0f, 112.0f, c.primary)(p);
        // Splits the plane into cells 9 wide and 7 high, odd rows shifted by half a cell. The
        // point 50, 45 falls in row 6, cell 5, at local 0.5, 3, measured from the cell's middle
        // line and top.
        const float row = std::floor(p.y / 7.0f);
        const float shift = std::fmod(row, 2.0f) * 4.5f;
        const float cell = std::floor((p.x + shift) / 9.0f);
        const Vec2 local{p.x + shift - (cell + 0.5f) * 9.0f, p.y - row * 7.0f};
        // Distance to a plate with straight sides and a round bottom, centred 2 below the row's
        // top with radius 4.6. Within 0.9 of that edge or beyond it the colour turns dark, which
        // draws the gaps: local 0, 6 gives -0.6.
        const float edge = length(Vec2{local.x, std::max(0.0f, local.y - 2.0f)}) - 4.6f;
        if (edge > -0.9f) return darken(base, 0.45f);
        return lighten(base, clamp01(-local.x / 4.5f) * 0.18f + clamp01(1.0f - local.y / 7.0f) * 0.1f);
    };
    const Sdf torso = subtract(polygon({{40.0f, 34.0f}, {88.0f, 34.0f}, {97.0f, 52.0f}, {91.0f, 98.0f}, {64.0f, 114.0f},
                                        {37.0f, 98.0f}, {31.0f, 52.0f}}),
                               circle({64.0f, 28.0f}, 14.0f));
    // Shoulders come before the torso, which covers their inner ends. Cutting the trim with the
    // shoulder keeps its outer half from widening the silhouette.
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 at{64.0f + side * 30.0f, 44.0f};
        const Sdf shoulder = rotateAround(ellipse(at, {18.0f, 12.0f}), at, side * 0.35f);
        d.body.push_back({shoulder, metalShade(32.0f, 58.0f, c.primary)});
        d.body.push_back({intersect(shoulder, outline(shoulder, 2.2f)), solid(c.secondary)});
    }
    d.body.push_back({torso, plates});
    d.body.push_back({capsule({64.0f, 44.0f}, {64.0f, 108.0f}, 1.2f), solid(darken(c.primary, 0.5f))});
    d.body.push_back({intersect(torso, roundedBox({64.0f, 86.0f}, {40.0f, 4.5f}, 1.0f)),
                      metalShade(81.0f, 91.0f, c.secondary)});
    d.body.push_back({roundedBox({64.0f, 86.0f}, {6.0f, 5.5f}, 1.5f), metalShade(80.0f, 92.0f, lighten(c.secondary, 0.2f))});
    d.body.push_back({circle({64.0f, 60.0f}, 10.0f), ballShade({64.0f, 60.0f}, 10.0f, c.secondary)});
    d.body.push_back({circle({64.0f, 60.0f}, 5.5f), ballShade({64.0f, 60.0f}, 5.5f, c.accent)});
    return d;
}

Drawing herb(const Colours& c) {
    Drawing d;
    // The stem follows a gentle S from the root to the bud.
    const auto stemAt = [](float t) {
        // t = 0 is the root at y = 118 and t = 1 the bud at y = 30; x swings right to 66 and ends
        // near 55.
        return Vec2{60.0f + 6.0f * std::sin(t * kPi * 1.3f), 118.0f - 88.0f * t};
    };
    std::vector<Sdf> stem;
    // Eight pieces follow the curve, thinning from radius 3.2 to 1.4. Neighbours share an end
    // point and radius, so no step shows.
    for (int i = 0; i < 8; ++i) {
        const float t0 = static_cast<float>(i) / 8.0f, t1 = static_cast<float>(i + 1) / 8.0f;
        stem.push_back(taperedCapsule(stemAt(t0), stemAt(t1), 3.2f - t0 * 1.8f, 3.2f - t1 * 1.8f));
    }
    const Rgba stemColour = darken(c.primary, 0.25f);
    d.body.push_back({unite(std::move(stem)), solid(stemColour)});
    struct Leaf {
        float t;
        Vec2 tip;
        float width;
    };
    const Leaf leaves[] = {{0.22f, {20.0f, 76.0f}, 22.0f},
                           {0.3f, {104.0f, 66.0f}, 22.0f},
                           {0.52f, {30.0f, 46.0f}, 17.0f},
                           {0.6f, {96.0f, 36.0f}, 17.0f}};
    for (const Leaf& leaf : leaves) {
        const Vec2 base = stemAt(leaf.t);
        d.body.push_back({vesica(base, leaf.tip, leaf.width),
                          linear(base, leaf.tip, darken(c.primary, 0.3f), lighten(c.primary, 0.3f))});
        d.body.push_back({capsule(base, mix(base, leaf.tip, 0.85f), 0.9f),
                          solid(withAlpha(lighten(c.primary, 0.55f), 0.75f))});
    }
    const Vec2 bud = stemAt(1.0f);
    for (const Vec2 berry : {bud + Vec2{0.0f, -6.0f}, bud + Vec2{-8.0f, 2.0f}, bud + Vec2{8.0f, 3.0f}}) {
        d.body.push_back({circle(berry, 6.5f), ballShade(berry, 6.5f, c.accent)});
    }
    d.under.push_back(
        {circle(bud, 26.0f), radial(bud, 26.0f, withAlpha(c.accent, 0.55f), withAlpha(c.accent, 0.0f))});
    return d;
}

Drawing ore(const Colours& c) {
    Drawing d;
    const Rgba stone = c.secondary;
    const Sdf rock = smoothUnite(unite({circle({42.0f, 102.0f}, 15.0f), circle({86.0f, 102.0f}, 14.0f)}),
                                 roundedBox({64.0f, 106.0f}, {40.0f, 11.0f}, 9.0f), 6.0f);
    // The crystals stand on their bases, and the rock painted afterwards hides their feet. The
    // tallest comes last of the three, so it stands in front.
    d.body.push_back(place(crystal(62.0f, 9.0f, lighten(c.primary, 0.1f)), {40.0f, 100.0f}, -0.5f));
    d.body.push_back(place(crystal(54.0f, 8.0f, darken(c.primary, 0.05f)), {90.0f, 102.0f}, 0.55f));
    d.body.push_back(place(crystal(88.0f, 13.0f, c.primary), {64.0f, 102.0f}, 0.05f));
    d.body.push_back({rock, ballShade({60.0f, 98.0f}, 30.0f, stone)});
    d.over.push_back({sparkle({82.0f, 26.0f}, 8.0f, 1.8f), solid(lighten(c.primary, 0.85f))});
    return d;
}

Drawing coin(const Colours& c) {
    Drawing d;
    d.body.push_back({circle(kCentre, 50.0f), metalShade(14.0f, 114.0f, c.primary)});
    d.body.push_back({circle(kCentre, 43.0f), [=](Vec2 p) {
                          // 0.5 at the centre, rising to the lower right: the point 84, 84 gives
                          // 22 / 70 + 0.5, about 0.81, so the face darkens that way.
                          const float t = clamp01(dot(p - kCentre, Vec2{0.5f, 0.6f}) / 70.0f + 0.5f);
                          return mix(lighten(c.primary, 0.3f), darken(c.primary, 0.15f), t);
                      }});
    d.body.push_back({outline(circle(kCentre, 39.0f), 0.8f), solid(darken(c.primary, 0.35f))});
    d.body.push_back({roundedBox(kCentre, {17.0f, 17.0f}, 2.5f), metalShade(47.0f, 81.0f, c.secondary)});
    d.holes.push_back(roundedBox(kCentre, {11.0f, 11.0f}, 1.5f));
    return d;
}

Drawing jadeDisc(const Colours& c) {
    Drawing d;
    const Paint jade = [=](Vec2 p) {
        const float t = clamp01(dot(p - kCentre, Vec2{0.45f, 0.6f}) / 90.0f + 0.5f);
        // The fixed seed gives the same clouds on each run; only positive noise lightens the
        // stone.
        const float cloud = fbm2(p / 18.0f, 5u, 3);
        return mix(mix(lighten(c.primary, 0.35f), darken(c.primary, 0.25f), t), lighten(c.primary, 0.5f),
                   clamp01(cloud) * 0.5f);
    };
    d.body.push_back({circle(kCentre, 50.0f), jade});
    d.body.push_back({outline(circle(kCentre, 46.0f), 1.0f), solid(withAlpha(lighten(c.secondary, 0.4f), 0.7f))});
    d.body.push_back({outline(circle(kCentre, 21.0f), 1.0f), solid(withAlpha(lighten(c.secondary, 0.4f), 0.7f))});
    // The raised grain of a ritual disc: little knobs in rings.
    std::vector<Sdf> grains;
    for (int ring = 0; ring < 3; ++ring) {
        const float r = 27.0f + static_cast<float>(ring) * 7.0f;
        const int count = 10 + ring * 3;
        for (int i = 0; i < count; ++i) {
            // The rings hold 10, 13 and 16 grains at radii 27, 34 and 41. Adding half a step per
            // ring keeps the middle ring's grains from starting on the same line as the inner
            // ring's.
            const float a = (static_cast<float>(i) + 0.5f * static_cast<float>(ring)) * 2.0f * kPi / static_cast<float>(count);
            grains.push_back(circle(kCentre + Vec2{std::cos(a), std::sin(a)} * r, 2.2f));
        }
    }
    d.body.push_back({unite(std::move(grains)), solid(withAlpha(lighten(c.accent, 0.2f), 0.55f))});
    d.holes.push_back(circle(kCentre, 17.0f));
    return d;
}

Drawing wood(const Colours& c) {
    Drawing d;
    const Vec2 at{62.0f, 72.0f};
    const float angle = -0.6f;
    // The log is drawn level around the origin, and each piece then gets the same at and angle so
    // they stay joined. Dividing y by much less than x stretches the noise along the log, so
    // streaks run lengthwise.
    const Paint bark = [=](Vec2 p) {
        const float streak = fbm2(Vec2{p.x / 14.0f, p.y / 2.2f}, 9u, 3);
        const Rgba base = mix(lighten(c.primary, 0.2f), darken(c.primary, 0.35f), clamp01((p.y + 18.0f) / 36.0f));
        return streak > 0.1f ? darken(base, 0.3f) : base;
    };
    d.body.push_back(place(Layer{roundedBox({0.0f, 0.0f}, {46.0f, 18.0f}, 8.0f), bark}, at, angle));
    const Paint rings = [=](Vec2 p) {
        // Stretches x by 17 / 7.5 so that the flattened end counts as a circle: r is 0 in its
        // middle and 17 all along its rim, and the growth rings follow the ellipse.
        const float r = length(Vec2{(p.x - 46.0f) / 7.5f * 17.0f, p.y});
        const float wave = 0.5f + 0.5f * std::cos(r * 1.3f);
        return mix(c.secondary, darken(c.secondary, 0.3f), wave * 0.6f);
    };
    d.body.push_back(place(Layer{ellipse({46.0f, 0.0f}, {7.5f, 17.0f}), rings}, at, angle));
    d.body.push_back(place(Layer{capsule({-8.0f, -16.0f}, {-10.0f, -28.0f}, 1.8f), solid(darken(c.accent, 0.3f))}, at, angle));
    for (const Vec2 tip : {Vec2{-30.0f, -38.0f}, Vec2{6.0f, -42.0f}}) {
        const Vec2 base{-10.0f, -27.0f};
        d.body.push_back(place(Layer{vesica(base, tip, 12.0f), linear(base, tip, darken(c.accent, 0.2f), lighten(c.accent, 0.3f))},
                               at, angle));
    }
    d.under.push_back({circle(at, 58.0f), radial(at, 58.0f, withAlpha(c.accent, 0.4f), withAlpha(c.accent, 0.0f))});
    return d;
}

Drawing scroll(const Colours& c) {
    Drawing d;
    d.body.push_back({roundedBox(kCentre, {42.0f, 32.0f}, 2.0f),
                      linear({0.0f, 32.0f}, {0.0f, 96.0f}, lighten(c.secondary, 0.2f), darken(c.secondary, 0.1f))});
    // Columns of writing, read from the right: short strokes of uneven length.
    std::vector<Sdf> writing;
    Rng rng(23u);
    for (int column = 0; column < 6; ++column) {
        const float x = 86.0f - static_cast<float>(column) * 8.0f;
        float y = 41.0f;
        // The remainder gives 0, 2, 1 and repeats, so the columns end at y = 86, 70, 78, 86, 70,
        // 78.
        const float end = 86.0f - static_cast<float>((column * 5) % 3) * 8.0f;
        while (y < end) {
            const float stroke = rng.range(2.0f, 6.0f);
            const float lean = rng.range(-1.2f, 1.2f);
            // The last stroke is cut at the column's end. y grows by at least 3.5 each turn, so
            // the loop finishes.
            writing.push_back(capsule({x - lean, y}, {x + lean, std::min(y + stroke, end)}, 0.9f));
            y += stroke + rng.range(1.5f, 3.0f);
        }
    }
    d.body.push_back({unite(std::move(writing)), solid(withAlpha(darken(c.secondary, 0.75f), 0.7f))});
    d.body.push_back({roundedBox({44.0f, 82.0f}, {5.0f, 5.0f}, 1.0f), solid(c.accent)});
    for (const float x : {20.0f, 108.0f}) {
        d.body.push_back({roundedBox({x, 64.0f}, {7.5f, 38.0f}, 6.0f), woodShade(x - 7.5f, x + 7.5f, c.primary)});
        for (const float y : {24.0f, 104.0f})
            d.body.push_back({roundedBox({x, y}, {9.0f, 4.0f}, 2.0f), woodShade(x - 9.0f, x + 9.0f, c.accent)});
    }
    return d;
}

Drawing gourd(const Colours& c) {
    Drawing d;
    const Vec2 low{64.0f, 86.0f};
    const Vec2 high{64.0f, 45.0f};
    const Sdf body = smoothUnite(circle(low, 30.0f), circle(high, 19.0f), 10.0f);
    d.body.push_back({capsule({64.0f, 28.0f}, {67.0f, 15.0f}, 3.2f), solid(Rgba{0.4f, 0.27f, 0.16f, 1.0f})});
    d.body.push_back({vesica({67.0f, 19.0f}, {90.0f, 12.0f}, 11.0f),
                      linear({67.0f, 19.0f}, {90.0f, 12.0f}, darken(c.secondary, 0.2f), lighten(c.secondary, 0.3f))});
    d.body.push_back({body, [=](Vec2 p) {
                          // Crosses from the upper ball's shading to the lower one's around the
                          // waist, with an even mix at y = 61, so no seam shows where the balls
                          // merge.
                          const float t = smoothstep(54.0f, 68.0f, p.y);
                          return mix(ballShade(high, 19.0f, c.primary)(p), ballShade(low, 30.0f, c.primary)(p), t);
                      }});
    // Cut to the body so the cord ends at the gourd's outline instead of sticking out as a bar.
    d.body.push_back({intersect(body, roundedBox({64.0f, 62.0f}, {30.0f, 3.0f}, 1.0f)), solid(c.accent)});
    const Vec2 knot{74.0f, 62.0f};
    addTassel(d, knot, knot + Vec2{8.0f, 14.0f}, knot + Vec2{10.0f, 30.0f}, c.accent);
    return d;
}

Drawing talisman(const Colours& c) {
    Drawing d;
    d.body.push_back({roundedBox(kCentre, {24.0f, 54.0f}, 2.0f),
                      linear({0.0f, 10.0f}, {0.0f, 118.0f}, lighten(c.primary, 0.15f), darken(c.primary, 0.12f))});
    d.body.push_back({outline(roundedBox(kCentre, {19.0f, 49.0f}, 1.0f), 1.0f), solid(c.accent)});
    // These marks keep to the top and bottom; y from 25 to 86 stays clear, which is where a
    // centred label is drawn.
    d.body.push_back({unite({capsule({64.0f, 88.0f}, {64.0f, 108.0f}, 1.6f), capsule({56.0f, 94.0f}, {72.0f, 92.0f}, 1.4f),
                             capsule({57.0f, 102.0f}, {71.0f, 100.0f}, 1.4f), circle({64.0f, 22.0f}, 3.0f)}),
                      solid(c.accent)});
    return d;
}

Drawing bag(const Colours& c) {
    Drawing d;
    const Sdf pouch = smoothUnite(ellipse({64.0f, 86.0f}, {36.0f, 30.0f}), roundedBox({64.0f, 58.0f}, {15.0f, 10.0f}, 4.0f),
                                  12.0f);
    // The ruffled mouth goes first, then the pouch over its lower edge, then the tie over the
    // place where they meet.
    d.body.push_back({polygon({{50.0f, 50.0f}, {38.0f, 28.0f}, {54.0f, 36.0f}, {64.0f, 22.0f}, {74.0f, 36.0f},
                               {90.0f, 28.0f}, {78.0f, 50.0f}}),
                      linear({0.0f, 22.0f}, {0.0f, 50.0f}, lighten(c.primary, 0.25f), darken(c.primary, 0.2f))});
    d.body.push_back({pouch, ballShade({64.0f, 84.0f}, 44.0f, c.primary)});
    d.body.push_back({roundedBox({64.0f, 51.0f}, {19.0f, 4.0f}, 2.0f), metalShade(47.0f, 55.0f, c.accent)});
    d.body.push_back({outline(circle({64.0f, 88.0f}, 12.0f), 1.6f), solid(c.secondary)});
    d.body.push_back({diamond({64.0f, 88.0f}, 6.0f), solid(c.secondary)});
    return d;
}

// The colour names are what makeIcon passes as defaults for its three colour parameters.
struct ShapeInfo {
    Drawing (*draw)(const Colours&);
    const char* primary;
    const char* secondary;
    const char* accent;
};

const std::map<std::string, ShapeInfo, std::less<>>& shapes() {
    // A static inside the function is built on first use, after which the table never changes, so
    // makeIcon can hold an iterator into it. A new shape needs one entry here and its drawing
    // function.
    static const std::map<std::string, ShapeInfo, std::less<>> table = {
        {"pill", {pill, "cinnabar", "gold", "#ffffff"}},
        {"sword", {sword, "#c9dde3", "gold", "cinnabar"}},
        {"armour", {armour, "#6f8f9a", "gold", "jade"}},
        {"herb", {herb, "#4fb265", "gold", "cinnabar"}},
        {"ore", {ore, "#8a7dff", "#6d6a66", "#ffffff"}},
        {"coin", {coin, "gold", "#b88a3a", "#ffffff"}},
        {"scroll", {scroll, "#6b3b26", "parchment", "cinnabar"}},
        {"gourd", {gourd, "#e0a53c", "#4fb265", "cinnabar"}},
        {"talisman", {talisman, "#ecd27a", "gold", "cinnabar"}},
        {"bag", {bag, "#7a4fb0", "gold", "cinnabar"}},
        {"jade", {jadeDisc, "#5fbf94", "paleJade", "paleJade"}},
        {"wood", {wood, "#7a5234", "#e2c48e", "#5fd08a"}},
    };
    return table;
}

std::string shapeNames() {
    std::string names;
    for (const auto& [name, info] : shapes()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

void drawLayers(Canvas& canvas, const std::vector<Layer>& layers, const Sdf& cut) {
    for (const auto& layer : layers) canvas.fill(cut ? subtract(layer.shape, cut) : layer.shape, layer.paint);
}

// Labels: "seal" puts one character on a small cinnabar seal in the corner,
// "center" writes it across the icon, "coin" spreads up to four characters
// around the hole (top, bottom, right, left, the way coins read).
void drawIconLabel(Canvas& canvas, FontLibrary& fonts, const LabelStyle& style, const std::string& layout,
                   Rgba sealColour) {
    if (style.text.empty()) return;
    // drawLabel gets pixel positions while fill takes 128-unit ones, hence the factor s on the
    // former only.
    const float s = canvas.scale();
    if (layout == "center") {
        drawLabel(canvas, fonts, style, kCentre * s);
    } else if (layout == "seal") {
        const Vec2 at{104.0f, 104.0f};
        canvas.fill(roundedBox(at, {14.0f, 14.0f}, 3.0f), solid(style.outline));
        canvas.fill(roundedBox(at, {12.5f, 12.5f}, 2.5f), solid(sealColour));
        // A copy, so the caller's style stays unchanged. The small character does without its own
        // outline and shadow; the seal behind it already has a rim 1.5 units wide.
        LabelStyle small = style;
        small.outlinePx = 0;
        small.shadow.a = 0.0f;
        drawLabel(canvas, fonts, small, at * s);
    } else {
        const Vec2 spots[4] = {{64.0f, 36.0f}, {64.0f, 92.0f}, {92.0f, 64.0f}, {36.0f, 64.0f}};
        const auto characters = splitCharacters(style.text);
        // Characters past the fourth are left out, and fewer fill the spots from the top on.
        for (size_t i = 0; i < characters.size() && i < 4; ++i) {
            LabelStyle one = style;
            one.text = characters[i];
            drawLabel(canvas, fonts, one, spots[i] * s);
        }
    }
}

}  // namespace

std::vector<Picture> makeIcon(Params& params, FontLibrary& fonts) {
    const Size size = params.size("size", {128, 128});
    const std::string shape = params.text("shape", "pill");
    const auto info = shapes().find(shape);
    if (info == shapes().end()) throw ManifestError("'shape': expected one of " + shapeNames());
    // The fallback colours belong to the chosen shape, so the lookup has to succeed first.
    const Colours colours{params.color("primary", info->second.primary), params.color("secondary", info->second.secondary),
                          params.color("accent", info->second.accent)};
    const Rgba edge = params.color("outline", "#101a19");
    const float edgeWidth = params.number("outlineWidth", 2.5f, 0.0f, 12.0f);
    const float shadow = params.number("shadow", 0.45f, 0.0f, 1.0f);
    const std::string layout = params.choice("labelLayout", "seal", {"seal", "center", "coin"});
    const Rgba sealColour = params.color("sealColor", "cinnabar");
    // The shorter side sets the scale: 256 by 128 gives 1, so the 128-unit square fits whole.
    const float s = static_cast<float>(std::min(size.width, size.height)) / kUnits;
    LabelStyle defaults;
    defaults.sizePx = static_cast<int>(std::lround((layout == "seal" ? 20.0f : layout == "coin" ? 22.0f : 56.0f) * s));
    defaults.top = layout == "coin" ? darken(colours.primary, 0.55f) : Rgba{1.0f, 0.97f, 0.88f, 1.0f};
    defaults.bottom = defaults.top;
    defaults.outline = layout == "coin" ? Rgba{0.0f, 0.0f, 0.0f, 0.0f} : edge;
    // Without the lower bound a 16 pixel icon would round 0.375 down to no label outline.
    defaults.outlinePx = std::max(1, static_cast<int>(std::lround(3.0f * s)));
    // Coin characters are cast in relief: a light edge below them.
    defaults.shadow = layout == "center" ? Rgba{0.0f, 0.0f, 0.0f, 0.4f}
                      : layout == "coin" ? withAlpha(lighten(colours.primary, 0.6f), 0.8f)
                                         : Rgba{0.0f, 0.0f, 0.0f, 0.0f};
    const LabelStyle label = readLabel(params, defaults);

    Canvas canvas(size.width, size.height, s);
    const Drawing drawing = info->second.draw(colours);
    std::vector<Sdf> parts;
    for (const auto& layer : drawing.body) parts.push_back(layer.shape);
    const Sdf holes = drawing.holes.empty() ? Sdf{} : unite(drawing.holes);
    Sdf silhouette = grow(unite(std::move(parts)), edgeWidth);
    // Shrinking the hole lets the outline show inside it too: the coin's hole of half width 11
    // becomes 8.5 with the default 2.5, so a dark rim lines it.
    if (holes) silhouette = subtract(silhouette, grow(holes, -edgeWidth));
    // Painted from back to front: halo, shadow, filled silhouette, body, sparkles, label. The body
    // covers the filled silhouette except for its rim. Halos and sparkles get an empty cut, so
    // holes do not affect them.
    drawLayers(canvas, drawing.under, {});
    if (shadow > 0.0f) dropShadow(canvas, silhouette, Vec2{1.5f, 3.0f}, 2.5f, shadow);
    if (edgeWidth > 0.0f) canvas.fill(silhouette, solid(edge));
    drawLayers(canvas, drawing.body, holes);
    drawLayers(canvas, drawing.over, {});
    drawIconLabel(canvas, fonts, label, layout, sealColour);
    return onePicture(std::move(canvas));
}

}  // namespace artgen
