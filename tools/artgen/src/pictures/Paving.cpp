// Stone paving seen from above that tiles without seams: slabs laid in
// running bond (a floor, a street) or irregular flagstones (a courtyard),
// each slab its own shade, bevelled in the light from the top left, set in
// dark joints with moss creeping along them. With "kerb" a row of darker
// kerbstones runs down each side and nothing shows beyond them, so a tall
// tile laid end to end makes a path over other ground. Every slab and noise
// repeats across the tile.
#include <cmath>

#include "Noise.h"
#include "Parallel.h"
#include "pictures/Look.h"
#include "pictures/Pictures.h"

namespace artgen {

namespace {

struct Paving {
    Size size;
    bool flagstones;
    int rows, columns;  // of slabs (bond) or flagstone cells
    Rgba stone, joint, moss;
    float mossShare, variation, texture;
    bool kerbed;
    uint32_t seed;
};

// Where a pixel lies within its slab.
struct SlabSpot {
    uint64_t id;      // the same for every pixel of one slab
    float edge;       // pixels to the nearest joint
    Vec2 fromCentre;  // pixels from the slab's middle, for the bevel's light
    bool kerbstone = false;
};

constexpr float kJointHalf = 2.2f;  // pixels of joint on each side of the line
constexpr float kBevel = 7.0f;      // pixels of lit or shaded rim
constexpr int kMottlePeriod = 12;
constexpr int kGrainPeriod = 192;
constexpr float kKerbShare = 0.1f;  // of the width, each side

float wrap(float v, float period) { return v - std::floor(v / period) * period; }

// Kerbstones: a column of their own along each side, twice as many as the rows.
SlabSpot kerbSpot(const Paving& g, Vec2 p, float kerb) {
    const float w = static_cast<float>(g.size.width);
    const float h = static_cast<float>(g.size.height) / static_cast<float>(g.rows * 2);
    const bool left = p.x < w * 0.5f;
    const float x = left ? p.x : p.x - (w - kerb);
    const int row = static_cast<int>(std::floor(p.y / h));
    const Vec2 local{x, p.y - static_cast<float>(row) * h};
    const float edge = std::min(std::min(local.x, kerb - local.x), std::min(local.y, h - local.y));
    return {(left ? 100000u : 200000u) + static_cast<uint64_t>(row), edge, local - Vec2{kerb, h} * 0.5f, true};
}

SlabSpot bondSpot(const Paving& g, Vec2 p) {
    const float kerb = g.kerbed ? static_cast<float>(g.size.width) * kKerbShare : 0.0f;
    if (g.kerbed && (p.x < kerb || p.x > static_cast<float>(g.size.width) - kerb)) return kerbSpot(g, p, kerb);
    const float h = static_cast<float>(g.size.height) / static_cast<float>(g.rows);
    const float w = (static_cast<float>(g.size.width) - 2.0f * kerb) / static_cast<float>(g.columns);
    p.x -= kerb;
    const int row = static_cast<int>(std::floor(p.y / h));
    const float shift = (row % 2) * 0.5f * w;  // every other row by half a slab; rows are even, so it repeats
    const float x = wrap(p.x + shift, w * static_cast<float>(g.columns));
    const int column = static_cast<int>(std::floor(x / w));
    const Vec2 local{x - static_cast<float>(column) * w, p.y - static_cast<float>(row) * h};
    const float edge = std::min(std::min(local.x, w - local.x), std::min(local.y, h - local.y));
    return {static_cast<uint64_t>(row) * 1000u + static_cast<uint64_t>(column), edge, local - Vec2{w, h} * 0.5f};
}

// The jittered centre of flagstone cell (cx, cy), the cell taken modulo the tile.
Vec2 cellPoint(const Paving& g, int cx, int cy, Vec2 cell) {
    const int wx = ((cx % g.columns) + g.columns) % g.columns, wy = ((cy % g.rows) + g.rows) % g.rows;
    const uint64_t h = mixBits(g.seed * 7919u + static_cast<uint64_t>(wy) * 131u + static_cast<uint64_t>(wx));
    const float jx = static_cast<float>(h & 0xffff) / 65535.0f, jy = static_cast<float>((h >> 16) & 0xffff) / 65535.0f;
    return Vec2{(static_cast<float>(cx) + 0.2f + 0.6f * jx) * cell.x,
                (static_cast<float>(cy) + 0.2f + 0.6f * jy) * cell.y};
}

SlabSpot flagSpot(const Paving& g, Vec2 p) {
    const Vec2 cell{static_cast<float>(g.size.width) / static_cast<float>(g.columns),
                    static_cast<float>(g.size.height) / static_cast<float>(g.rows)};
    const int cx = static_cast<int>(std::floor(p.x / cell.x)), cy = static_cast<int>(std::floor(p.y / cell.y));
    float best = 1e9f, second = 1e9f;
    Vec2 bestPoint{};
    int bestX = 0, bestY = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const Vec2 q = cellPoint(g, cx + dx, cy + dy, cell);
            const float d = length(p - q);
            if (d < best) {
                second = best;
                best = d;
                bestPoint = q;
                bestX = cx + dx;
                bestY = cy + dy;
            } else if (d < second) {
                second = d;
            }
        }
    const int wx = ((bestX % g.columns) + g.columns) % g.columns, wy = ((bestY % g.rows) + g.rows) % g.rows;
    return {static_cast<uint64_t>(wy) * 1000u + static_cast<uint64_t>(wx), (second - best) * 0.5f, p - bestPoint};
}

Rgba pavingColour(const Paving& g, Vec2 p) {
    const SlabSpot spot = g.flagstones ? flagSpot(g, p) : bondSpot(g, p);
    const Vec2 q{p.x / static_cast<float>(g.size.width), p.y / static_cast<float>(g.size.height)};
    // Each slab its own shade: lighter or darker, a little warmer or cooler.
    const uint64_t h = mixBits(spot.id + g.seed * 104729u);
    const float shade = (static_cast<float>(h & 0xff) / 255.0f - 0.5f) * 2.0f * g.variation;
    const float warmth = (static_cast<float>((h >> 8) & 0xff) / 255.0f - 0.5f) * g.variation;
    const Rgba stone = spot.kerbstone ? darken(g.stone, 0.3f) : g.stone;
    Rgba colour = shade > 0.0f ? lighten(stone, shade) : darken(stone, -shade);
    colour =
        mix(colour, Rgba{colour.r * 1.06f, colour.g, colour.b * 0.92f, 1.0f}, clamp01(warmth * 2.0f + 0.5f) - 0.5f);
    const float mottle = fbm2(q * static_cast<float>(kMottlePeriod), g.seed + 3u, 3, kMottlePeriod, kMottlePeriod);
    colour = mottle > 0.0f ? darken(colour, mottle * g.texture * 2.0f) : lighten(colour, -mottle * g.texture);
    const float grain = noise2(q * static_cast<float>(kGrainPeriod), g.seed + 11u, kGrainPeriod, kGrainPeriod);
    colour = lighten(colour, grain * g.texture * 0.5f);
    // The rim: lit where it faces the light, shaded where it faces away.
    const float rim = 1.0f - smoothstep(kJointHalf, kJointHalf + kBevel, spot.edge);
    const float facing = dot(normalize(spot.fromCentre), Vec2{-0.7071f, -0.7071f});
    colour = facing > 0.0f ? lighten(colour, rim * facing * 0.28f) : darken(colour, rim * -facing * 0.3f);
    // The joint, with moss where the noise says it has crept in.
    const float inJoint = 1.0f - smoothstep(kJointHalf - 0.8f, kJointHalf + 0.8f, spot.edge);
    const float mossy =
        smoothstep(0.78f - g.mossShare, 0.92f - g.mossShare, fbm2(q * 8.0f, g.seed + 17u, 2, 8, 8) * 0.5f + 0.5f);
    const Rgba jointColour = mix(g.joint, g.moss, mossy);
    const float mossReach = 1.0f - smoothstep(kJointHalf, kJointHalf + 5.0f, spot.edge);
    colour = mix(colour, g.moss, mossy * mossReach * 0.5f);
    return mix(colour, jointColour, inJoint);
}

}  // namespace

