// Buildings of the estate and the sect, seen from the front and a little
// above, standing on the picture's bottom edge over a soft shadow: a hall
// (stone platform and steps, lacquered pillars, lattice doors, a tiled roof
// with upturned eaves, one or two storeys, a name plaque), a gate (pillars,
// beams and a roof, open beneath), a market stall (an awning over a counter
// of goods), a storage shed (a roof over piled herbs, logs or ore), a cave
// (a rock mound round a glowing mouth) and a stone door (a carved gate with
// a glowing seal). The design is 100 units across; the label goes on the
// plaque or sign.
#include <cmath>
#include <string>

#include "Label.h"
#include "Noise.h"
#include "pictures/Look.h"
#include "pictures/Pictures.h"

namespace artgen {

namespace {

struct Colours {
    Rgba roof, wall, wood, stone, trim, accent, ink;
};

struct Stage {
    Canvas& canvas;
    FontLibrary& fonts;
    const Colours& c;
    LabelStyle label;
    float height;  // units
    float ground;  // the line the building stands on (units)
    int storeys;
    uint32_t seed;
};

void fillBox(Stage& s, Vec2 lo, Vec2 hi, Paint paint, float radius = 0.0f) {
    fillWithin(s.canvas, lo, hi, roundedBox((lo + hi) * 0.5f, (hi - lo) * 0.5f, radius), paint);
}

// A box with an ink rim, lit from above.
void block(Stage& s, Vec2 lo, Vec2 hi, Rgba colour, float radius = 0.6f) {
    fillBox(s, lo - Vec2{0.6f, 0.6f}, hi + Vec2{0.6f, 0.6f}, solid(withAlpha(s.c.ink, 0.85f)), radius + 0.6f);
    fillBox(s, lo, hi, linear(lo, Vec2{lo.x, hi.y}, lighten(colour, 0.12f), darken(colour, 0.12f)), radius);
}

void groundShadow(Stage& s, float cx, float halfWidth) {
    const Vec2 c{cx, s.ground - 1.0f};
    fillWithin(s.canvas, c - Vec2{halfWidth + 4.0f, 6.0f}, c + Vec2{halfWidth + 4.0f, 6.0f},
               ellipse(c, {halfWidth, 3.2f}), solid(Rgba{0.0f, 0.0f, 0.0f, 0.35f}), 2.5f);
}

// The eave line of a roof at t in -1..1: flat in the middle, sweeping up at the ends.
float eaveLift(float t, float curl) { return curl * std::pow(std::abs(t), 3.0f); }

// A tiled roof: its eaves from cx - half to cx + half at `eave` (their tips
// curling up by `curl`), its ridge `rise` above, half as wide.
void roof(Stage& s, float cx, float eave, float half, float rise, float curl) {
    constexpr int kSteps = 24;
    std::vector<Vec2> outline;
    std::vector<Vec2> eaveLine;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = -1.0f + 2.0f * static_cast<float>(i) / kSteps;
        eaveLine.push_back(Vec2{cx + t * half, eave - eaveLift(t, curl)});
    }
    outline = eaveLine;
    const float ridgeHalf = half * 0.55f, ridgeY = eave - rise;
    outline.push_back(Vec2{cx + ridgeHalf, ridgeY});
    outline.push_back(Vec2{cx - ridgeHalf, ridgeY});
    const Sdf shape = polygon(outline);
    const Vec2 lo{cx - half - 2.0f, ridgeY - 4.0f}, hi{cx + half + 2.0f, eave + 3.0f};
    // The shadow the eaves cast on what stands below them.
    fillWithin(s.canvas, lo, hi + Vec2{0.0f, 4.0f}, translate(shape, {0.0f, 2.2f}),
               solid(Rgba{0.0f, 0.0f, 0.0f, 0.35f}), 1.2f);
    fillWithin(s.canvas, lo, hi, grow(shape, 0.8f), solid(s.c.ink));
    fillWithin(s.canvas, lo, hi, shape,
               linear({cx, ridgeY}, {cx, eave}, darken(s.c.roof, 0.25f), lighten(s.c.roof, 0.12f)));
    // Rows of tiles running down the slope, converging on the ridge.
    std::vector<Sdf> ribs;
    const int count = std::max(6, static_cast<int>(half / 2.6f));
    for (int i = 0; i <= count; ++i) {
        const float t = -0.96f + 1.92f * static_cast<float>(i) / static_cast<float>(count);
        const Vec2 foot{cx + t * half, eave - eaveLift(t, curl)};
        ribs.push_back(capsule(foot, Vec2{cx + t * ridgeHalf, ridgeY + 0.5f}, 0.32f));
    }
    fillWithin(s.canvas, lo, hi, intersect(unite(std::move(ribs)), shape),
               solid(withAlpha(darken(s.c.roof, 0.45f), 0.8f)));
    // The row of tile ends along the eaves, and the ridge with curled ends.
    std::vector<Sdf> ends;
    for (size_t i = 0; i + 1 < eaveLine.size(); ++i) ends.push_back(capsule(eaveLine[i], eaveLine[i + 1], 0.9f));
    fillWithin(s.canvas, lo, hi, unite(std::move(ends)), solid(lighten(s.c.roof, 0.35f)));
    const Sdf ridge =
        unite({capsule({cx - ridgeHalf, ridgeY}, {cx + ridgeHalf, ridgeY}, 1.3f),
               taperedCapsule({cx - ridgeHalf, ridgeY}, {cx - ridgeHalf - 2.5f, ridgeY - 3.2f}, 1.3f, 0.5f),
               taperedCapsule({cx + ridgeHalf, ridgeY}, {cx + ridgeHalf + 2.5f, ridgeY - 3.2f}, 1.3f, 0.5f)});
    fillWithin(s.canvas, lo - Vec2{0.0f, 2.0f}, hi, grow(ridge, 0.6f), solid(s.c.ink));
    fillWithin(s.canvas, lo - Vec2{0.0f, 2.0f}, hi, ridge, solid(darken(s.c.roof, 0.1f)));
    // A gold finial in the middle of the ridge.
    fillWithin(s.canvas, {cx - 2.0f, ridgeY - 4.0f}, {cx + 2.0f, ridgeY}, diamond({cx, ridgeY - 1.6f}, 1.6f),
               solid(s.c.trim));
}

// A name board: dark lacquer, a gold rim, the label in the middle.
void plaque(Stage& s, Vec2 centre, Vec2 half) {
    if (s.label.text.empty()) return;
    block(s, centre - half - Vec2{0.8f, 0.8f}, centre + half + Vec2{0.8f, 0.8f}, s.c.trim, 1.0f);
    fillBox(s, centre - half, centre + half, solid(darken(s.c.ink, 0.1f)), 0.6f);
    const float sc = s.canvas.scale();
    LabelStyle style = s.label;
    if (style.sizePx <= 0) style.sizePx = static_cast<int>(std::lround(half.y * 1.5f * sc));
    drawLabel(s.canvas, s.fonts, style, centre * sc);
}

// A lattice: a frame of the given colour crossed by thin bars.
void lattice(Stage& s, Vec2 lo, Vec2 hi, Rgba back) {
    block(s, lo, hi, back, 0.3f);
    std::vector<Sdf> bars;
    const float step = 2.4f;
    for (float x = lo.x + step; x < hi.x - 0.5f; x += step)
        bars.push_back(capsule({x, lo.y + 0.8f}, {x, hi.y - 0.8f}, 0.22f));
    for (float y = lo.y + step; y < hi.y - 0.5f; y += step)
        bars.push_back(capsule({lo.x + 0.8f, y}, {hi.x - 0.8f, y}, 0.22f));
    if (!bars.empty()) fillWithin(s.canvas, lo, hi, unite(std::move(bars)), solid(withAlpha(s.c.wood, 0.9f)));
}

// One storey of a hall between left and right, from its beam at `top` to `bottom`.
void storey(Stage& s, float left, float right, float top, float bottom, bool door) {
    block(s, {left, top}, {right, bottom}, s.c.wall, 0.2f);
    const int bays = right - left > 50.0f ? 5 : 3;
    const float bay = (right - left) / static_cast<float>(bays);
    for (int i = 0; i < bays; ++i) {
        const float l = left + bay * static_cast<float>(i) + 1.6f, r = l + bay - 3.2f;
        const bool middle = i == bays / 2;
        if (middle && door)
            lattice(s, {l, top + 3.0f}, {r, bottom}, darken(s.c.wood, 0.35f));
        else
            lattice(s, {l + 0.8f, top + 3.5f}, {r - 0.8f, top + (bottom - top) * 0.62f}, lighten(s.c.wall, 0.2f));
    }
    for (int i = 0; i <= bays; ++i) {
        const float x = left + bay * static_cast<float>(i);
        block(s, {x - 1.3f, top}, {x + 1.3f, bottom}, s.c.wood, 0.4f);
    }
    block(s, {left - 1.8f, top - 0.5f}, {right + 1.8f, top + 2.2f}, s.c.wood, 0.3f);
    fillBox(s, {left - 1.2f, top + 0.6f}, {right + 1.2f, top + 1.2f}, solid(s.c.trim));
}

// A stone platform along the ground with steps up its middle.
void platform(Stage& s, float left, float right, float top) {
    block(s, {left, top}, {right, s.ground}, s.c.stone, 0.5f);
    fillBox(s, {left + 0.5f, top + 0.5f}, {right - 0.5f, top + 1.4f}, solid(lighten(s.c.stone, 0.3f)));
    const float cx = (left + right) * 0.5f, depth = s.ground - top;
    for (int i = 0; i < 3; ++i) {
        const float w = 9.0f + 2.5f * static_cast<float>(i);
        const float y = top + depth * static_cast<float>(i) / 3.0f;
        block(s, {cx - w, y}, {cx + w, y + depth / 3.0f + 0.4f}, lighten(s.c.stone, 0.08f * static_cast<float>(2 - i)),
              0.3f);
    }
}

void drawHall(Stage& s) {
    const float base = s.ground - 8.0f;  // the platform's top
    groundShadow(s, 50.0f, 46.0f);
    platform(s, 6.0f, 94.0f, base);
    const float lower = s.storeys > 1 ? s.height * 0.34f : s.height * 0.26f;
    const float wallTop = base - (base - lower) * 0.62f;
    storey(s, 14.0f, 86.0f, wallTop, base, true);
    if (s.storeys > 1) {
        const float upperBase = wallTop - 4.0f;
        const float upperTop = upperBase - (upperBase - s.height * 0.12f) * 0.45f;
        roof(s, 50.0f, wallTop + 1.0f, 47.0f, 10.0f, 4.0f);
        storey(s, 24.0f, 76.0f, upperTop, upperBase, false);
        roof(s, 50.0f, upperTop + 1.0f, 38.0f, upperTop - s.height * 0.06f, 4.5f);
        plaque(s, {50.0f, upperBase - (upperBase - upperTop) * 0.35f}, {13.0f, 4.2f});
    } else {
        roof(s, 50.0f, wallTop + 1.0f, 48.0f, wallTop - s.height * 0.1f, 5.0f);
        plaque(s, {50.0f, wallTop + 6.5f}, {14.0f, 4.2f});
    }
}

void drawGate(Stage& s) {
    groundShadow(s, 50.0f, 44.0f);
    const float beam = s.height * 0.42f;
    for (const float x : {14.0f, 86.0f}) {
        block(s, {x - 4.5f, s.ground - 6.0f}, {x + 4.5f, s.ground}, s.c.stone, 0.6f);
        block(s, {x - 2.6f, beam}, {x + 2.6f, s.ground - 5.5f}, s.c.wood, 0.5f);
    }
    for (const float x : {32.0f, 68.0f}) block(s, {x - 1.8f, beam}, {x + 1.8f, beam + 12.0f}, s.c.wood, 0.4f);
    block(s, {8.0f, beam + 12.0f}, {92.0f, beam + 15.5f}, s.c.wood, 0.4f);
    block(s, {6.0f, beam - 1.0f}, {94.0f, beam + 3.0f}, s.c.wood, 0.4f);
    fillBox(s, {7.0f, beam + 0.4f}, {93.0f, beam + 1.2f}, solid(s.c.trim));
    roof(s, 50.0f, beam - 0.5f, 46.0f, s.height * 0.16f, 5.5f);
    plaque(s, {50.0f, beam + 7.6f}, {16.0f, 4.4f});
}

void drawStall(Stage& s) {
    groundShadow(s, 50.0f, 42.0f);
    const float top = s.height * 0.2f, counter = s.ground - s.height * 0.32f;
    for (const float x : {12.0f, 88.0f}) block(s, {x - 1.3f, top}, {x + 1.3f, s.ground - 0.5f}, s.c.wood, 0.4f);
    // The counter and its goods: jars, bundles and boxes in the accent and house colours.
    block(s, {8.0f, counter}, {92.0f, s.ground}, s.c.wood, 0.8f);
    fillBox(s, {9.0f, counter + 0.6f}, {91.0f, counter + 1.6f}, solid(lighten(s.c.wood, 0.35f)));
    Rng rng(s.seed);
    const Rgba goods[] = {s.c.accent, s.c.trim, lighten(s.c.roof, 0.3f), s.c.wall, Rgba{0.37f, 0.75f, 0.58f, 1.0f}};
    for (float x = 16.0f; x < 86.0f; x += 9.0f + rng.range(0.0f, 3.0f)) {
        const float w = rng.range(2.6f, 3.8f), h = rng.range(3.5f, 6.5f);
        const Rgba colour = goods[rng.below(5)];
        const Vec2 c{x, counter - h * 0.5f};
        fillWithin(s.canvas, c - Vec2{w + 1.0f, h}, c + Vec2{w + 1.0f, h}, grow(ellipse(c, {w, h * 0.5f}), 0.6f),
                   solid(s.c.ink));
        fillWithin(s.canvas, c - Vec2{w + 1.0f, h}, c + Vec2{w + 1.0f, h}, ellipse(c, {w, h * 0.5f}),
                   ballShade(c, w, colour));
    }
    // The awning: a cloth in stripes with a scalloped hem.
    const float hem = top + s.height * 0.16f;
    std::vector<Sdf> scallops{roundedBox({50.0f, (top + hem) * 0.5f}, {44.0f, (hem - top) * 0.5f}, 1.0f)};
    for (float x = 10.0f; x <= 90.5f; x += 8.0f) scallops.push_back(circle({x, hem}, 4.0f));
    const Sdf cloth = intersect(unite(std::move(scallops)), roundedBox({50.0f, (top + hem + 4.0f) * 0.5f},
                                                                       {44.0f, (hem + 4.0f - top) * 0.5f}, 1.0f));
    const Vec2 lo{4.0f, top - 2.0f}, hi{96.0f, hem + 8.0f};
    fillWithin(s.canvas, lo, hi, translate(cloth, {0.0f, 2.0f}), solid(Rgba{0.0f, 0.0f, 0.0f, 0.3f}), 1.5f);
    fillWithin(s.canvas, lo, hi, grow(cloth, 0.7f), solid(s.c.ink));
    fillWithin(s.canvas, lo, hi, cloth, [&](Vec2 p) {
        const bool stripe = static_cast<int>(std::floor((p.x - 6.0f) / 8.0f)) % 2 == 0;
        const Rgba base = stripe ? s.c.accent : s.c.wall;
        return mix(lighten(base, 0.1f), darken(base, 0.2f), clamp01((p.y - top) / (hem + 4.0f - top)));
    });
    plaque(s, {50.0f, hem + 7.0f}, {12.0f, 3.8f});
}

void drawShed(Stage& s) {
    groundShadow(s, 50.0f, 42.0f);
    const float eave = s.height * 0.36f;
    block(s, {10.0f, eave}, {90.0f, s.ground - 1.0f}, darken(s.c.wood, 0.45f), 0.4f);
    // The pile inside: herbs in baskets, logs or ore, by the accent colour's kind.
    Rng rng(s.seed);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6 - row; ++i) {
            const Vec2 c{
                22.0f + 11.0f * static_cast<float>(i) + 5.5f * static_cast<float>(row) + rng.range(-1.0f, 1.0f),
                s.ground - 5.0f - 7.5f * static_cast<float>(row)};
            const float r = rng.range(4.2f, 5.2f);
            fillWithin(s.canvas, c - Vec2{r + 1, r + 1}, c + Vec2{r + 1, r + 1}, grow(circle(c, r), 0.6f),
                       solid(s.c.ink));
            fillWithin(s.canvas, c - Vec2{r + 1, r + 1}, c + Vec2{r + 1, r + 1}, circle(c, r),
                       ballShade(c, r, s.c.accent));
            fillWithin(s.canvas, c - Vec2{r, r}, c + Vec2{r, r}, outline(circle(c, r * 0.5f), 0.35f),
                       solid(withAlpha(darken(s.c.accent, 0.35f), 0.8f)));
        }
    for (const float x : {12.0f, 50.0f, 88.0f}) block(s, {x - 1.4f, eave}, {x + 1.4f, s.ground - 0.5f}, s.c.wood, 0.4f);
    block(s, {6.0f, s.ground - 2.5f}, {94.0f, s.ground}, s.c.stone, 0.4f);
    roof(s, 50.0f, eave, 47.0f, s.height * 0.18f, 3.5f);
    plaque(s, {50.0f, eave + 5.0f}, {10.0f, 3.5f});
}

