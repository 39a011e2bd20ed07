// A battle fighter in its four animation states, one picture per frame:
// <path>/idle_0..3, run_0..5, attack_0..4, die_0..4. The figure faces +x with
// its feet on a ground line near the bottom; each body family (a four-legged
// beast, a spider, a two-legged figure) poses a small skeleton per frame and
// dresses it in outlined, top-left-lit parts. Every pose stands its lowest
// foot on the ground line, so no frame floats or sinks.
#include <array>
#include <cmath>
#include <string>

#include "Noise.h"
#include "pictures/Look.h"
#include "pictures/Pictures.h"

namespace artgen {

namespace {

constexpr float kUnits = 160.0f;  // the drawing's side in design units
// The y of the ground line. It lies 10 units above the lower edge of a square picture, which
// leaves room for the shadow.
constexpr float kGround = 150.0f;
constexpr float kCentreX = 80.0f;

/// Where a frame is in its state.
struct Motion {
    float cycle = 0.0f;    // 0..1 round a loop (idle, run)
    bool running = false;
    // Runs from -1 to 1. The pose functions split it into two amounts that are never negative, of
    // which at most one is above zero.
    float reach = 0.0f;    // attack: < 0 winding up, > 0 striking
    float fall = 0.0f;     // die: 0 standing .. 1 down
};

// The name both picks the pose in motionOf and becomes part of the picture's path, so renaming a
// state means changing both places.
struct State {
    const char* name;
    int frames;
};
// The attack count may not exceed the entries of kAttackReach, which is indexed by frame, and die
// needs at least two frames because motionOf divides by one less than their number.
constexpr std::array kStates = {State{"idle", 4}, State{"run", 6}, State{"attack", 5}, State{"die", 5}};
// The strike: wind up over two frames, hit on the third, then settle.
constexpr std::array kAttackReach = {-0.55f, -1.0f, 1.0f, 0.65f, 0.2f};

Motion motionOf(const State& state, int frame) {
    Motion m;
    // Dividing by the full count leaves out the end of the loop, which equals its start. Four idle
    // frames give 0, 0.25, 0.5 and 0.75, so the loop doesn't stall on a doubled frame.
    const float loop = static_cast<float>(frame) / static_cast<float>(state.frames);
    const std::string_view name = state.name;
    if (name == "idle") m.cycle = loop;
    if (name == "run") {
        m.cycle = loop;
        m.running = true;
    }
    if (name == "attack") m.reach = kAttackReach[static_cast<size_t>(frame)];
    // Unlike the loops, this has to arrive at its end: five frames give 0, 0.25, 0.5, 0.75 and 1.
    if (name == "die") m.fall = static_cast<float>(frame) / static_cast<float>(state.frames - 1);
    return m;
}

/// A direction from an angle measured from straight down, positive towards +x.
Vec2 heading(float angle) { return {std::sin(angle), std::cos(angle)}; }
// Gives the far end of a bone. Chaining calls builds a leg or an arm from joint to joint; as y
// grows downwards, angle 0 hangs straight down and a quarter turn points towards +x.
Vec2 limb(Vec2 from, float angle, float length) { return from + heading(angle) * length; }

struct Colours {
    Rgba primary, secondary, accent, skin, hair, outline;
};

/// Draws the parts of one frame: the figure's placement (its size, a fall's
/// turn and drop) and its sinking into ink apply to every part alike.
class Figure {
public:
    // Keeps references to the canvas and the colours, so both have to outlive the figure.
    // makeFighter builds a new one for each frame, so no placement or ink carries over.
    Figure(Canvas& canvas, const Colours& colours, float outlineWidth, float zoom, uint32_t seed)
        : m_canvas(canvas), m_colours(colours), m_outlineWidth(outlineWidth), m_zoom(zoom), m_seed(seed) {}

