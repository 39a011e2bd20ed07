// The smaller things of the estate's places, drawn as the buildings are
// (from the front and a little above, on the bottom edge, 100 units
// across): a spirit field (a tilled plot in a wooden border, rows of
// sprouts), a spirit tree (a gnarled trunk under layered crowns hung with
// glowing fruit), a fire source (a bronze brazier, lit), an anvil on its
// block, a workbench with tools, a rack of finished weapons, and stone
// stairs climbing away between balustrades; the field bare, and wild before
// it is opened; the tree in its stages from stump to ripe; a herb in its
// stages; a log of spirit wood.
#include <cmath>
#include <string>

#include "Noise.h"
#include "pictures/Look.h"
#include "pictures/Pictures.h"
#include "pictures/PropStage.h"

namespace artgen {

// Paints the same shape twice: first grown by `rim` in ink, then at its own size in `paint`, so
// only a band of ink shows around it. Both fills share lo and hi, so that box has to hold the
// grown shape; where it is tighter, the rim is cut off. Some callers use this on purpose, ending
// the box at the ground line to give a flat foot.
void inked(Stage& s, Vec2 lo, Vec2 hi, const Sdf& shape, const Paint& paint, float rim) {
    fillWithin(s.canvas, lo, hi, grow(shape, rim), solid(s.ink));
    fillWithin(s.canvas, lo, hi, shape, paint);
}

// The box passed on is one unit larger on each side, which leaves room for the default 0.7 rim. y
// grows downwards, so the gradient from lo.y to hi.y runs from light at the top to dark at the
// bottom.
void slab(Stage& s, Vec2 lo, Vec2 hi, Rgba colour, float radius) {
    inked(s, lo - Vec2{1, 1}, hi + Vec2{1, 1}, roundedBox((lo + hi) * 0.5f, (hi - lo) * 0.5f, radius),
          linear(lo, Vec2{lo.x, hi.y}, lighten(colour, 0.15f), darken(colour, 0.15f)));
}

void shadowUnder(Stage& s, float halfWidth, float halfHeight) {
    // The centre lies half of halfHeight above the ground line, so most of the ellipse falls
    // behind the foot of the object. With halfHeight 4 it spans ground - 6 to ground + 2, still
    // inside the 3 units drawStaged leaves below the ground. Call this before drawing the object,
    // or the shadow darkens it.
    const Vec2 c{50.0f, s.ground - halfHeight * 0.5f};
    fillWithin(s.canvas, c - Vec2{halfWidth + 4, halfHeight + 4}, c + Vec2{halfWidth + 4, halfHeight + 4},
               ellipse(c, {halfWidth, halfHeight}), solid(Rgba{0.0f, 0.0f, 0.0f, 0.32f}), 2.5f);
}

namespace {

// Seen from above, so nearly the whole picture: soil in furrows within a border.
void tilledPlot(Stage& s) {
    const Vec2 lo{4.0f, 4.0f}, hi{96.0f, s.ground};
    const Sdf plot = roundedBox((lo + hi) * 0.5f, (hi - lo) * 0.5f, 3.0f);
    inked(s, lo - Vec2{2, 2}, hi + Vec2{2, 2}, plot, solid(s.secondary), 1.0f);
    // The soil is the plot drawn in by 4.5 units a side; what stays uncovered of the fill before
    // it is the wooden border.
    const Sdf soil = roundedBox((lo + hi) * 0.5f, (hi - lo) * 0.5f - Vec2{4.5f, 4.5f}, 1.5f);
    fillWithin(s.canvas, lo, hi, soil, [&](Vec2 p) {
        // One furrow repeats every 2π / 0.55, about 11.4 units. drawField spaces its rows by the
        // same 11.4, so each row of sprouts meets nearly the same shade of furrow; change the two
        // together.
        const float furrow = 0.5f + 0.5f * std::sin(p.y * 0.55f);
        const float n = fbm2(p * 0.15f, s.seed, 2);
        // The wave alone darkens the soil by 0.05 to 0.27; the noise then shifts that a little so
        // that the furrows don't look ruled.
        return darken(s.primary, 0.05f + furrow * 0.22f + n * 0.1f);
    });
}

void drawField(Stage& s) {
    tilledPlot(s);
    const Vec2 lo{4.0f, 4.0f}, hi{96.0f, s.ground};
    Rng rng(s.seed);
    // The margins keep leaves off the border. On a square picture the ground is at 97, so rows run
    // from 16 to 84.4 and columns from 16 to 78.5: seven rows of six sprouts.
    for (float y = lo.y + 12.0f; y < hi.y - 7.0f; y += 11.4f)
        for (float x = lo.x + 12.0f; x < hi.x - 8.0f; x += 12.5f) {
            const Vec2 root{x + rng.range(-1.5f, 1.5f), y};
            // Three leaves fan out from one root. The angle is measured from straight up, so sine
            // gives the sideways reach and the negated cosine the rise: a lean of 0.6 puts the tip
            // about 2.8 across and 4.5 up.
            for (const float lean : {-0.6f, 0.0f, 0.6f}) {
                const Vec2 tip = root + Vec2{std::sin(lean) * 5.0f, -std::cos(lean) * 5.5f};
                fillWithin(s.canvas, root - Vec2{6, 7}, root + Vec2{6, 1}, vesica(root, tip, 2.6f), solid(s.accent));
            }
        }
}

// The tilled plot bare, for the herbs planted on it.
void drawSoil(Stage& s) { tilledPlot(s); }

// Wild ground behind a border of rope and stakes, weeds and stones on it and a
// sealing talisman tied in the middle: a field not yet opened.
void drawWildPlot(Stage& s) {
    const Vec2 lo{4.0f, 4.0f}, hi{96.0f, s.ground};
    // Drawn in by 2 units so that the plot's edges run through the points where the stakes are
    // set, 2 units inside lo and hi.
    const Sdf plot = roundedBox((lo + hi) * 0.5f, (hi - lo) * 0.5f - Vec2{2.0f, 2.0f}, 3.0f);
    fillWithin(s.canvas, lo, hi, plot, [&](Vec2 p) {
        const float n = fbm2(p * 0.12f, s.seed, 3);
        // The noise takes both signs, so each sign has its own branch and both darken and lighten
        // get an amount of zero or more.
        return n > 0.0f ? darken(s.primary, n * 0.4f) : lighten(s.primary, -n * 0.2f);
    });
    // Weeds and stones draw from this one generator in turn, so an added or removed draw moves
    // everything placed after it for the same seed. Braced initialisers evaluate left to right,
    // which fixes x as drawn before y.
    Rng rng(s.seed);
    for (int i = 0; i < 14; ++i) {
        const Vec2 root{rng.range(12.0f, 88.0f), rng.range(14.0f, hi.y - 6.0f)};
        for (const float lean : {-0.5f, 0.2f}) {
            const Vec2 tip = root + Vec2{std::sin(lean) * 6.0f, -std::cos(lean) * 6.0f};
            fillWithin(s.canvas, root - Vec2{6, 8}, root + Vec2{6, 1}, vesica(root, tip, 1.6f),
                       solid(darken(s.accent, 0.35f)));
        }
    }
    for (int i = 0; i < 6; ++i) {
        const Vec2 c{rng.range(12.0f, 88.0f), rng.range(12.0f, hi.y - 8.0f)};
        const float r = rng.range(2.0f, 3.6f);
        inked(s, c - Vec2{r + 1, r + 1}, c + Vec2{r + 1, r + 1}, ellipse(c, {r, r * 0.7f}),
              ballShade(c, r, Rgba{0.55f, 0.55f, 0.52f, 1.0f}), 0.5f);
    }
    // The rope is painted after the weeds and stones so that it passes over any that reach the
    // edge, and before the stakes so that they cover its corners.
    fillWithin(s.canvas, lo, hi, outline(plot, 1.0f), solid(darken(s.secondary, 0.2f)));
    for (const Vec2 stake : {lo + Vec2{2, 2}, Vec2{hi.x - 2, lo.y + 2}, Vec2{lo.x + 2, hi.y - 2}, hi - Vec2{2, 2}})
        inked(s, stake - Vec2{3, 3}, stake + Vec2{3, 3}, circle(stake, 2.2f), solid(s.secondary), 0.6f);
    const Vec2 c{50.0f, (lo.y + hi.y) * 0.5f};
    inked(s, c - Vec2{9, 14}, c + Vec2{9, 14}, roundedBox(c, {7.0f, 12.0f}, 1.0f),
          solid(Rgba{0.93f, 0.82f, 0.45f, 1.0f}), 0.8f);
    // Five strokes, from 8 above the middle to 8 below in steps of 4, stand for writing. The red
    // disc is painted afterwards and covers the centre of the middle one.
    for (float y = c.y - 8.0f; y <= c.y + 8.0f; y += 4.0f)
        fillWithin(s.canvas, {c.x - 5, y - 1}, {c.x + 5, y + 1}, capsule({c.x - 4.0f, y}, {c.x + 4.0f, y + 0.6f}, 0.6f),
                   solid(s.ink));
    fillWithin(s.canvas, c - Vec2{4, 4}, c + Vec2{4, 4}, circle(c, 3.2f), solid(Rgba{0.76f, 0.25f, 0.18f, 1.0f}));
}

// A spirit tree grown to `size` of its full height about its foot; the
// ripe one hangs `fruits` glowing fruits.
void growTree(Stage& s, float size, int fruits) {
    const Vec2 foot{50.0f, s.ground};
    // Maps a point of the full-grown tree to this size, keeping the foot fixed: at size 0.45 a
    // point 40 units above the ground lands 18 above it. It moves points only, so every radius
    // below has to be multiplied by `size` as well.
    const auto at = [&](Vec2 q) { return foot + (q - foot) * size; };
    shadowUnder(s, 30.0f * size, 4.0f * size);
    const float root = s.ground - 1.0f, fork = s.height * 0.55f;
    // The trunk, two branches and two roots are united before inking, so one rim runs round the
    // whole and no ink lines show at the joints.
    const Sdf trunk =
        unite({taperedCapsule(at({50.0f, root}), at({48.0f, fork}), 7.0f * size, 4.0f * size),
               taperedCapsule(at({48.0f, fork + 6.0f}), at({30.0f, fork - 14.0f}), 3.6f * size, 1.5f * size),
               taperedCapsule(at({49.0f, fork + 4.0f}), at({70.0f, fork - 16.0f}), 3.4f * size, 1.5f * size),
               taperedCapsule(at({50.0f, root}), at({40.0f, root + 1.0f}), 4.0f * size, 1.0f * size),
               taperedCapsule(at({50.0f, root}), at({61.0f, root + 1.0f}), 4.0f * size, 1.0f * size)});
    // The box ends at the ground line, which cuts the round lower end of the trunk flat. The
    // gradient runs across, lighter on the left to agree with the crowns.
    inked(s, at({20.0f, fork - 20.0f}), at({80.0f, s.ground}), trunk,
          linear(at({40.0f, 0.0f}), at({58.0f, 0.0f}), lighten(s.secondary, 0.15f), darken(s.secondary, 0.35f)));
    // Crowns of leaves, back to front, each lit from the top left.
    Rng rng(s.seed);
    const Vec2 crowns[] = {{32.0f, fork - 18.0f}, {68.0f, fork - 20.0f}, {50.0f, fork - 32.0f},
                           {38.0f, fork - 8.0f},  {62.0f, fork - 8.0f},  {50.0f, fork - 16.0f}};
    for (const Vec2 full : crowns) {
        const Vec2 c = at(full);
        // One draw for each crown, whatever the size, so a sapling and a full tree with the same
        // seed have the same crowns in proportion.
        const float r = rng.range(15.0f, 19.0f) * size;
        const Sdf crown = smoothUnite(circle(c, r), circle(c + Vec2{r * 0.6f, r * 0.25f}, r * 0.7f), 4.0f * size);
        // The smaller circle reaches 0.6r + 0.7r = 1.3r to the right, so the box allows 1.4r there
        // plus 2 units for the rim; on the other sides r + 2 is enough.
        inked(s, c - Vec2{r + 2, r + 2}, c + Vec2{r * 1.4f + 2, r + 2}, crown, [&, c, r](Vec2 p) {
            // (-0.6, -0.8) is a unit vector to the upper left. Its dot product over r goes from 1
            // at that edge to -1 opposite, which becomes 1 and 0 here, with 0.5 at the crown's
            // centre.
            const float lit = clamp01(dot(p - c, Vec2{-0.6f, -0.8f}) / r * 0.5f + 0.5f);
            const float n = fbm2(p * 0.25f, s.seed + 3u, 2);
            const Rgba leaf = mix(darken(s.primary, 0.3f), lighten(s.primary, 0.2f), lit);
            return n > 0.0f ? darken(leaf, n * 0.25f) : lighten(leaf, -n * 0.15f);
        });
    }
    for (int i = 0; i < fruits; ++i) {
        // Fruit are placed in the coordinates of the full tree, without at(), so a count above 0
        // goes with size 1, as drawTree passes it.
        const Vec2 c{rng.range(24.0f, 76.0f), rng.range(fork - 40.0f, fork - 2.0f)};
        fillWithin(s.canvas, c - Vec2{5, 5}, c + Vec2{5, 5}, circle(c, 4.5f),
                   radial(c, 4.5f, withAlpha(s.accent, 0.6f), withAlpha(s.accent, 0.0f)));
        inked(s, c - Vec2{3, 3}, c + Vec2{3, 3}, circle(c, 1.8f), ballShade(c, 1.8f, s.accent), 0.5f);
    }
}

void drawTree(Stage& s) { growTree(s, 1.0f, 9); }
void drawYoungTree(Stage& s) { growTree(s, 0.75f, 0); }
void drawSapling(Stage& s) { growTree(s, 0.45f, 0); }

// What a felled tree leaves: its cut stump, rings on the cut, chips around it.
void drawStump(Stage& s) {
    shadowUnder(s, 20.0f, 3.5f);
    const float top = s.ground - 16.0f;
    // The box half-height of 8 about top + 7 ends one unit above top; the cut face is painted over
    // that edge later. The roots are clipped at the ground line.
    inked(s, {28.0f, top - 6.0f}, {72.0f, s.ground},
          unite({roundedBox({50.0f, top + 7.0f}, {13.0f, 8.0f}, 2.0f),
                 taperedCapsule({50.0f, s.ground - 2.0f}, {36.0f, s.ground - 0.5f}, 4.0f, 1.5f),
                 taperedCapsule({50.0f, s.ground - 2.0f}, {65.0f, s.ground - 0.5f}, 4.0f, 1.5f)}),
          linear({37.0f, 0.0f}, {63.0f, 0.0f}, lighten(s.secondary, 0.15f), darken(s.secondary, 0.35f)));
    const Vec2 cut{50.0f, top};
    inked(s, cut - Vec2{15, 6}, cut + Vec2{15, 6}, ellipse(cut, {13.0f, 4.5f}), solid(lighten(s.accent, 0.1f)), 0.7f);
    // The factor 0.35 flattens the rings about as much as the cut itself, 4.5 / 13, so they seem
    // to lie on the same tilted face.
    for (const float r : {3.0f, 6.5f, 10.0f})
        fillWithin(s.canvas, cut - Vec2{12, 5}, cut + Vec2{12, 5}, outline(ellipse(cut, {r, r * 0.35f}), 0.35f),
                   solid(darken(s.accent, 0.3f)));
    Rng rng(s.seed);
    for (int i = 0; i < 5; ++i) {
        const Vec2 c{rng.range(22.0f, 78.0f), rng.range(s.ground - 5.0f, s.ground - 1.0f)};
        inked(s, c - Vec2{4, 3}, c + Vec2{4, 3}, roundedBox(c, {2.2f, 1.0f}, 0.5f), solid(s.accent), 0.4f);
    }
}

// A herb of the fields at its stage: a sprout of two leaves, a young plant,
// and the ripe herb with its glowing bud.
void herb(Stage& s, int leaves, float height, bool bud) {
    const Vec2 root{50.0f, s.ground - 2.0f};
    fillWithin(s.canvas, root - Vec2{22, 5}, root + Vec2{22, 4}, ellipse(root, {18.0f, 3.0f}),
               solid(Rgba{0.0f, 0.0f, 0.0f, 0.28f}), 2.0f);
    const Vec2 top = root - Vec2{0.0f, height};
    inked(s, top - Vec2{3, 3}, root + Vec2{3, 1}, capsule(root, top, 1.6f), solid(darken(s.primary, 0.25f)), 0.6f);
    for (int i = 0; i < leaves; ++i) {
        // Integer division gives both leaves of a pair the same height on the stem. Six leaves sit
        // at 0.35, 0.55 and 0.75 of the way up, four at 0.35 and 0.65. The max keeps the divisor
        // from being 0 when there are fewer than two leaves.
        const float t = 0.35f + 0.6f * static_cast<float>(i / 2) / static_cast<float>(std::max(1, leaves / 2));
        // Even leaves go left and odd ones right, so an odd count leaves the last pair with its
        // left leaf alone.
        const float side = i % 2 ? 1.0f : -1.0f;
        const Vec2 base = mix(root, top, t);
        const Vec2 tip = base + Vec2{side * height * 0.5f, -height * 0.18f};
        // Leaf length follows the herb's height, so the box is simply the whole picture down to
        // the ground line.
        inked(s, {0.0f, 0.0f}, {100.0f, s.ground}, vesica(base, tip, height * 0.16f),
              linear(base, tip, darken(s.primary, 0.1f), lighten(s.primary, 0.25f)), 0.6f);
    }
    if (!bud) return;
    // The glow fades to zero alpha at 14 units, the radius of the circle it fills, so it ends
    // without an edge. It comes before the bud, which stays crisp on top of it.
    fillWithin(s.canvas, top - Vec2{16, 16}, top + Vec2{16, 16}, circle(top, 14.0f),
               radial(top, 14.0f, withAlpha(s.accent, 0.55f), withAlpha(s.accent, 0.0f)));
    inked(s, top - Vec2{8, 9}, top + Vec2{8, 7}, vesica(top + Vec2{0.0f, 4.0f}, top - Vec2{0.0f, 7.0f}, 7.0f),
          ballShade(top, 6.0f, s.accent), 0.7f);
}

void drawHerbSprout(Stage& s) { herb(s, 2, s.height * 0.3f, false); }
void drawHerbGrowing(Stage& s) { herb(s, 4, s.height * 0.55f, false); }
void drawHerbRipe(Stage& s) { herb(s, 6, s.height * 0.7f, true); }

// A split log of spirit wood, its cut end showing the rings.
void drawWoodPiece(Stage& s) {
    const float y = s.ground - s.height * 0.35f;
    inked(s, {8.0f, y - 20.0f}, {92.0f, y + 20.0f}, roundedBox({46.0f, y}, {34.0f, s.height * 0.26f}, 6.0f),
          linear({0.0f, y - 14.0f}, {0.0f, y + 14.0f}, lighten(s.secondary, 0.2f), darken(s.secondary, 0.3f)));
    // The body spans x 12 to 80, so the cut end is centred on its right edge. Both use a
    // half-height of 0.26 of the picture's height; keep them equal or the end stops matching the
    // log.
    const Vec2 end{80.0f, y};
    inked(s, end - Vec2{12, 18}, end + Vec2{12, 18}, ellipse(end, {8.0f, s.height * 0.26f}), solid(s.accent), 0.7f);
    for (const float r : {0.35f, 0.7f})
        fillWithin(s.canvas, end - Vec2{9, 16}, end + Vec2{9, 16},
                   outline(ellipse(end, {8.0f * r, s.height * 0.26f * r}), 0.4f), solid(darken(s.accent, 0.3f)));
    fillWithin(s.canvas, {20.0f, y - 2.0f}, {66.0f, y + 2.0f}, capsule({22.0f, y - 3.0f}, {64.0f, y - 4.0f}, 0.6f),
               solid(withAlpha(s.primary, 0.9f)));
}

// A flame of layered tongues, flickering with the seed.
void flame(Stage& s, Vec2 base, float width, float height) {
    const Vec2 lo = base - Vec2{width * 1.6f, height * 1.3f}, hi = base + Vec2{width * 1.6f, width * 0.5f};
    // The halo is wider than the tongues: filled within the tongues' box it showed as a lit rectangle.
    const Vec2 haloCentre = base - Vec2{0.0f, height * 0.35f};
    const float haloRadius = height * 0.95f;
    fillWithin(s.canvas, haloCentre - Vec2{haloRadius, haloRadius}, haloCentre + Vec2{haloRadius, haloRadius},
               circle(haloCentre, haloRadius),
               radial(haloCentre, haloRadius, withAlpha(s.accent, 0.45f), withAlpha(s.accent, 0.0f)));
    Rng rng(s.seed + 1u);
    // Painted from the outermost in: each layer is smaller (shrink 1, 0.72, 0.44) and paler, so
    // the last forms the hot core. In reverse order the large layer would hide the others.
    const Rgba layers[] = {s.accent, lighten(s.accent, 0.35f), Rgba{1.0f, 0.96f, 0.78f, 1.0f}};
    for (int layer = 0; layer < 3; ++layer) {
        const float shrink = 1.0f - 0.28f * static_cast<float>(layer);
        std::vector<Sdf> tongues;
        for (int i = 0; i < 3; ++i) {
            const float x = base.x + (static_cast<float>(i) - 1.0f) * width * 0.45f * shrink;
            // The middle tongue takes the full height and draws no number for it; the outer two
            // reach 0.55 to 0.75 of it.
            const float h = height * shrink * (i == 1 ? 1.0f : rng.range(0.55f, 0.75f));
            tongues.push_back(vesica({x, base.y}, {x + rng.range(-2.0f, 2.0f), base.y - h}, width * 0.75f * shrink));
        }
        // A flat ellipse at the foot joins the three tongues into one body.
        tongues.push_back(ellipse(base - Vec2{0.0f, 1.0f}, {width * shrink, width * 0.4f * shrink}));
        fillWithin(s.canvas, lo, hi, smoothUnite(unite(std::move(tongues)), circle(base, 0.1f), 2.0f),
                   solid(layers[layer]));
    }
}

// The brazier of a fire source, its coals in the accent colour; returns the height of its rim.
float drawBrazier(Stage& s) {
    shadowUnder(s, 34.0f, 4.0f);
    const float rim = s.ground - s.height * 0.42f;
    for (const float x : {26.0f, 74.0f})
        inked(s, {x - 6, rim}, {x + 6, s.ground},
              taperedCapsule({x, rim + 8.0f}, {x + (x < 50 ? -4.0f : 4.0f), s.ground - 2.0f}, 3.2f, 2.2f),
              solid(darken(s.primary, 0.2f)));
    const Vec2 c{50.0f, rim + 8.0f};
    // The second shape is the half-plane below the rim, negative where p.y exceeds `rim`, so the
    // intersection slices the ellipse open at the top. It holds `rim` by reference, so `bowl` must
    // not outlive this call.
    const Sdf bowl = intersect(ellipse(c, {30.0f, 18.0f}), [&](Vec2 p) { return rim - p.y; });
    inked(s, c - Vec2{32, 20}, c + Vec2{32, 20}, bowl, metalShade(rim, rim + 18.0f, s.primary), 1.0f);
    fillWithin(s.canvas, c - Vec2{32, 20}, c + Vec2{32, 20}, intersect(outline(ellipse(c, {26.0f, 14.0f}), 0.6f), bowl),
               solid(withAlpha(s.secondary, 0.9f)));
    // The dark lip is wider than the opening of the bowl and hides its straight upper edge; the
    // smaller ellipse of coals then leaves a ring of it showing.
    inked(s, {18.0f, rim - 4.0f}, {82.0f, rim + 4.0f}, ellipse({50.0f, rim}, {31.0f, 3.2f}),
          solid(darken(s.primary, 0.4f)));
    fillWithin(s.canvas, {20.0f, rim - 3.0f}, {80.0f, rim + 3.0f}, ellipse({50.0f, rim}, {27.0f, 2.2f}),
               solid(lighten(s.accent, 0.2f)));
    return rim;
}

// drawBrazier runs while the arguments are evaluated, so the whole brazier is on the canvas before
// the flame is painted over it, standing on the returned rim height.
void drawFurnace(Stage& s) { flame(s, {50.0f, drawBrazier(s)}, 14.0f, s.height * 0.45f); }

// A fire source not lit: the brazier over dark coals, no flame.
void drawFurnaceCold(Stage& s) { drawBrazier(s); }

void drawAnvil(Stage& s) {
    shadowUnder(s, 32.0f, 4.0f);
    const float blockTop = s.ground - s.height * 0.3f;
    slab(s, {30.0f, blockTop}, {70.0f, s.ground}, s.secondary, 1.5f);
    for (float y = blockTop + 4.0f; y < s.ground - 2.0f; y += 5.0f)
        fillWithin(s.canvas, {31.0f, y - 1}, {69.0f, y + 1}, capsule({32.0f, y}, {68.0f, y + 0.5f}, 0.25f),
                   solid(withAlpha(darken(s.secondary, 0.4f), 0.8f)));
    const float top = blockTop - s.height * 0.28f;
    // Face, horn, waist and foot overlap by a unit where the waist meets the others, so the union
    // has no gaps. The waist runs from top + 7 to blockTop - 5, so it needs 0.28 of the height to
    // exceed 12 units; a square picture gives 28 and a waist 16 long.
    const Sdf anvil =
        unite({roundedBox({50.0f, top + 4.0f}, {24.0f, 4.0f}, 1.0f),
               polygon({{26.0f, top}, {8.0f, top + 2.0f}, {26.0f, top + 7.0f}}),
               polygon({{40.0f, top + 7.0f}, {60.0f, top + 7.0f}, {56.0f, blockTop - 5.0f}, {44.0f, blockTop - 5.0f}}),
               roundedBox({50.0f, blockTop - 3.0f}, {16.0f, 3.0f}, 1.0f)});
    inked(s, {6.0f, top - 2.0f}, {78.0f, blockTop + 1.0f}, anvil, metalShade(top, blockTop, s.primary), 1.0f);
    fillWithin(s.canvas, {26.0f, top}, {74.0f, top + 2.0f}, roundedBox({50.0f, top + 0.9f}, {23.0f, 0.6f}, 0.5f),
               solid(lighten(s.primary, 0.6f)));
    // A hammer resting on the face, and sparks of the last blow.
    inked(s, {52.0f, top - 10.0f}, {80.0f, top + 1.0f}, capsule({56.0f, top - 1.0f}, {76.0f, top - 7.0f}, 1.0f),
          solid(s.secondary));
    inked(s, {50.0f, top - 6.0f}, {62.0f, top + 1.0f}, roundedBox({56.0f, top - 3.0f}, {4.5f, 2.6f}, 0.6f),
          metalShade(top - 5.6f, top - 0.4f, s.primary));
    Rng rng(s.seed);
    for (int i = 0; i < 6; ++i) {
        const Vec2 c{rng.range(30.0f, 70.0f), rng.range(top - 16.0f, top - 4.0f)};
        fillWithin(s.canvas, c - Vec2{3, 3}, c + Vec2{3, 3}, sparkle(c, rng.range(1.4f, 2.4f), 0.35f), solid(s.accent));
    }
}

void drawBench(Stage& s) {
    shadowUnder(s, 44.0f, 4.0f);
    const float top = s.ground - s.height * 0.5f;
    for (const float x : {14.0f, 86.0f})
        slab(s, {x - 2.5f, top + 3.0f}, {x + 2.5f, s.ground}, darken(s.secondary, 0.15f), 0.5f);
    slab(s, {12.0f, s.ground - 10.0f}, {88.0f, s.ground - 8.0f}, darken(s.secondary, 0.2f), 0.4f);
    // The top goes on after the legs, which start at top + 3, and covers their upper ends. The
    // tools follow, so they lie in front of its edge.
    slab(s, {6.0f, top}, {94.0f, top + 5.0f}, s.secondary, 1.0f);
    // On it: a pair of tongs, a file, a half-made blade and an ingot.
    inked(s, {12.0f, top - 4.0f}, {40.0f, top + 1.0f},
          unite({capsule({14.0f, top - 1.0f}, {36.0f, top - 2.5f}, 0.7f),
                 capsule({14.0f, top - 1.0f}, {36.0f, top + 0.0f}, 0.7f)}),
          solid(darken(s.primary, 0.3f)), 0.5f);
    inked(s, {44.0f, top - 4.0f}, {80.0f, top + 1.0f},
          polygon({{46.0f, top - 1.0f}, {74.0f, top - 2.5f}, {79.0f, top - 1.2f}, {74.0f, top + 0.0f}}),
          metalShade(top - 2.5f, top, lighten(s.primary, 0.2f)), 0.5f);
    inked(s, {80.0f, top - 5.0f}, {92.0f, top + 1.0f}, roundedBox({86.0f, top - 2.0f}, {4.5f, 2.0f}, 0.6f),
          metalShade(top - 4.0f, top, s.accent), 0.5f);
}

void drawRack(Stage& s) {
    shadowUnder(s, 42.0f, 3.5f);
    const float top = s.height * 0.18f, bar = s.ground - s.height * 0.22f;
    // Blades standing in the lower bar, leaning on the upper one, behind the frame.
    Rng rng(s.seed);
    // Seven blades, from x 18 to 75, each with one random draw for its tip. Tips end between top -
    // 2 and top + 6, so they stand 2 to 10 units clear of the upper bar.
    for (float x = 18.0f; x < 84.0f; x += 9.5f) {
        const float tip = top + rng.range(-2.0f, 6.0f);
        const Sdf blade =
            polygon({{x - 1.6f, bar}, {x + 1.6f, bar}, {x + 1.6f, tip + 4.0f}, {x, tip}, {x - 1.6f, tip + 4.0f}});
        inked(s, {x - 4, tip - 2}, {x + 4, bar + 1}, blade, metalShade(tip, bar, s.primary), 0.6f);
        inked(s, {x - 4, bar - 1}, {x + 4, bar + 8}, roundedBox({x, bar + 3.0f}, {3.2f, 0.9f}, 0.4f), solid(s.accent),
              0.5f);
        inked(s, {x - 2, bar + 3}, {x + 2, bar + 10}, capsule({x, bar + 4.0f}, {x, bar + 8.0f}, 0.9f),
              solid(darken(s.secondary, 0.3f)), 0.5f);
    }
    // The frame is painted last so that posts and bars pass in front of the blades; the lower bar
    // also covers the line where each blade meets its guard.
    for (const float x : {10.0f, 90.0f}) slab(s, {x - 2.2f, top - 2.0f}, {x + 2.2f, s.ground}, s.secondary, 0.6f);
    slab(s, {8.0f, top + 8.0f}, {92.0f, top + 11.0f}, s.secondary, 0.6f);
    slab(s, {8.0f, bar - 1.0f}, {92.0f, bar + 2.5f}, s.secondary, 0.6f);
}

void drawStairs(Stage& s) {
    const int steps = 7;
    const float top = s.height * 0.12f;
    // From the farthest step to the nearest, so each nearer step's rim overlaps the foot of the
    // one behind.
    for (int i = steps - 1; i >= 0; --i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // Step i fills one seventh of the climb, and its upper edge is the lower edge of step i +
        // 1. On a square picture that is 85 / 7, about 12.1 units, with the last step ending
        // exactly at `top`.
        const float y0 = mix(s.ground, top, t + 1.0f / steps), y1 = mix(s.ground, top, t);
        const float half = mix(36.0f, 22.0f, t);
        slab(s, {50.0f - half, y0}, {50.0f + half, y1}, i % 2 ? s.primary : lighten(s.primary, 0.06f), 0.4f);
        fillWithin(s.canvas, {50.0f - half, y0}, {50.0f + half, y0 + 1.2f},
                   roundedBox({50.0f, y0 + 0.6f}, {half - 0.6f, 0.5f}, 0.3f), solid(lighten(s.primary, 0.35f)));
    }
    for (const float side : {-1.0f, 1.0f}) {
        const Sdf rail =
            taperedCapsule({50.0f + side * 40.0f, s.ground - 4.0f}, {50.0f + side * 25.0f, top + 2.0f}, 3.0f, 2.0f);
        inked(s, {0.0f, top - 4.0f}, {100.0f, s.ground}, rail, solid(s.secondary), 0.8f);
        for (int i = 0; i < 4; ++i) {
            // Dividing by 3 puts the four posts at 0, 1/3, 2/3 and 1 along the rail, so the first
            // and last stand at its ends.
            const Vec2 c = mix(Vec2{50.0f + side * 40.0f, s.ground - 6.0f}, Vec2{50.0f + side * 25.0f, top + 2.0f},
                               static_cast<float>(i) / 3.0f);
            inked(s, c - Vec2{4, 6}, c + Vec2{4, 2}, roundedBox(c - Vec2{0.0f, 2.0f}, {2.4f, 3.0f}, 0.8f),
                  solid(lighten(s.secondary, 0.1f)), 0.6f);
            fillWithin(s.canvas, c - Vec2{2, 7}, c + Vec2{2, -3}, diamond(c - Vec2{0.0f, 5.4f}, 1.4f), solid(s.accent));
        }
    }
}

// Each row gives the name, the drawing function, then primary, secondary and accent. What a colour
// paints depends on the function: secondary is the border of a field but the trunk of a tree. The
// first row is the default shape, so the order matters there.
const std::vector<StageShape> kShapes = {
    {"field", drawField, "#6b5238", "#8a6a45", "#6fd08a"},
    {"tree", drawTree, "#3f9a72", "#5a4030", "#f1d48a"},
    {"furnace", drawFurnace, "#8a6a3a", "gold", "#ff8b1a"},
    {"furnaceCold", drawFurnaceCold, "#8a6a3a", "gold", "#3a2c26"},
    {"anvil", drawAnvil, "#5f6a70", "#6b4a32", "#ffd27a"},
    {"bench", drawBench, "#7f8a90", "#8a6240", "cinnabar"},
    {"rack", drawRack, "#c9dde3", "#7a5234", "cinnabar"},
    {"stairs", drawStairs, "#b4ad9c", "#9e9784", "gold"},
    {"soil", drawSoil, "#6b5238", "#8a6a45", "#6fd08a"},
    {"wildPlot", drawWildPlot, "#4f5a3a", "#7a5a3a", "#6f8a4a"},
    {"sapling", drawSapling, "#3f9a72", "#5a4030", "#f1d48a"},
    {"youngTree", drawYoungTree, "#3f9a72", "#5a4030", "#f1d48a"},
    {"stump", drawStump, "#3f9a72", "#5a4030", "#d9b88a"},
    {"herbSprout", drawHerbSprout, "#5fc07a", "#3a6a40", "#bff5d0"},
    {"herbGrowing", drawHerbGrowing, "#4fb06a", "#3a6a40", "#bff5d0"},
    {"herbRipe", drawHerbRipe, "#3fa860", "#3a6a40", "#9ff0ff"},
    {"woodPiece", drawWoodPiece, "#f1d48a", "#8a5a34", "#d9b88a"},
};

}  // namespace

// `shapes` must hold at least one entry, since front() is read at once. The shape is settled
// before the colours because their defaults come from it.
std::vector<Picture> drawStaged(Params& params, const std::vector<StageShape>& shapes, Size fallbackSize) {
    std::vector<std::string_view> names;
    for (const StageShape& shape : shapes) names.push_back(shape.name);
    const std::string name = params.choice("shape", shapes.front().name, names);
    const StageShape* shape = &shapes.front();
    // There is no early exit, so of two entries with the same name the later one is drawn; if none
    // matches, the first entry stays.
    for (const StageShape& candidate : shapes)
        if (name == candidate.name) shape = &candidate;
    const Size size = params.size("size", fallbackSize);
    const Rgba primary = params.color("primary", shape->primary);
    const Rgba secondary = params.color("secondary", shape->secondary);
    const Rgba accent = params.color("accent", shape->accent);
    const Rgba ink = params.color("outline", "ink");
    const uint32_t seed = params.seed();

    // Pixels per unit, set by the width alone so that every picture is 100 units across. The
    // height follows from the proportions: 256 by 256 gives 100 units, 512 by 256 gives 50. The
    // width must be above 0, as the height is divided by this.
    const float s = static_cast<float>(size.width) / 100.0f;
    Canvas canvas(size.width, size.height, s);
    const float height = static_cast<float>(size.height) / s;
    // Stage refers to the canvas rather than owning one, so drawing has to finish before the
    // canvas is moved into the result. The values follow the order of Stage's fields; height and
    // ground are both floats, and swapping them would compile.
    Stage stage{canvas, primary, secondary, accent, ink, height, height - 3.0f, seed};
    shape->draw(stage);
    return onePicture(std::move(canvas));
}

// The font library is left unnamed because props carry no text; the parameter stays in the
// signature.
std::vector<Picture> makeProp(Params& params, FontLibrary&) { return drawStaged(params, kShapes, {256, 256}); }

}  // namespace artgen