// A mound of rock: an uneven outline whose radius wanders with seeded noise.
Sdf rockMound(Vec2 centre, Vec2 radii, uint32_t seed) {
    std::vector<Vec2> points;
    constexpr int kCorners = 28;
    for (int i = 0; i < kCorners; ++i) {
        const float a = kPi + kPi * static_cast<float>(i) / static_cast<float>(kCorners - 1);
        const float wobble = 1.0f + 0.12f * noise1(static_cast<float>(i) * 0.6f, seed);
        points.push_back(centre + Vec2{std::cos(a) * radii.x * wobble, std::sin(a) * radii.y * wobble});
    }
    return polygon(points);
}

void glowingMouth(Stage& s, Vec2 centre, Vec2 radii) {
    const Sdf mouth = unite(
        {ellipse(centre, radii), roundedBox(centre + Vec2{0.0f, radii.y * 0.5f}, {radii.x, radii.y * 0.5f}, 0.0f)});
    const Vec2 lo = centre - radii - Vec2{6.0f, 6.0f}, hi = centre + radii + Vec2{6.0f, 6.0f};
    fillWithin(s.canvas, lo, hi, grow(mouth, 1.0f), solid(s.c.ink));
    fillWithin(s.canvas, lo, hi, mouth,
               radial(centre + Vec2{0.0f, radii.y * 0.6f}, radii.x * 1.2f, lighten(s.c.accent, 0.35f),
                      darken(s.c.accent, 0.75f)));
    fillWithin(s.canvas, lo, hi, circle(centre + Vec2{0.0f, radii.y * 0.3f}, radii.x * 1.5f),
               radial(centre + Vec2{0.0f, radii.y * 0.3f}, radii.x * 1.5f, withAlpha(s.c.accent, 0.3f),
                      withAlpha(s.c.accent, 0.0f)));
}