    /// Turns the figure by angle (radians, clockwise) around pivot, then moves it by shift.
    void place(Vec2 pivot, float angle, Vec2 shift) {
        // Affects only parts drawn afterwards, so it has to be called before the pose functions. A
        // second call replaces the first; the two don't add up.
        m_pivot = pivot;
        m_angle = angle;
        m_shift = shift;
    }
    /// ink 0..1 washes every colour towards the outline's; dissolve 0..1 eats the shapes away.
    void sink(float ink, float dissolve) {
        m_ink = ink;
        m_dissolve = dissolve;
    }
    /// An outlined part, lit from the top left over its extent around centre.
    void part(const Sdf& shape, Rgba base, Vec2 centre, float radius) const {
        // Each part brings its own outline and covers what was drawn before, so the order of the
        // calls is the depth order of the figure. Pieces that should join without a line between
        // them have to be united into one shape first.
        const Sdf placed = this->placed(shape);
        // The shape is already scaled when it is grown, so the outline keeps its width at any
        // zoom. Its colour needs no inking, as that is the colour ink leads to.
        m_canvas.fill(grow(placed, m_outlineWidth), solid(m_colours.outline));
        // The centre passes through the same placement as the shape, so the shading stays on the
        // part. The gradient's direction isn't turned, so a toppled figure is still lit from the
        // top left.
        const Vec2 c = toCanvas(centre);
        const float r = radius * m_zoom;
        // The shades are made first and inked afterwards, so light and dark sides draw together as
        // the ink rises.
        const Rgba lit = inked(lighten(base, 0.22f));
        const Rgba dark = inked(darken(base, 0.3f));
        m_canvas.fill(placed, linear(c + Vec2{-0.6f, -0.8f} * r, c + Vec2{0.6f, 0.8f} * r, lit, dark));
    }
    /// A flat detail without outline: eyes, markings, glints.
    void detail(const Sdf& shape, Rgba colour) const { m_canvas.fill(placed(shape), solid(inked(colour))); }
    const Colours& colours() const { return m_colours; }

private:
    Vec2 toCanvas(Vec2 p) const {
        const Vec2 foot{kCentreX, kGround};
        // Forward placement of a point: turn around the pivot, shift, then scale around the foot
        // point so that the ground line stays put. placed() undoes these steps in reverse, and the
        // two must be changed together.
        const Vec2 turned = m_pivot + rotate(p - m_pivot, m_angle) + m_shift;
        return foot + (turned - foot) * m_zoom;
    }
    Sdf placed(const Sdf& shape) const {
        const Vec2 foot{kCentreX, kGround};
        // Copies of the members let the shape below work without pointing back to this Figure.
        const Vec2 pivot = m_pivot, shift = m_shift;
        const float angle = m_angle, zoom = m_zoom;
        const Sdf moved = [=](Vec2 p) {
            // A shape is asked about canvas points, so the point is taken back into the design:
            // first the zoom is undone, then the shift, then on the next line the turn.
            const Vec2 design = foot + (p - foot) / zoom - shift;
            // The distance found in the design is multiplied by zoom to turn it back into canvas
            // units. Without that, outlines and soft edges would change width with the figure's
            // scale.
            return shape(pivot + rotate(design - pivot, -angle)) * zoom;
        };
        if (m_dissolve <= 0.0f) return moved;
        const float dissolve = m_dissolve;
        const uint32_t seed = m_seed;
        // Negative values are inside, so a point is lost where 0.5 + 0.5 * noise falls below
        // dissolve. The noise is read at the canvas point, not the design point, so all parts get
        // their holes in the same places and the figure decays as a whole. The factor 10 makes the
        // edges of the holes steeper.
        return intersect(moved, [=](Vec2 p) { return (dissolve - 0.5f - 0.5f * fbm2(p / 7.0f, seed, 3)) * 10.0f; });
    }
    // Mixes towards the outline's colour at the part's own alpha, so glints that are partly
    // transparent stay so.
    Rgba inked(Rgba c) const { return mix(c, withAlpha(m_colours.outline, c.a), m_ink); }

