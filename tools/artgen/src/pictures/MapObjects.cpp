// The things laid on a battle map, drawn as the estate's props are (100
// units across, standing on a ground line near the bottom): a monster cage's
// sigil and a ground-fire vent seen from above, ice spikes, a rolling blade,
// an ore vein, a mechanism switch (off and on), a stake barrier, the exit
// gate, an escort cart and a row of boulders that walls a map in.
#include <cmath>

#include "Noise.h"
#include "pictures/Look.h"
#include "pictures/Pictures.h"
#include "pictures/PropStage.h"

namespace artgen {

namespace {

// A rock of noisy shade lit from the top left.
Paint rockShade(const Stage& s, Vec2 centre, float radius, Rgba base, uint32_t seed) {
    return [=](Vec2 p) {
        // The light vector has length 1, so lit runs from 1 at one radius towards the top left,
        // through 0.5 at the centre, to 0 at one radius the other way.
        const float lit = clamp01(dot(p - centre, Vec2{-0.6f, -0.8f}) / radius * 0.5f + 0.5f);
        // The noise is sampled at the picture position, not relative to the rock, so neighbouring
        // rocks need different seed offsets to avoid sharing one continuous pattern.
        const float n = fbm2(p * 0.18f, s.seed + seed, 3);
        return darken(mix(darken(base, 0.35f), lighten(base, 0.18f), lit), 0.12f + n * 0.2f);
    };
}

void boulder(Stage& s, Vec2 c, Vec2 radii, Rgba colour, uint32_t seed) {
    const Sdf rock =
        smoothUnite(ellipse(c, radii), ellipse(c + Vec2{radii.x * 0.35f, radii.y * 0.3f}, radii * 0.7f), 3.0f);
    inked(s, c - radii * 1.5f, c + radii * 1.5f, rock, rockShade(s, c, std::max(radii.x, radii.y), colour, seed), 0.9f);
}

// Seen from above: a ring of runes round iron bars, the floor inside darkened.
void drawCage(Stage& s) {
    const Vec2 c{50.0f, s.height * 0.5f};
    // The radius follows the height on flat pictures and stops at 46 on tall ones, which keeps 4
    // units free at the left and right of the 100 unit width.
    const float r = std::min(46.0f, s.height * 0.46f);
    fillWithin(s.canvas, c - Vec2{r, r}, c + Vec2{r, r}, circle(c, r * 0.92f),
               radial(c, r, withAlpha(darken(s.primary, 0.5f), 0.55f), withAlpha(darken(s.primary, 0.6f), 0.2f)));
    inked(s, c - Vec2{r + 2, r + 2}, c + Vec2{r + 2, r + 2}, outline(circle(c, r * 0.9f), r * 0.05f), solid(s.primary),
          0.8f);
    inked(s, c - Vec2{r, r}, c + Vec2{r, r}, outline(circle(c, r * 0.62f), r * 0.025f), solid(s.primary), 0.6f);
    constexpr int kBars = 8;
    for (int i = 0; i < kBars; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * kPi / kBars;
        const Vec2 dir{std::cos(angle), std::sin(angle)};
        // Bars run from 0.3 to 0.82 of the radius, crossing the inner ring at 0.62 and ending
        // short of the outer one at 0.9. Their metal shade spans the whole cage, so the upper bars
        // are bright and the lower ones dark instead of each having its own gradient.
        inked(s, c - Vec2{r, r}, c + Vec2{r, r}, capsule(c + dir * (r * 0.3f), c + dir * (r * 0.82f), r * 0.035f),
              metalShade(c.y - r, c.y + r, s.secondary), 0.6f);
        // Bars stand 45 degrees apart, so turning by kPi / kBars, 22.5 degrees, puts each rune
        // midway between two bars, on the middle line of the outer ring.
        const Vec2 rune = c + rotate(dir, kPi / kBars) * (r * 0.9f);
        fillWithin(s.canvas, rune - Vec2{4, 4}, rune + Vec2{4, 4}, diamond(rune, r * 0.07f), solid(s.accent));
    }
    // The glow comes last so that it also falls on the inner ends of the bars, which start at this
    // same radius.
    fillWithin(s.canvas, c - Vec2{r, r}, c + Vec2{r, r}, circle(c, r * 0.3f),
               radial(c, r * 0.3f, withAlpha(s.accent, 0.55f), withAlpha(s.accent, 0.0f)));
}

// Seen from above and a little in front: a stone ring round a glowing pit, the floor cracked.
void drawVent(Stage& s) {
    const Vec2 c{50.0f, s.height * 0.5f};
    const Vec2 outer{44.0f, s.height * 0.4f}, inner{28.0f, s.height * 0.24f};
    // The cracks depend on the picture's seed alone, so drawing again with the same seed gives the
    // same ones. Adding or moving a draw from rng changes all those after it.
    Rng rng(s.seed);
    for (int i = 0; i < 6; ++i) {
        const float angle = rng.range(0.0f, 2.0f * kPi);
        const Vec2 dir{std::cos(angle), std::sin(angle) * 0.6f};
        // The direction was flattened by 0.6 for the slanted view. Dividing by 0.6 here undoes
        // that, so the start lies on the ring's own ellipse at 80 percent of its size, while the
        // crack itself still runs along the flattened direction.
        const Vec2 from = c + Vec2{dir.x * outer.x, dir.y * outer.y / 0.6f} * 0.8f;
        fillWithin(s.canvas, {0.0f, 0.0f}, {100.0f, s.height}, capsule(from, from + dir * rng.range(4.0f, 8.0f), 0.5f),
                   solid(withAlpha(s.accent, 0.8f)));
    }
    inked(s, c - outer - Vec2{2, 2}, c + outer + Vec2{2, 2}, ellipse(c, outer), rockShade(s, c, outer.x, s.primary, 5u),
          1.0f);
    // The pit is painted over a full ellipse of stone, and the ring is simply what stays visible
    // round it. The stone must therefore be drawn first.
    inked(s, c - inner - Vec2{2, 2}, c + inner + Vec2{2, 2}, ellipse(c, inner),
          radial(c + Vec2{0.0f, inner.y * 0.2f}, inner.x, lighten(s.accent, 0.45f), darken(s.accent, 0.55f)), 0.8f);
    fillWithin(s.canvas, c - inner, c + inner, outline(ellipse(c, inner * 0.7f), 0.8f),
               solid(withAlpha(lighten(s.accent, 0.6f), 0.5f)), 1.0f);
}

// A cluster of ice spikes rising from a frosted patch.
void drawSpikes(Stage& s) {
    // The frost patch, the feet of the spikes and their jitter all hang on this one point, so
    // moving it moves the whole cluster.
    const Vec2 base{50.0f, s.ground - 8.0f};
    fillWithin(s.canvas, base - Vec2{48, 12}, base + Vec2{48, 12}, ellipse(base, {44.0f, 9.0f}),
               radial(base, 44.0f, withAlpha(lighten(s.primary, 0.4f), 0.85f), withAlpha(s.secondary, 0.25f)), 1.5f);
    Rng rng(s.seed);
    struct Spike {
        float x, width, height, lean;
    };
    // Table order is paint order: the outer pairs come first, then the tall middle spike over its
    // neighbours, and last the two short ones in front. Height is a share of the ground line less
    // 10 units, and lean is the sideways shift of the tip in half heights.
    const Spike spikes[] = {{22.0f, 9.0f, 0.42f, -0.25f}, {78.0f, 9.0f, 0.45f, 0.25f}, {36.0f, 11.0f, 0.62f, -0.12f},
                            {64.0f, 11.0f, 0.66f, 0.1f},  {50.0f, 13.0f, 0.82f, 0.0f}, {30.0f, 7.0f, 0.3f, -0.4f},
                            {70.0f, 7.0f, 0.32f, 0.42f}};
    for (const Spike& k : spikes) {
        const float footY = base.y + rng.range(-2.0f, 3.0f);
        const float h = k.height * (s.ground - 10.0f);
        // With the ground at 90, the first spike is 0.42 * 80 = 33.6 units high, and its lean of
        // -0.25 moves the tip 4.2 units left, from 22 to 17.8. The height is measured from the
        // jittered foot, so the jitter shifts a spike without stretching it.
        const Vec2 tip{k.x + k.lean * h * 0.5f, footY - h};
        const Vec2 left{k.x - k.width * 0.5f, footY}, right{k.x + k.width * 0.5f, footY};
        // The ridge foot sits 15 percent up the middle line and a tenth of the width to the right.
        // The pale facet drawn between it and the left edge makes the flat triangle look like a
        // solid with two faces.
        const Vec2 ridge = mix(Vec2{k.x, footY}, tip, 0.15f) + Vec2{k.width * 0.1f, 0.0f};
        inked(s, tip - Vec2{k.width, 2}, right + Vec2{k.width, 2}, polygon({left, tip, right}),
              linear(left, right, lighten(s.primary, 0.45f), s.secondary), 0.8f);
        fillWithin(s.canvas, tip - Vec2{k.width, 2}, right + Vec2{k.width, 2}, polygon({left, tip, ridge}),
                   solid(withAlpha(lighten(s.primary, 0.7f), 0.6f)));
        fillWithin(s.canvas, tip - Vec2{4, 4}, tip + Vec2{4, 4}, sparkle(tip + Vec2{0.0f, 2.5f}, 2.4f, 0.3f),
                   solid(s.accent));
    }
}

// A toothed wheel of steel round a bronze hub, with arcs of its spin.
void drawBlade(Stage& s) {
    const Vec2 c{50.0f, s.height * 0.5f};
    // The cap of 44 leaves room at the sides for the spin arcs, which lie just outside the teeth
    // at 1.02 of the radius.
    const float r = std::min(44.0f, s.height * 0.44f);
    constexpr int kTeeth = 12;
    std::vector<Vec2> rim;
    for (int i = 0; i < kTeeth; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / kTeeth;
        rim.push_back(c + Vec2{std::cos(a), std::sin(a)} * (r * 0.78f));
        // The rim alternates between a root at 0.78 of the radius and a tip at the full radius.
        // Teeth are 30 degrees apart and each tip comes 9 degrees after its root, so one flank is
        // steep and the other takes the remaining 21 degrees, like a saw.
        const float tip = a + 0.6f * kPi / kTeeth;
        rim.push_back(c + Vec2{std::cos(tip), std::sin(tip)} * r);
    }
    // Each arc covers 1.1 radians, so they end at 1.5, 3.6 and 5.7 and do not overlap. They are
    // painted before the wheel, which then covers any part of them that lies under it.
    for (const float a : {0.4f, 2.5f, 4.6f})
        fillWithin(s.canvas, c - Vec2{r + 4, r + 4}, c + Vec2{r + 4, r + 4}, arc(c, r * 1.02f, a, a + 1.1f, 1.0f),
                   solid(withAlpha(s.primary, 0.45f)), 0.8f);
    inked(s, c - Vec2{r + 2, r + 2}, c + Vec2{r + 2, r + 2}, polygon(rim), metalShade(c.y - r, c.y + r, s.primary),
          1.0f);
    fillWithin(s.canvas, c - Vec2{r, r}, c + Vec2{r, r}, outline(circle(c, r * 0.6f), 0.8f),
               solid(withAlpha(darken(s.primary, 0.4f), 0.8f)));
    inked(s, c - Vec2{r, r}, c + Vec2{r, r}, circle(c, r * 0.28f), ballShade(c, r * 0.28f, s.secondary), 0.8f);
    for (int i = 0; i < 4; ++i) {
        // The quarter kPi offset sets the bolts on the diagonals. At 0.44 of the radius they fall
        // between the hub, which ends at 0.28, and the groove at 0.6.
        const float a = static_cast<float>(i) * kPi * 0.5f + kPi * 0.25f;
        const Vec2 bolt = c + Vec2{std::cos(a), std::sin(a)} * (r * 0.44f);
        inked(s, bolt - Vec2{3, 3}, bolt + Vec2{3, 3}, circle(bolt, r * 0.05f), solid(s.accent), 0.5f);
    }
}

// A rock outcrop with crystals of the ore breaking out of it.
void drawVein(Stage& s) {
    shadowUnder(s, 40.0f, 5.0f);
    // This level is not drawn. It only sets the scale of the crystals, which grow with the
    // picture's height while the boulders keep their fixed size.
    const float top = s.ground - s.height * 0.45f;
    boulder(s, {38.0f, s.ground - 14.0f}, {26.0f, 14.0f}, s.secondary, 1u);
    boulder(s, {64.0f, s.ground - 11.0f}, {22.0f, 11.0f}, s.secondary, 2u);
    struct Crystal {
        float x, width, height, lean;
    };
    const Crystal crystals[] = {{34.0f, 9.0f, 1.0f, -0.3f},
                                {48.0f, 11.0f, 1.3f, 0.05f},
                                {60.0f, 8.0f, 0.9f, 0.35f},
                                {24.0f, 6.0f, 0.55f, -0.5f},
                                {72.0f, 6.0f, 0.6f, 0.55f}};
    for (const Crystal& k : crystals) {
        const float footY = s.ground - 16.0f;
        // For a height of 100 the foot is 29 units below top, so a crystal of height 1.0 is 37.7
        // units long and the one of 1.3 about 49.
        const float h = k.height * (footY - top) * 1.3f;
        const Vec2 axis = normalize(Vec2{k.lean, -1.0f});
        // This is the axis turned a quarter and scaled to half the width. For an upright crystal
        // it points right, so foot - side is the left corner. The gradient and the pale facet rely
        // on that to put the light on the left.
        const Vec2 side{-axis.y * k.width * 0.5f, axis.x * k.width * 0.5f};
        const Vec2 foot{k.x, footY}, shoulder = foot + axis * (h * 0.78f), tip = foot + axis * h;
        const std::vector<Vec2> body = {foot - side, shoulder - side, tip, shoulder + side, foot + side};
        // The crystals are painted over the boulders with their feet 16 units above the ground, on
        // the rock itself, so they seem to grow out of it.
        inked(s, tip - Vec2{k.width + 2, 2}, foot + Vec2{k.width + 2, 2}, polygon(body),
              linear(foot - side, foot + side, lighten(s.primary, 0.35f), darken(s.primary, 0.3f)), 0.8f);
        fillWithin(s.canvas, tip - Vec2{k.width, 2}, foot + Vec2{k.width, 2},
                   polygon({foot, shoulder, tip, shoulder - side, foot - side}),
                   solid(withAlpha(lighten(s.primary, 0.55f), 0.45f)));
        fillWithin(s.canvas, tip - Vec2{4, 4}, tip + Vec2{4, 4}, sparkle(tip + axis * -3.0f, 2.6f, 0.3f),
                   solid(s.accent));
    }
}

// A stone pedestal with a rune disc and a lever; when it is on the lever is
// thrown and the rune burns.
void drawSwitchLever(Stage& s, bool on) {
    shadowUnder(s, 30.0f, 4.0f);
    const float top = s.ground - s.height * 0.32f;
    slab(s, {22.0f, top}, {78.0f, s.ground - 2.0f}, s.primary, 2.0f);
    slab(s, {16.0f, s.ground - 8.0f}, {84.0f, s.ground - 1.0f}, darken(s.primary, 0.1f), 1.5f);
    const Vec2 plate{50.0f, top - 1.0f};
    const Vec2 pivot{50.0f, top - 3.0f};
    // The handle leans 0.7 radians, about 40 degrees, to one side or the other of upright, so the
    // two states mirror each other about the pivot.
    const Vec2 handle = pivot + rotate(Vec2{0.0f, -1.0f}, on ? 0.7f : -0.7f) * (s.height * 0.42f);
    inked(s, {0.0f, 0.0f}, {100.0f, top}, capsule(pivot, handle, 2.2f), solid(s.secondary), 0.8f);
    inked(s, handle - Vec2{7, 7}, handle + Vec2{7, 7}, circle(handle, 5.0f), ballShade(handle, 5.0f, s.secondary),
          0.8f);
    // The plate is drawn after the lever to hide its lower end, and the small ball at the pivot is
    // then put back on top as the joint. Changing this order would leave the lever standing in
    // front of the disc.
    inked(s, plate - Vec2{26, 8}, plate + Vec2{26, 8}, ellipse(plate, {24.0f, 6.0f}),
          metalShade(top - 7.0f, top + 5.0f, darken(s.primary, 0.15f)), 0.8f);
    // When off, the rune is mixed three quarters of the way to the stone colour, so it stays
    // readable as a carving but does not look lit.
    const Rgba rune = on ? s.accent : mix(s.accent, s.primary, 0.75f);
    fillWithin(s.canvas, plate - Vec2{20, 6}, plate + Vec2{20, 6}, outline(ellipse(plate, {15.0f, 3.6f}), 0.9f),
               solid(rune));
    inked(s, pivot - Vec2{5, 5}, pivot + Vec2{5, 5}, circle(pivot, 3.2f), ballShade(pivot, 3.2f, rune), 0.6f);
    if (on)
        fillWithin(s.canvas, plate - Vec2{40, 30}, plate + Vec2{40, 20}, circle(plate, 34.0f),
                   radial(plate, 34.0f, withAlpha(s.accent, 0.5f), withAlpha(s.accent, 0.0f)));
}

// The shape table holds functions that take only a Stage, so each state of the switch gets its own
// wrapper round the shared drawing.
void drawSwitch(Stage& s) { drawSwitchLever(s, false); }
void drawSwitchOn(Stage& s) { drawSwitchLever(s, true); }

// Sharpened stakes bound with rope, a sealing talisman across them.
void drawBarrier(Stage& s) {
    shadowUnder(s, 44.0f, 4.5f);
    Rng rng(s.seed);
    const float top = s.height * 0.1f;
    // This gives seven stakes, from 12 to 88.8. Each is 10 units wide at a step of 12.8, which
    // leaves a gap of 2.8 between them.
    for (float x = 12.0f; x < 92.0f; x += 12.8f) {
        const float tip = top + rng.range(0.0f, 10.0f);
        const Sdf stake = polygon({{x - 5.0f, s.ground - 1.0f},
                                   {x + 5.0f, s.ground - 1.0f},
                                   {x + 5.0f, tip + 9.0f},
                                   {x, tip},
                                   {x - 5.0f, tip + 9.0f}});
        inked(s, {x - 7, tip - 2}, {x + 7, s.ground + 1}, stake,
              linear({x - 5.0f, 0.0f}, {x + 5.0f, 0.0f}, lighten(s.primary, 0.2f), darken(s.primary, 0.35f)), 0.9f);
        // The pale patch is a chevron: it follows both cut edges from the tip to the shoulders 9
        // units below, but its lower middle point is at 7, so the cut looks slightly hollow.
        fillWithin(s.canvas, {x - 6, tip - 1}, {x + 6, tip + 10},
                   polygon({{x - 5.0f, tip + 9.0f}, {x, tip}, {x + 5.0f, tip + 9.0f}, {x, tip + 7.0f}}),
                   solid(lighten(s.primary, 0.45f)));
    }
    for (const float y : {s.ground - s.height * 0.25f, s.ground - s.height * 0.55f})
        inked(s, {6.0f, y - 4.0f}, {94.0f, y + 4.0f}, capsule({8.0f, y}, {92.0f, y + 1.5f}, 1.6f), solid(s.secondary),
              0.6f);
    // The paper covers 0.22 to 0.62 of the height above the ground, and the ropes cross at 0.25
    // and 0.55. Being drawn after them, it hides both at the middle and seems to hang in front.
    const Vec2 paper{50.0f, s.ground - s.height * 0.42f};
    const Vec2 half{7.0f, s.height * 0.2f};
    inked(s, paper - half - Vec2{2, 2}, paper + half + Vec2{2, 2}, roundedBox(paper, half, 0.6f),
          solid(Rgba{0.937f, 0.886f, 0.761f, 1.0f}), 0.6f);
    fillWithin(s.canvas, paper - half, paper + half,
               unite({capsule(paper - Vec2{0.0f, half.y * 0.7f}, paper + Vec2{0.0f, half.y * 0.7f}, 1.1f),
                      capsule(paper - Vec2{4.0f, half.y * 0.3f}, paper + Vec2{4.0f, -half.y * 0.3f}, 0.9f),
                      circle(paper + Vec2{0.0f, half.y * 0.35f}, 2.6f)}),
               solid(s.accent));
}

// A stone moon gate on a plinth, the way out swirling inside it.
void drawDoor(Stage& s) {
    shadowUnder(s, 42.0f, 5.0f);
    // The gate is 2 * r high and stands on the plinth 10 units above the ground line, so this
    // limit keeps at least 4 units free above it. With the ground at 90, r is 38 and the top lies
    // at 4.
    const float r = std::min(40.0f, (s.ground - 14.0f) * 0.5f);
    const Vec2 c{50.0f, s.ground - 10.0f - r};
    fillWithin(s.canvas, c - Vec2{r, r}, c + Vec2{r, r}, circle(c, r * 0.78f), [&](Vec2 p) {
        const Vec2 d = p - c;
        // The factor on the angle must stay a whole number: atan2 jumps by a full turn at the
        // left, and only whole multiples of that leave the sine unbroken. Three gives three arms,
        // and the term in length(d) bends them into a spiral.
        const float swirl = std::sin(std::atan2(d.y, d.x) * 3.0f + length(d) * 0.35f);
        return mix(lighten(s.secondary, 0.55f), darken(s.secondary, 0.25f),
                   clamp01(length(d) / (r * 0.78f) + swirl * 0.12f));
    });
    slab(s, {10.0f, s.ground - 10.0f}, {90.0f, s.ground - 1.0f}, darken(s.primary, 0.1f), 1.5f);
    // The stone is cut open at the same 0.78 of the radius that the swirl fills, so the swirl
    // painted earlier shows through. The box widens the foot and reaches 1.05 radii down, a little
    // into the plinth, so no gap shows between them.
    inked(s, c - Vec2{r + 2, r + 2}, c + Vec2{r + 2, r + 12},
          subtract(unite({circle(c, r), roundedBox(c + Vec2{0.0f, r * 0.6f}, {r * 0.9f, r * 0.45f}, 2.0f)}),
                   circle(c, r * 0.78f)),
          rockShade(s, c, r, s.primary, 7u), 1.0f);
    // The inlaid line runs at 0.89 of the radius, midway between the opening at 0.78 and the outer
    // edge, and the eight diamonds sit on it, starting from the top.
    fillWithin(s.canvas, c - Vec2{r, r}, c + Vec2{r, r}, outline(circle(c, r * 0.89f), 0.7f), solid(s.accent));
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi * 0.25f - kPi * 0.5f;
        const Vec2 at = c + Vec2{std::cos(a), std::sin(a)} * (r * 0.89f);
        fillWithin(s.canvas, at - Vec2{3, 3}, at + Vec2{3, 3}, diamond(at, 2.0f), solid(s.accent));
    }
}

// A two-wheeled cart with bundled cargo under cloth and a small banner.
void drawCart(Stage& s) {
    shadowUnder(s, 42.0f, 4.5f);
    const float wheelR = s.height * 0.18f;
    // The cart is built from this level and painted from back to front: pole and banner, shaft,
    // cargo, ties, bed, then the wheel. The bed comes after the load so that it covers the lower
    // ends of the pole, bundles and ties.
    const float bed = s.ground - wheelR * 1.3f;
    const Vec2 pole{84.0f, bed - s.height * 0.55f};
    inked(s, {80.0f, pole.y - 2.0f}, {88.0f, bed}, capsule({84.0f, bed}, pole, 1.0f), solid(darken(s.primary, 0.2f)),
          0.6f);
    inked(s, pole - Vec2{2, 2}, pole + Vec2{18, 14},
          polygon({pole, pole + Vec2{14.0f, 3.0f}, pole + Vec2{10.0f, 6.0f}, pole + Vec2{14.0f, 10.0f},
                   pole + Vec2{0.0f, 11.0f}}),
          solid(s.accent), 0.6f);
    inked(s, {2.0f, bed - 2.0f}, {30.0f, bed + 6.0f}, capsule({4.0f, bed + 2.0f}, {26.0f, bed}, 1.2f), solid(s.primary),
          0.6f);
    inked(
        s, {28.0f, bed - s.height * 0.34f}, {72.0f, bed},
        roundedBox({50.0f, bed - s.height * 0.17f}, {20.0f, s.height * 0.17f}, 5.0f),
        linear({50.0f, bed - s.height * 0.34f}, {50.0f, bed}, lighten(s.secondary, 0.15f), darken(s.secondary, 0.25f)),
        0.8f);
    // The second bundle is lower and overlaps the first from 58 to 70. Its darker shade keeps the
    // two apart. Both centres are half a bundle above the bed, so they rest exactly on it at any
    // picture height.
    inked(
        s, {56.0f, bed - s.height * 0.26f}, {84.0f, bed},
        roundedBox({70.0f, bed - s.height * 0.12f}, {12.0f, s.height * 0.12f}, 4.0f),
        linear({70.0f, bed - s.height * 0.26f}, {70.0f, bed}, lighten(s.secondary, 0.05f), darken(s.secondary, 0.35f)),
        0.8f);
    for (const float x : {42.0f, 58.0f})
        fillWithin(s.canvas, {x - 2, bed - s.height * 0.36f}, {x + 2, bed},
                   capsule({x, bed - s.height * 0.33f}, {x + 1.0f, bed - 1.0f}, 0.8f), solid(darken(s.primary, 0.3f)));
    slab(s, {24.0f, bed - 1.0f}, {86.0f, bed + 4.0f}, s.primary, 1.0f);
    const Vec2 hub{52.0f, s.ground - wheelR - 0.5f};
    inked(s, hub - Vec2{wheelR + 2, wheelR + 2}, hub + Vec2{wheelR + 2, wheelR + 2},
          outline(circle(hub, wheelR * 0.85f), wheelR * 0.15f), solid(darken(s.primary, 0.1f)), 0.8f);
    // Each capsule passes right through the hub, so four of them at 45 degree steps make eight
    // spokes. The hub cap drawn afterwards hides where they cross.
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * kPi * 0.25f;
        const Vec2 d{std::cos(a) * wheelR * 0.75f, std::sin(a) * wheelR * 0.75f};
        fillWithin(s.canvas, hub - Vec2{wheelR, wheelR}, hub + Vec2{wheelR, wheelR}, capsule(hub - d, hub + d, 0.8f),
                   solid(darken(s.primary, 0.25f)));
    }
    inked(s, hub - Vec2{4, 4}, hub + Vec2{4, 4}, circle(hub, 2.4f), ballShade(hub, 2.4f, s.accent), 0.5f);
}

