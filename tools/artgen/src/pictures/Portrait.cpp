// Story portraits: a cultivator seen from the front from the chest up, in
// the ink-outlined style of the fighters, on a clear ground so the dialogue
// panel shows round it.
#include "pictures/Look.h"
#include "pictures/Pictures.h"

namespace artgen {

namespace {

// Draws a head-and-shoulders figure by painting simple shapes over one another, back to front.
// makePortrait reads the colours and styles into a PortraitLook, layBust turns the picture size
// into a Bust of shared anchor points, and the draw functions take both, so the parts line up
// without knowing of one another. The order of the calls matters, since each later part covers the
// joins of the earlier ones: robe, neck and head, hair, face, beard.
struct PortraitLook {
    Rgba robe, trim, skin, hair, brows, beard, outline;
    std::string hairStyle, beardStyle;
    float outlineWidth;
};

// Every measure is a share of the picture, so any size keeps the figure.
struct Bust {
    float w, h, cx;
    Vec2 head, headRadii;
    float neckTop, shoulders;
};

// Widths come from the picture's width and heights from its height, so another aspect ratio
// stretches the figure. At 512 by 720 the head is centred at (256, 288) with radii of about 97 and
// 112, the neck starts at 366 and the shoulders at 475.
Bust layBust(Size size) {
    Bust b{};
    b.w = static_cast<float>(size.width);
    b.h = static_cast<float>(size.height);
    b.cx = b.w * 0.5f;
    b.head = {b.cx, b.h * 0.40f};
    b.headRadii = {b.w * 0.19f, b.h * 0.155f};
    b.neckTop = b.head.y + b.headRadii.y * 0.7f;
    b.shoulders = b.h * 0.66f;
    return b;
}

// The shape filled, then its ink edge.
void inked(Canvas& canvas, const Sdf& shape, const Paint& paint, const PortraitLook& look) {
    canvas.fill(shape, paint);
    // Inked after the fill, or the paint would cover the inner part of the edge.
    canvas.fill(outline(shape, look.outlineWidth), solid(look.outline));
}

void drawRobe(Canvas& canvas, const Bust& b, const PortraitLook& look) {
    // Sloping shoulders down from the neck, rounded, running off the bottom.
    const float inset = b.w * 0.06f;
    // The corners sit 0.10 of the width from the sides and growing adds 0.04, which brings the
    // robe out to the 0.06 inset and rounds its corners. The bottom lies 40 pixels below the
    // picture, so no ink line shows there.
    const Sdf body = grow(polygon({{b.cx - b.w * 0.16f, b.shoulders - b.h * 0.02f}, {b.cx + b.w * 0.16f, b.shoulders - b.h * 0.02f},
                                   {b.w - inset - b.w * 0.04f, b.h * 0.80f}, {b.w - inset - b.w * 0.04f, b.h + 40.0f},
                                   {inset + b.w * 0.04f, b.h + 40.0f}, {inset + b.w * 0.04f, b.h * 0.80f}}),
                          b.w * 0.04f);
    inked(canvas, body, linear({0, b.shoulders}, {0, b.h}, lighten(look.robe, 0.12f), darken(look.robe, 0.3f)), look);
    shadeEdge(canvas, body, withAlpha(darken(look.robe, 0.6f), 0.5f), b.w * 0.05f);
    // Crossed collar: the left lapel over the right, as robes are worn.
    const float neckY = b.neckTop + b.h * 0.06f;
    // Both lapels start above the robe's top edge, at about 409 against 440 in a picture 720 high,
    // so they are cut to the body before inking.
    const Sdf right = polygon({{b.cx + b.w * 0.02f, neckY}, {b.cx + b.w * 0.12f, neckY},
                               {b.cx - b.w * 0.06f, b.h * 0.86f}, {b.cx - b.w * 0.14f, b.h * 0.82f}});
    const Sdf left = polygon({{b.cx - b.w * 0.12f, neckY}, {b.cx - b.w * 0.02f, neckY},
                              {b.cx + b.w * 0.16f, b.h * 0.84f}, {b.cx + b.w * 0.06f, b.h * 0.88f}});
    inked(canvas, intersect(right, body), solid(darken(look.trim, 0.15f)), look);
    // Inked second, so this lapel hides the other where they cross.
    inked(canvas, intersect(left, body), solid(look.trim), look);
    // The sash is not cut to the body, so its length has to keep it inside the robe. At 512 by 720
    // its round ends reach x = 38, while the robe's side is at about 31.
    canvas.fill(capsule({b.cx - b.w * 0.40f, b.h * 0.95f}, {b.cx + b.w * 0.40f, b.h * 0.95f}, b.h * 0.018f),
                solid(look.trim));
}

void drawNeckAndHead(Canvas& canvas, const Bust& b, const PortraitLook& look) {
    // The neck runs from about 352 to 452 in a picture 720 high. Its top is hidden by the head,
    // whose lowest point is near 400, and its foot overlaps the robe, so no gap opens at either
    // end.
    const Sdf neck = roundedBox({b.cx, b.neckTop + b.h * 0.05f}, {b.w * 0.075f, b.h * 0.07f}, b.w * 0.03f);
    inked(canvas, neck, solid(darken(look.skin, 0.12f)), look);
    const Sdf head = ellipse(b.head, b.headRadii);
    inked(canvas, head, radial({b.head.x - b.headRadii.x * 0.3f, b.head.y - b.headRadii.y * 0.3f}, b.headRadii.y * 1.4f,
                               lighten(look.skin, 0.15f), darken(look.skin, 0.12f)),
          look);
}

void drawHair(Canvas& canvas, const Bust& b, const PortraitLook& look) {
    const Vec2 top{b.cx, b.head.y - b.headRadii.y * 0.35f};
    // A curved hairline: the crown less the face below it.
    const Sdf crown = ellipse(top, {b.headRadii.x * 1.08f, b.headRadii.y * 0.8f});
    // Never painted, only cut out of the crown. In head radii above the head's centre, the crown
    // tops out at 1.15 and this at 0.55, which leaves the hair between them on the middle line.
    const Sdf face = ellipse({b.cx, b.head.y + b.headRadii.y * 0.3f}, {b.headRadii.x * 0.92f, b.headRadii.y * 0.85f});
    // Without the cut at the head's centre line, the crown's sides would run on down the cheeks.
    const Sdf cap = intersect(subtract(crown, face), above(b.head.y));
    std::vector<Sdf> parts{cap};
    const float knotY = b.head.y - b.headRadii.y * 1.1f;
    if (look.hairStyle == "topknot") {
        parts.push_back(circle({b.cx, knotY}, b.w * 0.055f));
    } else if (look.hairStyle == "buns") {
        parts.push_back(circle({b.cx - b.headRadii.x * 0.85f, knotY + b.h * 0.03f}, b.w * 0.05f));
        parts.push_back(circle({b.cx + b.headRadii.x * 0.85f, knotY + b.h * 0.03f}, b.w * 0.05f));
    }
    // Both "buns" and "long" get the falls; "long" adds nothing else to the cap.
    if (look.hairStyle != "topknot") {
        // Falls of hair down both sides to the shoulders.
        for (float side : {-1.0f, 1.0f})
            parts.push_back(taperedCapsule({b.cx + side * b.headRadii.x * 0.95f, b.head.y - b.headRadii.y * 0.2f},
                                           {b.cx + side * b.headRadii.x * 1.1f, b.shoulders + b.h * 0.04f},
                                           b.w * 0.035f, b.w * 0.05f));
    }
    // United before inking, so one line runs round the whole outline and none shows where knot,
    // buns or falls meet the cap.
    inked(canvas, unite(parts), linear({0, knotY}, {0, b.shoulders}, lighten(look.hair, 0.15f), look.hair), look);
    // The hair tie crosses the lower part of the knot and has to follow the hair fill, which would
    // cover it.
    if (look.hairStyle == "topknot")
        canvas.fill(capsule({b.cx - b.w * 0.05f, knotY + b.w * 0.04f}, {b.cx + b.w * 0.05f, knotY + b.w * 0.04f},
                            b.w * 0.012f),
                    solid(look.trim));
}

void drawFace(Canvas& canvas, const Bust& b, const PortraitLook& look) {
    const float eyeY = b.head.y + b.headRadii.y * 0.05f;
    const float eyeX = b.headRadii.x * 0.42f;
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye{b.cx + side * eyeX, eyeY};
        canvas.fill(ellipse(eye, {b.w * 0.022f, b.h * 0.011f}), solid(look.outline));
        const float browY = eyeY - b.h * 0.035f;
        // Each brow runs from 0.45 to 1.5 of the eye's distance from the middle line, with its
        // outer end slightly lower.
        canvas.fill(capsule({b.cx + side * eyeX * 0.45f, browY}, {b.cx + side * eyeX * 1.5f, browY + b.h * 0.008f},
                            b.h * 0.008f),
                    solid(look.brows));
    }
    canvas.fill(capsule({b.cx, eyeY + b.h * 0.03f}, {b.cx + b.w * 0.01f, eyeY + b.h * 0.06f}, b.w * 0.005f),
                solid(darken(look.skin, 0.35f)));
    const float mouthY = eyeY + b.h * 0.095f;
    // Angles are in radians and y grows downwards, so 0.6 to 2.5 sweeps through the bottom of the
    // circle and the mouth's corners turn up.
    canvas.fill(arc({b.cx, mouthY - b.h * 0.02f}, b.w * 0.04f, 0.6f, 2.5f, b.w * 0.005f), solid(darken(look.skin, 0.5f)));
}

void drawBeard(Canvas& canvas, const Bust& b, const PortraitLook& look) {
    if (look.beardStyle != "long") return;
    // Sits inside the head, 0.55 of its radius below the centre, so the beard grows from the face
    // and hangs over neck and collar.
    const float chin = b.head.y + b.headRadii.y * 0.55f;
    const Sdf beard = unite({vesica({b.cx, chin}, {b.cx, b.shoulders + b.h * 0.12f}, b.w * 0.2f),
                             capsule({b.cx - b.w * 0.09f, chin}, {b.cx + b.w * 0.09f, chin}, b.h * 0.012f)});
    inked(canvas, beard, linear({0, chin}, {0, b.shoulders + b.h * 0.12f}, look.beard, darken(look.beard, 0.18f)), look);
}

}  // namespace