    Canvas& m_canvas;
    const Colours& m_colours;
    float m_outlineWidth;
    float m_zoom;
    uint32_t m_seed;
    // These defaults leave a figure unturned, unmoved, free of ink and whole, so place and sink
    // may be left out.
    Vec2 m_pivot{kCentreX, kGround};
    float m_angle = 0.0f;
    Vec2 m_shift{0.0f, 0.0f};
    float m_ink = 0.0f;
    float m_dissolve = 0.0f;
};

/// How far below its planned place a skeleton must move so its lowest foot
/// (of the given radius) stands on the ground line.
float groundDrop(std::initializer_list<Vec2> feet, float footRadius) {
    // Starts above any real foot, since a larger y is lower. The list needs at least one foot, or
    // the result is a huge drop. A lowest foot at y = 40 with radius 3.5 gives 150 - 3.5 - 40 =
    // 106.5.
    float lowest = -1e9f;
    for (const Vec2 f : feet) lowest = std::max(lowest, f.y);
    return kGround - footRadius - lowest;
}

void drawEye(const Figure& f, Vec2 at, float radius, Rgba colour) {
    f.detail(circle(at, radius), colour);
    // The glint sits up and to the left, in line with the lighting of the parts, and doesn't
    // follow the turn of the head.
    f.detail(circle(at + Vec2{-radius * 0.35f, -radius * 0.35f}, radius * 0.35f), Rgba{1.0f, 1.0f, 1.0f, 0.9f});
}

// ---- four-legged beasts ---------------------------------------------------

constexpr float kBeastUpper = 17.0f, kBeastLower = 19.0f;

// Both angles are measured from straight down, so lower doesn't depend on upper. This differs from
// Arm, whose bend is added to the upper angle.
struct BeastLeg {
    Vec2 root;
    float upper;
    float lower;
};

void drawBeastLeg(const Figure& f, const BeastLeg& leg, Rgba colour) {
    const Vec2 knee = limb(leg.root, leg.upper, kBeastUpper);
    const Vec2 paw = limb(knee, leg.lower, kBeastLower);
    // Thigh, shank and paw are united before drawing, so a single outline runs round the leg with
    // no seam at the knee.
    f.part(unite({taperedCapsule(leg.root, knee, 6.5f, 4.5f), taperedCapsule(knee, paw, 4.5f, 3.5f),
                  ellipse(paw + Vec2{1.5f, 0.0f}, {5.0f, 3.5f})}),
           colour, (leg.root + paw) * 0.5f, 18.0f);
}

void drawQuadruped(const Figure& f, const Motion& m, bool mane) {
    const Colours& c = f.colours();
    // In attack and die the cycle stays 0, so this is 0 as well and the swinging and breathing
    // terms built on its sine vanish.
    const float w = 2.0f * kPi * m.cycle;
    const float run = m.running ? 1.0f : 0.0f;
    const float lunge = std::max(m.reach, 0.0f);
    const float crouch = std::max(-m.reach, 0.0f);
    const float breath = m.running ? 0.0f : std::sin(w);
    // A gallop: front and hind pairs swing against each other.
    const float front = run * 0.75f * std::sin(w), hind = run * 0.75f * std::sin(w + kPi);
    const float buckle = m.fall;
    // The skeleton is first planned with heights around zero. Only after the legs are posed is it
    // known how far down it must move to stand.
    const Vec2 shoulder{96.0f + 8.0f * lunge - 4.0f * crouch, -34.0f + 3.0f * crouch};
    // The hip bobs with the double angle, twice per gallop cycle.
    const Vec2 hip{48.0f + 4.0f * lunge - 2.0f * crouch, -36.0f - 1.5f * run * std::sin(w * 2.0f)};
    const auto leg = [&](Vec2 root, float swing, float bend) {
        // The bend is subtracted from the swing to give the lower bone its own angle from straight
        // down. In a fall the upper bone turns forward and the lower one back, which folds the leg
        // and brings the body down.
        return BeastLeg{root, swing + 0.9f * buckle, swing - bend - 0.6f * buckle};
    };
    // The order is far hind, far front, near hind, near front, and the drawing below relies on it:
    // entries 0 and 1 go behind the body, 2 and 3 in front. The near legs swing against the far
    // ones.
    const BeastLeg legs[4] = {
        leg(hip + Vec2{-2.0f, 0.0f}, 0.35f + hind * 0.8f - 0.3f * lunge, 0.9f + run * 0.4f * std::cos(w)),
        leg(shoulder + Vec2{-2.0f, 0.0f}, front * 0.9f + 0.35f * lunge, 0.2f + run * 0.5f * std::max(0.0f, std::cos(w))),
        leg(hip, 0.35f - hind * 0.8f - 0.2f * lunge, 0.9f - run * 0.4f * std::cos(w)),
        leg(shoulder, -front * 0.9f + 0.6f * lunge, 0.2f + run * 0.5f * std::max(0.0f, -std::cos(w))),
    };
    // Has to follow the same bones as drawBeastLeg, otherwise the drop is worked out for paws that
    // aren't where they are drawn.
    const auto paw = [](const BeastLeg& l) { return limb(limb(l.root, l.upper, kBeastUpper), l.lower, kBeastLower); };
    // The lowest of the four paws decides the height, and 3.5 is the half height of the drawn paw.
    // Falling lowers the whole beast by up to 10 units more.
    const float drop = groundDrop({paw(legs[0]), paw(legs[1]), paw(legs[2]), paw(legs[3])}, 3.5f) + 10.0f * buckle;
    const auto at = [drop](Vec2 p) { return p + Vec2{0.0f, drop}; };
    // Only the root moves; the angles stay, so the paws come down by the same amount.
    const auto moved = [&](BeastLeg l) { return BeastLeg{at(l.root), l.upper, l.lower}; };

    // Far legs first, in shade, then tail, body, near legs and head.
    drawBeastLeg(f, moved(legs[0]), darken(c.primary, 0.35f));
    drawBeastLeg(f, moved(legs[1]), darken(c.primary, 0.35f));
    const Vec2 tailRoot = at(hip + Vec2{-12.0f, -4.0f});
    // The resting tail points back and down, and a positive turn raises it. The 0.5 of a run
    // brings it about level, while a fall lets it droop.
    const float tailLift = run * 0.5f + 0.25f * lunge - 0.6f * buckle + 0.05f * breath;
    const Vec2 tailTip = tailRoot + rotate(Vec2{-24.0f, 14.0f}, tailLift);
    f.part(vesica(tailRoot + Vec2{4.0f, -1.0f}, tailTip, 13.0f), c.primary, (tailRoot + tailTip) * 0.5f, 16.0f);
    f.detail(circle(tailTip + normalize(tailRoot - tailTip) * 4.0f, 3.0f), c.secondary);

    const Vec2 chest = at(shoulder + Vec2{4.0f, -4.0f + 0.6f * breath});
    const Vec2 rump = at(hip + Vec2{-4.0f, -2.0f});
    // Chest, rump and a middle ellipse are blended smoothly, so the body has one outline and the
    // waist stays filled when lunging or crouching moves the two ends.
    const Sdf torso = smoothUnite(smoothUnite(ellipse(chest, {21.0f, 17.0f + 0.4f * breath}), ellipse(rump, {19.0f, 14.0f}), 10.0f),
                                  ellipse((chest + rump) * 0.5f + Vec2{0.0f, 1.0f}, {26.0f, 13.0f}), 10.0f);
    f.part(torso, c.primary, (chest + rump) * 0.5f, 34.0f);
    // Keeps the part of the torso more than 8 units below the chest's centre as a pale belly.
    // Shrinking the torso by 3 first leaves a rim of the main colour around it.
    f.detail(intersect(grow(torso, -3.0f), [=](Vec2 p) { return (chest.y + 8.0f) - p.y; }), c.secondary);
    if (mane) {
        // A ruff of locks sweeping back from the neck, gold at the tips.
        const Vec2 neck = chest + Vec2{10.0f, -12.0f};
        for (int i = 0; i < 5; ++i) {
            // The five locks fan out in steps of 0.32 radians, from -0.5 to 0.78 at rest: the
            // first points back and down, the last back and up.
            const Vec2 tip = neck + rotate(Vec2{-30.0f, 0.0f}, -0.5f + 0.32f * static_cast<float>(i) - 0.2f * run);
            f.part(vesica(neck, tip, 13.0f), c.secondary, neck, 24.0f);
            f.detail(circle(mix(neck, tip, 0.86f), 2.2f), c.accent);
        }
    }
    // Drawn after the torso so that the near legs overlap it, and before the head so that the head
    // stays in front.
    drawBeastLeg(f, moved(legs[2]), c.primary);
    drawBeastLeg(f, moved(legs[3]), c.primary);

    const float nod = 0.35f * lunge - 0.2f * crouch + 0.5f * buckle + 0.03f * breath;
    // The head swings round the chest by only 0.6 of the nod, while the snout and jaw turn by all
    // of it, so the neck follows less than the face.
    const Vec2 head = chest + rotate(Vec2{20.0f, -18.0f}, nod * 0.6f);
    // The mouth opens only beyond a reach of 0.3. The strike frames with 1, 0.65 and 0.2 give
    // about 0.39, 0.19 and 0, so it is shut again by the last one.
    const float gape = 0.55f * std::max(0.0f, m.reach - 0.3f);
    // The snout lifts by 0.4 of the gape while the jaw drops by all of it, so most of the opening
    // comes from below.
    const Vec2 snoutTip = head + rotate(Vec2{21.0f, 2.0f}, nod - gape * 0.4f);
    const Vec2 jawTip = head + rotate(Vec2{18.0f, 7.0f}, nod + gape);
    f.part(taperedCapsule(chest + Vec2{6.0f, -4.0f}, head, 13.0f, 10.0f), c.primary, head, 16.0f);
    const Vec2 earBase = head + rotate(Vec2{-4.0f, -8.0f}, nod);
    f.part(polygon({earBase + Vec2{-6.0f, 2.0f}, earBase + rotate(Vec2{-2.0f, -16.0f}, nod - 0.25f * run),
                    earBase + Vec2{6.0f, 1.0f}}),
           c.primary, earBase, 10.0f);
    // The jaw is drawn before the skull, which then covers its root. With a closed mouth it is
    // left out, as it would otherwise poke out below the snout.
    if (gape > 0.0f) {
        f.part(taperedCapsule(head + Vec2{2.0f, 5.0f}, jawTip, 6.0f, 3.0f), darken(c.primary, 0.1f), jawTip, 10.0f);
        f.detail(polygon({jawTip + Vec2{-4.0f, -3.0f}, jawTip + Vec2{-2.0f, -8.0f}, jawTip + Vec2{0.0f, -3.0f}}),
                 Rgba{1.0f, 1.0f, 1.0f, 1.0f});
    }
    f.part(smoothUnite(circle(head, 11.0f), taperedCapsule(head, snoutTip, 8.5f, 4.5f), 5.0f), c.primary, head, 16.0f);
    f.detail(circle(snoutTip, 3.2f), c.outline);
    f.detail(ellipse(head + Vec2{-3.0f, 5.0f}, {6.0f, 4.0f}), c.secondary);
    drawEye(f, head + rotate(Vec2{5.0f, -3.0f}, nod), 2.6f, c.accent);
    if (mane) f.detail(diamond(head + rotate(Vec2{2.0f, -8.0f}, nod), 3.0f), c.accent);
}

// ---- spiders --------------------------------------------------------------

void drawSpider(const Figure& f, const Motion& m) {
    const Colours& c = f.colours();
    const float w = 2.0f * kPi * m.cycle;
    const float run = m.running ? 1.0f : 0.0f;
    const float breath = m.running ? 0.0f : std::sin(w);
    // A wind-up has a negative reach and adds nothing here, so the spider holds its resting stance
    // until the strike.
    const float rear = std::max(m.reach, 0.0f);
    const float curl = m.fall;
    // The spider is set directly from the ground line instead of through groundDrop: its feet have
    // fixed places, and the body rises, sinks and breathes above them.
    const Vec2 thorax{86.0f + 6.0f * rear, kGround - 30.0f - 4.0f * rear + 10.0f * curl + 0.8f * breath};
    const Vec2 abdomen{56.0f, kGround - 40.0f + 16.0f * curl + 0.5f * breath};
    // Four legs a side; the far side's feet sit a little inwards and in shade.
    const auto drawLeg = [&](int index, bool far) {
        const float i = static_cast<float>(index);
        // Neighbouring legs on a side move half a cycle apart, and so do the two legs of the same
        // index on both sides. Near leg 0 and far leg 1 start together, as do near leg 1 and far
        // leg 0.
        const float phase = w + (index % 2 == (far ? 1 : 0) ? 0.0f : kPi);
        const float step = run * 7.0f * std::sin(phase);
        // The foot is off the ground only while the cosine is positive, which is just when the
        // sine in step grows. It is lifted on its way forward and planted while it moves back.
        const float lift = run * 6.0f * std::max(0.0f, std::cos(phase));
        const Vec2 root = thorax + Vec2{-6.0f + 4.0f * i, 2.0f};
        // The feet stand 36 units apart, at -58, -22, 14 and 50 from the thorax, while the roots
        // are only 4 apart, which spreads the legs.
        Vec2 foot{thorax.x - 58.0f + 36.0f * i + step + (far ? 8.0f : 0.0f), kGround - 3.0f - lift};
        if (index == 3) foot = mix(foot, root + Vec2{30.0f, -36.0f}, rear);  // the front leg rises to strike
        // Applied after the strike, so a full curl overrides any other pose. It gathers the feet
        // at -12, -4, 4 and 12 beside the roots, slightly above them.
        foot = mix(foot, root + Vec2{(i - 1.5f) * 8.0f, -4.0f}, curl);
        // The knee is raised well above the line from root to foot for the arched look: by 35
        // units on the outer legs and 29 on the inner ones. Curling up takes 14 off.
        const Vec2 knee = mix(root, foot, 0.55f) + Vec2{0.0f, -26.0f - 6.0f * std::abs(i - 1.5f) + 14.0f * curl};
        const Rgba colour = far ? darken(c.primary, 0.3f) : c.primary;
        f.part(unite({taperedCapsule(root, knee, 4.0f, 3.0f), taperedCapsule(knee, foot, 3.0f, 1.5f)}), colour,
               knee, 20.0f);
        f.detail(circle(knee, 1.6f), c.secondary);
    };
    for (int i = 0; i < 4; ++i) drawLeg(i, true);
    const Sdf belly = ellipse(abdomen, {28.0f + 0.6f * breath, 24.0f + 0.6f * breath});
    f.part(belly, c.primary, abdomen, 28.0f);
    f.detail(polygon({abdomen + Vec2{-4.0f, -14.0f}, abdomen + Vec2{4.0f, -14.0f}, abdomen + Vec2{-3.0f, 0.0f},
                      abdomen + Vec2{4.0f, 12.0f}, abdomen + Vec2{-5.0f, 12.0f}, abdomen + Vec2{2.0f, 0.0f}}),
             c.accent);
    f.detail(arc(abdomen, 18.0f, -kPi * 0.9f, -kPi * 0.45f, 2.0f), Rgba{1.0f, 1.0f, 1.0f, 0.35f});
    f.part(circle(thorax, 15.0f), c.primary, thorax, 15.0f);
    const Vec2 face = thorax + Vec2{12.0f, -2.0f};
    // The fangs part at the same threshold of 0.3 as the beast's mouth and turn away from each
    // other by the sign of side.
    const float fang = 0.35f * std::max(0.0f, m.reach - 0.3f);
    for (const float side : {-1.0f, 1.0f})
        f.part(taperedCapsule(face + Vec2{0.0f, 4.0f + side}, face + rotate(Vec2{5.0f, 10.0f}, side * fang), 3.0f, 1.0f),
               c.secondary, face, 6.0f);
    drawEye(f, face + Vec2{-1.0f, -6.0f}, 2.6f, c.accent);
    drawEye(f, face + Vec2{-7.0f, -9.0f}, 2.0f, c.accent);
    // The near legs come last, over the body and face, as the far ones came first.
    for (int i = 0; i < 4; ++i) drawLeg(i, false);
}

// ---- two-legged figures ---------------------------------------------------

struct Biped {
    std::string head;    // topknot | buns | goblin | imp
    std::string weapon;  // sword | club | claws
    float robe = 1.0f;   // hem length: 1 a long robe, 0.3 a loincloth
};

// upper is measured from straight down, and bend is the forearm's extra turn relative to it.
struct Arm {
    Vec2 shoulder;
    float upper;
    float bend;
};

// Shared by drawArm and drawWeapon, so the weapon always sits in the drawn hand. The 15 of the
// upper arm has to agree with the elbow in drawArm.
Vec2 handOf(const Arm& a) { return limb(limb(a.shoulder, a.upper, 15.0f), a.upper + a.bend, 14.0f); }

void drawArm(const Figure& f, const Arm& a, Rgba sleeve, Rgba skin) {
    const Vec2 elbow = limb(a.shoulder, a.upper, 15.0f);
    const Vec2 hand = handOf(a);
    f.part(unite({taperedCapsule(a.shoulder, elbow, 6.0f, 5.0f), taperedCapsule(elbow, hand, 5.0f, 4.5f)}), sleeve,
           elbow, 14.0f);
    f.part(circle(hand, 4.2f), skin, hand, 4.0f);
}

void drawLeg(const Figure& f, Vec2 hip, float thigh, float bend, Rgba colour) {
    // The bone lengths of 20 have to match footOf in drawBiped, which finds the standing height
    // from them.
    const Vec2 knee = limb(hip, thigh, 20.0f);
    // The bend is subtracted, so a positive one folds the shin backwards.
    const Vec2 foot = limb(knee, thigh - bend, 20.0f);
    f.part(unite({taperedCapsule(hip, knee, 6.5f, 5.0f), taperedCapsule(knee, foot, 5.0f, 4.0f),
                  roundedBox(foot + Vec2{3.0f, 0.5f}, {6.0f, 3.0f}, 2.5f)}),
           colour, knee, 20.0f);
}

void drawWeapon(const Figure& f, const Biped& b, const Arm& arm, float swing) {
    const Vec2 hand = handOf(arm);
    // The weapon points 0.9 radians, about 52 degrees, beyond the forearm, so it leads the hand as
    // the arm swings.
    const float angle = arm.upper + arm.bend + 0.9f;
    if (b.weapon == "sword") {
        const Vec2 tip = limb(hand, angle, 50.0f);
        const Vec2 across = heading(angle + kPi * 0.5f) * 6.0f;
        f.part(taperedCapsule(limb(hand, angle, 4.0f), tip, 2.6f, 0.6f), Rgba{0.82f, 0.9f, 0.92f, 1.0f}, tip, 30.0f);
        f.part(capsule(limb(hand, angle, 4.0f) - across, limb(hand, angle, 4.0f) + across, 1.8f),
               f.colours().accent, hand, 6.0f);
        f.detail(circle(limb(hand, angle + kPi, 7.0f), 1.8f), f.colours().accent);
        // Only the hit frame, with a reach of 1, passes this test. The settling frames have 0.65
        // and 0.2, so the crescent flashes for a single frame.
        if (swing > 0.9f) {
            // The stroke just made, a pale crescent behind the blade.
            const Vec2 centre = arm.shoulder;
            // The smaller circle is moved back and down, so what remains is about 14 units wide in
            // front and 10 above, with nothing behind or below.
            f.detail(subtract(circle(centre + Vec2{4.0f, 0.0f}, 58.0f), circle(centre + Vec2{-6.0f, 6.0f}, 54.0f)),
                     Rgba{0.93f, 0.98f, 0.95f, 0.55f});
        }
    } else if (b.weapon == "club") {
        const Vec2 tip = limb(hand, angle, 30.0f);
        f.part(taperedCapsule(limb(hand, angle + kPi, 4.0f), tip, 2.5f, 6.0f), Rgba{0.48f, 0.33f, 0.2f, 1.0f}, tip,
               16.0f);
    } else {
        // Any weapon other than sword or club ends here. The three claws fan out around the
        // forearm's direction, at -0.4, -0.05 and 0.3 radians.
        for (int i = 0; i < 3; ++i)
            f.part(taperedCapsule(hand, limb(hand, arm.upper + arm.bend - 0.4f + 0.35f * static_cast<float>(i), 9.0f),
                                  1.6f, 0.3f),
                   f.colours().hair, hand, 5.0f);
    }
}

void drawHead(const Figure& f, const Biped& b, Vec2 head, float radius, float gape) {
    const Colours& c = f.colours();
    if (b.head == "buns") {
        // The long hair is drawn before the face circle, so it hangs behind the head. Horns and
        // pointed ears come before the face for the same reason: it covers their roots.
        f.part(taperedCapsule(head + Vec2{-6.0f, 0.0f}, head + Vec2{-12.0f, 24.0f}, 8.0f, 3.0f), c.hair, head, 16.0f);
        f.part(circle(head + Vec2{-9.0f, -9.0f}, 6.0f), c.hair, head, 6.0f);
    }
    if (b.head == "imp") {
        for (const float side : {-1.0f, 1.0f})
            f.part(taperedCapsule(head + Vec2{side * 4.0f - 2.0f, -radius + 3.0f},
                                  head + Vec2{side * 9.0f - 4.0f, -radius - 10.0f}, 3.5f, 0.8f),
                   c.accent, head, 10.0f);
    }
    if (b.head == "goblin" || b.head == "imp")
        f.part(polygon({head + Vec2{-6.0f, -4.0f}, head + Vec2{-radius - 10.0f, -10.0f}, head + Vec2{-4.0f, 5.0f}}),
               c.skin, head, 12.0f);
    f.part(circle(head, radius), c.skin, head, radius);
    if (b.head == "topknot" || b.head == "buns") {
        // min joins two half planes, so the hair covers all that lies above the brow line or
        // behind the face. Only the lower front of the circle keeps its skin.
        f.detail(intersect(circle(head, radius + 0.5f),
                           [=](Vec2 p) { return std::min(p.y - (head.y - 3.0f), p.x - (head.x - 3.0f)); }),
                 c.hair);
        f.part(circle(head + (b.head == "topknot" ? Vec2{-3.0f, -radius - 2.0f} : Vec2{2.0f, -radius - 1.0f}), 5.0f),
               c.hair, head, 6.0f);
        if (b.head == "buns") f.detail(capsule(head + Vec2{-2.0f, -radius - 2.0f}, head + Vec2{-8.0f, -radius + 4.0f}, 1.6f), c.accent);
        if (b.head == "topknot") f.detail(capsule(head + Vec2{-8.0f, -radius - 2.0f}, head + Vec2{2.0f, -radius - 2.0f}, 1.3f), c.accent);
    }
    if (b.head == "goblin") f.part(ellipse(head + Vec2{radius - 1.0f, 2.0f}, {5.0f, 4.0f}), darken(c.skin, 0.1f), head, 6.0f);
    // drawBiped passes the strike amount here, so the mouth opens in the hit and settling frames
    // and stays shut while winding up.
    if (gape > 0.0f) f.detail(ellipse(head + Vec2{radius * 0.55f, radius * 0.45f}, {3.0f, 1.5f + 2.0f * gape}), c.outline);
    // Heads with a topknot or buns get small eyes in the outline's colour; goblins and imps get
    // larger ones in the accent.
    drawEye(f, head + Vec2{radius * 0.45f, -radius * 0.15f}, b.head == "topknot" || b.head == "buns" ? 1.8f : 2.6f,
            b.head == "topknot" || b.head == "buns" ? c.outline : c.accent);
}

void drawBiped(const Figure& f, const Motion& m, const Biped& b) {
    const Colours& c = f.colours();
    const float w = 2.0f * kPi * m.cycle;
    const float run = m.running ? 1.0f : 0.0f;
    const float breath = m.running ? 0.0f : std::sin(w);
    const float strike = std::max(m.reach, 0.0f);
    const float windup = std::max(-m.reach, 0.0f);
    const bool small = b.head == "goblin" || b.head == "imp";
    // Lean in radians towards +x. A goblin or imp stoops by a further 0.25, so one that is running
    // leans by 0.51 where another figure leans by 0.26.
    const float lean = 0.06f + 0.2f * run + 0.22f * strike - 0.1f * windup + (small ? 0.25f : 0.0f);
    const float stride = run * 0.8f * std::sin(w);
    // Index 0 is the far leg and 1 the near one. They swing against each other in a run, and a
    // strike spreads them into a lunge with the near leg in front.
    const float thighs[2] = {-stride - 0.35f * strike + 0.1f * windup, stride + 0.55f * strike - 0.1f * windup};
    // While running, a knee bends further only when its thigh points back, so the trailing foot
    // comes up and the leading leg stays nearly straight.
    const float bends[2] = {0.2f + run * 1.1f * std::max(0.0f, std::sin(w)) + 0.3f * strike,
                            0.2f + run * 1.1f * std::max(0.0f, -std::sin(w)) + 0.4f * windup};
    const Vec2 hipPlan{76.0f, 0.0f};
    // Works out both feet from one hip point, though the legs are drawn 3 units to either side of
    // it. That is enough because only the height counts for the drop.
    const auto footOf = [&](int i) { return limb(limb(hipPlan, thighs[i], 20.0f), thighs[i] - bends[i], 20.0f); };
    // The drop stands the lower foot on the ground; a run then adds a bob of 1.5 units up and
    // down, twice per cycle.
    const float drop = groundDrop({footOf(0), footOf(1)}, 3.5f) + run * 1.5f * std::cos(2.0f * w);
    const Vec2 hip = hipPlan + Vec2{0.0f, drop};
    const float torsoLength = small ? 26.0f : 34.0f;
    const Vec2 neck = hip + Vec2{std::sin(lean), -std::cos(lean)} * (torsoLength + 0.7f * breath);
    const float headRadius = small ? 15.0f : 12.0f;
    const Vec2 head = neck + Vec2{std::sin(lean * 0.6f), -std::cos(lean * 0.6f)} * (headRadius + 1.0f);

    // At full wind-up the arm stands at 3.8 radians, up and behind the head. On the hit it is at
    // 1.5, nearly level in front, and it sinks to 0.78 as the strike settles.
    const float swingArm = m.reach < 0.0f ? 0.6f + windup * 3.2f : 0.6f + strike * 0.9f;
    const Arm back{neck + Vec2{-3.0f, 3.0f}, -0.25f - run * 0.7f * std::sin(w) + 0.05f * breath - 0.5f * strike, 0.5f};
    // Any attack frame takes over the front arm and straightens its elbow; otherwise it swings
    // with the run or moves with the breath.
    const Arm front{neck + Vec2{3.0f, 3.0f},
                    m.reach != 0.0f ? swingArm : 0.35f + run * 0.7f * std::sin(w) + 0.04f * breath,
                    m.reach != 0.0f ? 0.2f : 0.9f};
    // From here the parts are drawn from far to near: back arm, far leg, tail, near leg, robe,
    // head, weapon and front arm.
    drawArm(f, back, darken(c.primary, 0.25f), darken(c.skin, 0.2f));
    drawLeg(f, hip + Vec2{-3.0f, 0.0f}, thighs[0], bends[0], darken(c.secondary, 0.3f));
    if (b.head == "imp") {
        const Vec2 tip = hip + rotate(Vec2{-26.0f, -6.0f}, 0.2f * std::sin(w) - 0.3f * run);
        f.part(taperedCapsule(hip + Vec2{-6.0f, 0.0f}, tip, 3.0f, 1.5f), c.primary, tip, 12.0f);
        f.part(polygon({tip + Vec2{2.0f, -5.0f}, tip + Vec2{-7.0f, 0.0f}, tip + Vec2{2.0f, 5.0f}}), c.primary, tip, 5.0f);
    }
    drawLeg(f, hip + Vec2{3.0f, 0.0f}, thighs[1], bends[1], c.secondary);

    // The robe hangs from the shoulders and flares to a hem that trails the motion.
    const Vec2 down = normalize(hip - neck);
    // For an upright torso this points towards -x, so adding side goes to the figure's back and
    // subtracting it to the front.
    const Vec2 side{-down.y, down.x};
    // Gives 34 for a full robe and 15.8 for 0.3. After the 8 taken off below, the hem hangs 26 or
    // 7.8 units under the hip.
    const float hem = 8.0f + 26.0f * b.robe;
    // Negative values pull the hem backwards in a run or a strike; winding up pushes it forward.
    const float trail = -3.0f * run - 4.0f * strike + 2.0f * windup;
    const Vec2 hemCentre = hip + down * (hem - 8.0f) + Vec2{trail, 0.0f};
    const float flare = 9.0f + 9.0f * b.robe;
    // The points go round the robe: front and back of the neck, the back of the hip, then the hem
    // from back to front. The back corner is wider and trails further, and growing by 2 fills the
    // shape out.
    const Sdf robe = grow(polygon({neck - side * 8.0f, neck + side * 8.0f, hip + side * 11.0f,
                                   hemCentre + side * (flare + 2.0f) + Vec2{trail * 0.8f, 0.0f},
                                   hemCentre + Vec2{0.0f, 2.0f}, hemCentre - side * flare}),
                          2.0f);
    f.part(robe, c.primary, (neck + hemCentre) * 0.5f, 30.0f);
    // The capsule has no width of its own, so its outline is a slanting line, the robe's overlap.
    // It is clipped to the shrunken robe so that it can't run over the edge.
    f.detail(intersect(grow(robe, -2.0f), outline(capsule(neck + Vec2{1.0f, 0.0f}, hip + Vec2{6.0f, 0.0f}, 0.0f), 1.6f)),
             c.secondary);
    f.detail(intersect(robe, capsule(hip - side * 14.0f - down * 2.0f, hip + side * 14.0f - down * 2.0f, 2.6f)), c.accent);
    drawHead(f, b, head, headRadius, strike);
    // The front arm follows the weapon, so the hand closes over the grip. The reach is passed with
    // its sign, and a wind-up therefore never shows the crescent.
    drawWeapon(f, b, front, m.reach);
    drawArm(f, front, c.primary, c.skin);
}

// Any body other than the biped takes the beast defaults, the spider included. All six colours are
// read for every body, even those it doesn't use.
Colours readColours(Params& params, std::string_view body) {
    const bool beast = body != "biped";
    Colours c;
    c.primary = params.color("primary", beast ? "#7d8a8c" : "jade");
    c.secondary = params.color("secondary", beast ? "#d9dcd6" : "parchment");
    c.accent = params.color("accent", beast ? "gold" : "cinnabar");
    c.skin = params.color("skin", "#f0d2b0");
    c.hair = params.color("hair", "ink");
    c.outline = params.color("outline", "ink");
    return c;
}

}  // namespace

std::vector<Picture> makeFighter(Params& params, FontLibrary&) {
    const Size size = params.size("size", {160, 160});
    const std::string body = params.choice("body", "biped", {"quadruped", "spider", "biped"});
    const Colours colours = readColours(params, body);
    Biped biped;
    biped.head = params.choice("head", "topknot", {"topknot", "buns", "goblin", "imp"});
    biped.weapon = params.choice("weapon", "sword", {"sword", "club", "claws"});
    biped.robe = params.number("robe", 1.0f, 0.0f, 1.0f);
    const bool mane = params.flag("mane", false);
    const float zoom = params.number("scale", 1.0f, 0.3f, 2.0f);
    const float outlineWidth = params.number("outlineWidth", 2.2f, 0.0f, 8.0f);
    const float shadow = params.number("shadow", 0.35f, 0.0f, 1.0f);
    const uint32_t seed = params.seed();

    // A side of 160 pixels gives a scale of 1 and 320 gives 2. Poses are written in design units,
    // so the picture's size doesn't affect them.
    const float s = static_cast<float>(std::min(size.width, size.height)) / kUnits;
    // Half the width of the shadow: beasts and spiders stand on a wider base than two-legged
    // figures.
    const float reach = body == "biped" ? 30.0f : 48.0f;
    std::vector<Picture> pictures;
    for (const State& state : kStates) {
        for (int frame = 0; frame < state.frames; ++frame) {
            const Motion m = motionOf(state, frame);
            Canvas canvas(size.width, size.height, s);
            const Vec2 foot{kCentreX, kGround};
            // Goes straight onto the canvas before the figure, so it lies under it and neither
            // topples nor dissolves with it. Zoom is applied by hand here, and the shadow widens
            // by a quarter as the body comes down.
            canvas.fill(ellipse(foot + Vec2{0.0f, -1.0f}, Vec2{reach * zoom * (1.0f + 0.25f * m.fall), 7.0f * zoom}),
                        solid(Rgba{0.0f, 0.0f, 0.0f, shadow}), 4.0f);
            Figure figure(canvas, colours, outlineWidth, zoom, seed);
            // The fall is complete at 0.75, so the five die frames give about 0, 0.26, 0.74, 1 and
            // 1. In the last frame the body lies still and only inks, dissolves and fades further.
            const float fall = smoothstep(0.0f, 0.75f, m.fall);
            // Two-legged figures topple backwards; beasts sag where they stand.
            if (body == "biped") figure.place(foot, -1.45f * fall, Vec2{48.0f * fall, -10.0f * fall});
            // Has to be set before the figure is drawn, since each part reads it when it is
            // filled. The ink starts earlier than the dissolving, so the body darkens before it
            // breaks up.
            figure.sink(0.85f * smoothstep(0.2f, 1.0f, m.fall), 0.6f * smoothstep(0.45f, 1.0f, m.fall));
            if (body == "quadruped") drawQuadruped(figure, m, mane);
            if (body == "spider") drawSpider(figure, m);
            if (body == "biped") drawBiped(figure, m, biped);
            // Works on the finished canvas, so the shadow fades along with the body. It starts
            // halfway through the fall and reaches a factor of 0.3 in the last frame.
            canvas.fade(1.0f - 0.7f * smoothstep(0.5f, 1.0f, m.fall));
            // The canvas is moved out, so nothing may be drawn after this. The leading slash puts
            // the frames under the picture's path as a folder, for example /die_4.
            pictures.push_back(Picture{"/" + std::string(state.name) + "_" + std::to_string(frame), std::move(canvas)});
        }
    }
    return pictures;
}

}  // namespace artgen
