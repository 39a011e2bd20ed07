// A battle ground seen from above that tiles without seams: a wash of grass
// and bare earth, ink tufts of grass, pebbles and flat stones. Every noise
// repeats a whole number of times across the tile and every mark that crosses
// an edge is drawn again on the opposite side, so tiles laid side by side
// join invisibly.
#include <cmath>

#include "Noise.h"
#include "Parallel.h"
#include "pictures/Look.h"
#include "pictures/Pictures.h"

namespace artgen {

namespace {

struct Ground {
    Size size;
    Rgba grass, earth, stone, ink;
    float patches;  // share of bare earth, 0..1
    float texture;
    uint32_t seed;
    float unit;  // pixels of one design unit: the tile's shorter side is 512 units
};

// Features across the tile of each layer of noise; whole numbers, so each repeats.
constexpr int kWashPeriod = 3;      // broad patches of earth
constexpr int kMottlePeriod = 16;   // blotches within them
constexpr int kStrokesAcross = 8;   // brush strokes: long across,
constexpr int kStrokesDown = 48;    // thin down
constexpr int kGrainPeriod = 256;   // the grain of the paper

// A pixel's place in the tile, 0..1 on each axis.
Vec2 inTile(const Ground& g, Vec2 p) {
    return {p.x / static_cast<float>(g.size.width), p.y / static_cast<float>(g.size.height)};
}

// How bare the ground is at a pixel (0 grass, 1 earth).
float bareness(const Ground& g, Vec2 p) {
    const float wash = fbm2(inTile(g, p) * static_cast<float>(kWashPeriod), g.seed, 3, kWashPeriod, kWashPeriod);
    const float threshold = mix(0.55f, -0.25f, g.patches);
    return smoothstep(threshold - 0.12f, threshold + 0.12f, wash);
}

Rgba groundColour(const Ground& g, Vec2 p) {
    const Vec2 q = inTile(g, p);
    Rgba colour = mix(g.grass, g.earth, bareness(g, p));
    const float mottle = fbm2(q * static_cast<float>(kMottlePeriod), g.seed + 3u, 3, kMottlePeriod, kMottlePeriod);
    colour = mottle > 0.0f ? darken(colour, mottle * g.texture * 2.0f) : lighten(colour, -mottle * g.texture * 1.5f);
    // Wash strokes lying across, as a brush drags its ink.
    const float strokes = noise2(Vec2{q.x * kStrokesAcross, q.y * kStrokesDown}, g.seed + 7u, kStrokesAcross, kStrokesDown);
    colour = darken(colour, std::max(0.0f, strokes) * g.texture * 1.2f);
    const float grain = noise2(q * static_cast<float>(kGrainPeriod), g.seed + 11u, kGrainPeriod, kGrainPeriod);
    return lighten(colour, grain * g.texture * 0.4f);
}

// Draws a mark reaching `reach` pixels around `at`, once where it is and
// again wherever a neighbouring tile's copy of it would show inside this one.
template <class Draw>
void wrapped(const Ground& g, Vec2 at, float reach, Draw draw) {
    const float w = static_cast<float>(g.size.width), h = static_cast<float>(g.size.height);
    for (const float dx : {-w, 0.0f, w})
        for (const float dy : {-h, 0.0f, h}) {
            const Vec2 c = at + Vec2{dx, dy};
            if (c.x + reach < 0.0f || c.x - reach > w || c.y + reach < 0.0f || c.y - reach > h) continue;
            const PixelBox area{static_cast<int>(std::floor(c.x - reach)), static_cast<int>(std::floor(c.y - reach)),
                                static_cast<int>(std::ceil(c.x + reach)), static_cast<int>(std::ceil(c.y + reach))};
            draw(area, c);
        }
}

// A tuft: a few blades fanning up from one root, dark with one lit blade.
void drawTuft(Canvas& canvas, const Ground& g, Vec2 root, Rng& rng) {
    const int blades = 3 + rng.below(3);
    const float length = g.unit * rng.range(12.0f, 20.0f);
    const Rgba dark = withAlpha(darken(g.grass, 0.42f), 0.75f);
    const Rgba lit = withAlpha(lighten(g.grass, 0.22f), 0.7f);
    std::vector<std::pair<Sdf, Rgba>> parts;
    for (int i = 0; i < blades; ++i) {
        const float lean = mix(-0.7f, 0.7f, static_cast<float>(i) / static_cast<float>(blades - 1)) + rng.range(-0.15f, 0.15f);
        const float bladeLength = length * rng.range(0.7f, 1.0f);
        const Vec2 tip{std::sin(lean) * bladeLength, -std::cos(lean) * bladeLength};
        parts.emplace_back(taperedCapsule(Vec2{}, tip, g.unit * 1.3f, g.unit * 0.2f), i == blades / 2 ? lit : dark);
    }
    wrapped(g, root, length + g.unit * 2.0f, [&](PixelBox area, Vec2 c) {
        for (const auto& [blade, colour] : parts) canvas.fillArea(area, translate(blade, c), solid(colour));
    });
}

// A flat stone, squashed by the view from above: an uneven outline, lit
// from the top left, ink-edged, over a soft shadow.
void drawStone(Canvas& canvas, const Ground& g, Vec2 at, float radius, Rng& rng) {
    std::vector<Vec2> points;
    constexpr int kCorners = 8;
    const float turn = rng.range(0.0f, kPi);
    for (int i = 0; i < kCorners; ++i) {
        const float a = turn + 2.0f * kPi * static_cast<float>(i) / kCorners;
        const float r = radius * rng.range(0.75f, 1.05f);
        points.push_back(Vec2{std::cos(a) * r, std::sin(a) * r * 0.62f});
    }
    const Sdf shape = grow(polygon(points), -radius * 0.12f);
    const Rgba top = lighten(g.stone, 0.18f), bottom = darken(g.stone, 0.22f);
    wrapped(g, at, radius * 1.4f, [&](PixelBox area, Vec2 c) {
        const Sdf placed = translate(shape, c);
        canvas.fillArea(area, translate(placed, Vec2{radius * 0.1f, radius * 0.16f}),
                        solid(withAlpha(g.ink, 0.28f)), radius * 0.14f);
        canvas.fillArea(area, grow(placed, g.unit * 1.2f), solid(withAlpha(g.ink, 0.45f)));
        canvas.fillArea(area, placed, linear(c - Vec2{radius, radius * 0.6f}, c + Vec2{radius, radius * 0.6f}, top, bottom));
    });
}

}  // namespace

std::vector<Picture> makeGround(Params& params, FontLibrary&) {
    Ground g;
    g.size = params.size("size", {768, 768});
    g.grass = params.color("grass", "#7a8c6a");
    g.earth = params.color("earth", "#a09070");
    g.stone = params.color("stone", "#b4b2a2");
    g.ink = params.color("outline", "ink");
    g.patches = params.number("patches", 0.35f, 0.0f, 1.0f);
    const int tufts = params.integer("tufts", 90, 0, 400);
    const int pebbles = params.integer("pebbles", 50, 0, 400);
    const int stones = params.integer("stones", 3, 0, 40);
    g.texture = params.number("texture", 0.08f, 0.0f, 1.0f);
    g.seed = params.seed();
    g.unit = static_cast<float>(std::min(g.size.width, g.size.height)) / 512.0f;

    Canvas canvas(g.size.width, g.size.height);
    forEachIndex(g.size.height, [&](int y) {
        for (int x = 0; x < g.size.width; ++x)
            canvas.blendPixel(x, y, groundColour(g, Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 1.0f);
    });

    const float w = static_cast<float>(g.size.width), h = static_cast<float>(g.size.height);
    Rng rng(g.seed + 101u);
    for (int i = 0; i < tufts; ++i) {
        const Vec2 root{rng.range(0.0f, w), rng.range(0.0f, h)};
        if (bareness(g, root) > 0.5f) continue;  // grass does not grow on the bare patches
        drawTuft(canvas, g, root, rng);
    }
    for (int i = 0; i < pebbles; ++i) {
        const Vec2 at{rng.range(0.0f, w), rng.range(0.0f, h)};
        const float r = g.unit * rng.range(2.0f, 4.5f);
        const Rgba colour = withAlpha(mix(g.stone, g.earth, rng.uniform() * 0.5f), 0.85f);
        wrapped(g, at, r * 1.5f, [&](PixelBox area, Vec2 c) {
            canvas.fillArea(area, ellipse(c, Vec2{r, r * 0.7f}), solid(colour));
        });
    }
    for (int i = 0; i < stones; ++i)
        drawStone(canvas, g, Vec2{rng.range(0.0f, w), rng.range(0.0f, h)}, g.unit * rng.range(12.0f, 22.0f), rng);
    return onePicture(std::move(canvas));
}

}  // namespace artgen