std::vector<Picture> makePortrait(Params& params, FontLibrary&) {
    const Size size = params.size("size", {512, 720});
    PortraitLook look{};
    look.robe = params.color("robe", "jade");
    look.trim = params.color("trim", "gold");
    look.skin = params.color("skin", "#f0d2b0");
    look.hair = params.color("hair", "ink");
    // Brows and beard fall back to the hair colour, so hair must be read before them.
    look.brows = params.color("brows", look.hair);
    look.beard = params.color("beardColor", look.hair);
    look.outline = params.color("outline", "ink");
    // In pixels, unlike the figure's measures, so the same value looks heavier on a smaller
    // picture.
    look.outlineWidth = params.number("outlineWidth", 2.5f, 0.0f, 16.0f);
    look.hairStyle = params.choice("head", "topknot", {"topknot", "buns", "long"});
    look.beardStyle = params.choice("beard", "none", {"none", "long"});

    Canvas canvas(size.width, size.height);
    const Bust bust = layBust(size);
    drawRobe(canvas, bust, look);
    drawNeckAndHead(canvas, bust, look);
    drawHair(canvas, bust, look);
    drawFace(canvas, bust, look);
    drawBeard(canvas, bust, look);
    return onePicture(std::move(canvas));
}

}  // namespace artgen