std::vector<Picture> makePaving(Params& params, FontLibrary&) {
    Paving g;
    g.size = params.size("size", {512, 512});
    g.flagstones = params.choice("pattern", "bond", {"bond", "flag"}) == "flag";
    g.rows = params.integer("rows", 4, 1, 32);
    g.columns = params.integer("columns", 3, 1, 32);
    if (!g.flagstones && g.rows % 2 != 0)
        throw ManifestError("rows: running bond needs an even number of rows to repeat");
    g.stone = params.color("stone", "#a9a596");
    g.joint = params.color("joint", "#3c3f38");
    g.moss = params.color("moss", "#5f7a4c");
    g.mossShare = params.number("mossShare", 0.2f, 0.0f, 0.5f);
    g.variation = params.number("variation", 0.12f, 0.0f, 0.5f);
    g.texture = params.number("texture", 0.07f, 0.0f, 1.0f);
    g.kerbed = params.choice("edges", "none", {"none", "kerb"}) == "kerb";
    if (g.kerbed && g.flagstones) throw ManifestError("edges: kerbstones line running bond only");
    g.seed = params.seed();

    Canvas canvas(g.size.width, g.size.height);
    forEachIndex(g.size.height, [&](int y) {
        for (int x = 0; x < g.size.width; ++x) {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            canvas.blendPixel(x, y, pavingColour(g, p), 1.0f);
        }
    });
    return onePicture(std::move(canvas));
}

}  // namespace artgen