void drawCave(Stage& s) {
    groundShadow(s, 50.0f, 44.0f);
    const Vec2 base{50.0f, s.ground - 1.0f};
    const Sdf mound = rockMound(base, {46.0f, s.height * 0.72f}, s.seed);
    const Vec2 lo{0.0f, 0.0f}, hi{100.0f, s.ground};
    fillWithin(s.canvas, lo, hi, grow(mound, 0.9f), solid(s.c.ink));
    fillWithin(s.canvas, lo, hi, mound, [&](Vec2 p) {
        const float n = fbm2(p * 0.12f, s.seed + 5u, 3);
        const Rgba rock = mix(lighten(s.c.stone, 0.15f), darken(s.c.stone, 0.35f), clamp01((p.y - 10.0f) / s.height));
        return n > 0.0f ? darken(rock, n * 0.35f) : lighten(rock, -n * 0.2f);
    });
    // Cracks and ledges in ink, and moss along the top.
    Rng rng(s.seed + 9u);
    for (int i = 0; i < 7; ++i) {
        const Vec2 a{rng.range(12.0f, 88.0f), rng.range(s.height * 0.35f, s.ground - 6.0f)};
        const Vec2 b = a + Vec2{rng.range(-8.0f, 8.0f), rng.range(2.0f, 6.0f)};
        fillWithin(s.canvas, Vec2{std::min(a.x, b.x), a.y} - Vec2{1, 1}, Vec2{std::max(a.x, b.x), b.y} + Vec2{1, 1},
                   intersect(taperedCapsule(a, b, 0.6f, 0.15f), mound), solid(withAlpha(s.c.ink, 0.7f)));
    }
    glowingMouth(s, {50.0f, s.ground - s.height * 0.25f}, {15.0f, s.height * 0.2f});
    plaque(s, {50.0f, s.ground - s.height * 0.58f}, {12.0f, 3.8f});
}