// Boulders shoulder to shoulder, the back ones higher.
void drawRocks(Stage& s) {
    Rng rng(s.seed);
    const float h = s.ground * 0.3f;
    // The back row has five boulders, raised by 0.6 * h and darker. It must come first, so that
    // the front row covers its lower parts.
    for (float x = 10.0f; x < 95.0f; x += 19.0f)
        boulder(s, {x + rng.range(-3.0f, 3.0f), s.ground - h * 1.6f},
                {rng.range(12.0f, 15.0f), h * rng.range(0.8f, 1.0f)}, darken(s.primary, 0.12f),
                static_cast<uint32_t>(x));
    // Seven boulders from 0 to 102 run past both sides of the picture, so the wall does not end
    // short of the edges. The step of 17 is less than the narrowest boulder's width of 22, which
    // makes them overlap before the jitter.
    for (float x = 0.0f; x < 105.0f; x += 17.0f)
        boulder(s, {x + rng.range(-3.0f, 3.0f), s.ground - h}, {rng.range(11.0f, 14.0f), h * rng.range(0.8f, 1.0f)},
                s.primary, static_cast<uint32_t>(x) + 50u);
}

// Both switch entries carry the same colours, so the two pictures differ only in what
// drawSwitchLever changes. Keep them equal when editing one, or the stone would change colour as
// the lever is thrown.
const std::vector<StageShape> kShapes = {
    {"cage", drawCage, "#8a2c2c", "#5f6a70", "#ff6a4a"},
    {"vent", drawVent, "#5a5048", "#3a322c", "#ff8b1a"},
    {"spikes", drawSpikes, "#bfe8ff", "#4f86b0", "#ffffff"},
    {"blade", drawBlade, "#c9d3d8", "#8a6a3a", "cinnabar"},
    {"vein", drawVein, "#8fd0ff", "#6d6a66", "#ffffff"},
    {"switch", drawSwitch, "#8e8a7c", "#6b4a32", "#7fe6c6"},
    {"switchOn", drawSwitchOn, "#8e8a7c", "#6b4a32", "#7fe6c6"},
    {"barrier", drawBarrier, "#7a5234", "#c9a574", "cinnabar"},
    {"door", drawDoor, "#8a8676", "#7fe6c6", "gold"},
    {"cart", drawCart, "#8a6240", "#b8a27a", "cinnabar"},
    {"rocks", drawRocks, "#5a5560", "#3a3640", "#7a8c6a"},
};

}  // namespace

std::vector<Picture> makeMapObject(Params& params, FontLibrary&) { return drawStaged(params, kShapes, {256, 256}); }

}  // namespace artgen