void drawDoor(Stage& s) {
    groundShadow(s, 50.0f, 44.0f);
    const Sdf mound = rockMound({50.0f, s.ground - 1.0f}, {47.0f, s.height * 0.78f}, s.seed);
    const Vec2 lo{0.0f, 0.0f}, hi{100.0f, s.ground};
    fillWithin(s.canvas, lo, hi, grow(mound, 0.9f), solid(s.c.ink));
    fillWithin(s.canvas, lo, hi, mound,
               linear({0.0f, s.height * 0.2f}, {0.0f, s.ground}, lighten(s.c.stone, 0.1f), darken(s.c.stone, 0.3f)));
    // The carved frame, the two leaves and the seal that locks them.
    const float top = s.ground - s.height * 0.55f;
    block(s, {22.0f, top - 4.0f}, {78.0f, s.ground}, darken(s.c.stone, 0.15f), 1.5f);
    block(s, {27.0f, top}, {49.6f, s.ground}, s.c.wood, 0.6f);
    block(s, {50.4f, top}, {73.0f, s.ground}, s.c.wood, 0.6f);
    for (const float x : {31.0f, 45.0f, 55.0f, 69.0f})
        for (float y = top + 5.0f; y < s.ground - 3.0f; y += 7.0f)
            fillWithin(s.canvas, {x - 1.5f, y - 1.5f}, {x + 1.5f, y + 1.5f}, circle({x, y}, 1.0f),
                       ballShade({x, y}, 1.0f, s.c.trim));
    const Vec2 seal{50.0f, top + (s.ground - top) * 0.45f};
    fillWithin(s.canvas, seal - Vec2{12, 12}, seal + Vec2{12, 12}, circle(seal, 11.0f),
               radial(seal, 11.0f, withAlpha(s.c.accent, 0.55f), withAlpha(s.c.accent, 0.0f)));
    fillWithin(s.canvas, seal - Vec2{8, 8}, seal + Vec2{8, 8}, outline(circle(seal, 6.0f), 0.7f),
               solid(lighten(s.c.accent, 0.3f)));
    fillWithin(s.canvas, seal - Vec2{8, 8}, seal + Vec2{8, 8}, outline(diamond(seal, 4.2f), 0.5f),
               solid(lighten(s.c.accent, 0.3f)));
    plaque(s, {50.0f, top - 9.0f}, {12.0f, 3.8f});
}

struct Style {
    const char* name;
    void (*draw)(Stage&);
    const char* accent;
};

constexpr Style kStyles[] = {
    {"hall", drawHall, "gold"},    {"gate", drawGate, "gold"},    {"stall", drawStall, "cinnabar"},
    {"shed", drawShed, "#5fa860"}, {"cave", drawCave, "#8a5adf"}, {"door", drawDoor, "#7fe6c6"},
};

}  // namespace

std::vector<Picture> makeBuilding(Params& params, FontLibrary& fonts) {
    const std::string name = params.choice("style", "hall", {"hall", "gate", "stall", "shed", "cave", "door"});
    const Style* style = &kStyles[0];
    for (const Style& candidate : kStyles)
        if (name == candidate.name) style = &candidate;
    const Size size = params.size("size", {512, 448});
    const Colours colours{params.color("roof", "#34504f"), params.color("wall", "#e6dcc2"),
                          params.color("wood", "#8c3b2c"), params.color("stone", "#aaa594"),
                          params.color("trim", "gold"),    params.color("accent", style->accent),
                          params.color("outline", "ink")};
    const int storeys = params.integer("storeys", 1, 1, 2);
    LabelStyle defaults;
    defaults.font = "serifBold";
    defaults.sizePx = 0;  // sized to the plaque
    defaults.top = Rgba{0.96f, 0.86f, 0.55f, 1.0f};
    defaults.bottom = Rgba{0.85f, 0.69f, 0.35f, 1.0f};
    const LabelStyle label = readLabel(params, defaults);
    const uint32_t seed = params.seed();

    const float s = static_cast<float>(size.width) / 100.0f;
    Canvas canvas(size.width, size.height, s);
    const float height = static_cast<float>(size.height) / s;
    Stage stage{canvas, fonts, colours, label, height, height - 3.0f, storeys, seed};
    style->draw(stage);
    return onePicture(std::move(canvas));
}

}  // namespace artgen
