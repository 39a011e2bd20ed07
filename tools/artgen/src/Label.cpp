/*
 * Reads a label's style from manifest parameters and draws it in layers on a canvas. Drawing
 * renders the text to a mask, finds the centre of its ink, and shifts the mask so that this centre
 * lands on the requested point. An outlined label renders a second, larger mask, which is centred
 * by its own ink.
 */
#include "Label.h"

namespace artgen {

LabelStyle readLabel(Params& params, const LabelStyle& defaults) {
    LabelStyle style = defaults;
    style.text = params.text("label", defaults.text);
    style.font = params.text("labelFont", defaults.font);
    style.sizePx = params.integer("labelSize", defaults.sizePx, 6, 1024);
    // Tells whether the defaults hold a gradient. With plain white defaults, setting labelColor to
    // jade makes the bottom jade too; with defaults of gold over cinnabar, the same key changes
    // the top alone. The top must be read first, since the bottom may fall back to it.
    const bool gradient = defaults.top.r != defaults.bottom.r || defaults.top.g != defaults.bottom.g ||
                          defaults.top.b != defaults.bottom.b || defaults.top.a != defaults.bottom.a;
    style.top = params.color("labelColor", defaults.top);
    style.bottom = params.color("labelColorBottom", gradient ? defaults.bottom : style.top);
    style.outline = params.color("labelOutline", defaults.outline);
    style.outlinePx = params.integer("labelOutlineWidth", defaults.outlinePx, 0, 64);
    style.shadow = params.color("labelShadow", defaults.shadow);
    return style;
}

std::vector<std::string> splitCharacters(const std::string& text) {
    std::vector<std::string> characters;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the character takes: 0xc3 gives 2, for example. A
        // stray continuation byte counts as 1, so the loop still advances, and substr shortens a
        // character cut off by the end of the text.
        const size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

Vec2 inkCentre(const Mask& mask) {
    const PixelBox box = inkBounds(mask);
    // A mask without ink, such as that of a space, falls back to the middle of the mask.
    if (box.empty()) return Vec2{static_cast<float>(mask.width) * 0.5f, static_cast<float>(mask.height) * 0.5f};
    return Vec2{static_cast<float>(box.left + box.right) * 0.5f, static_cast<float>(box.top + box.bottom) * 0.5f};
}

void drawLabel(Canvas& canvas, FontLibrary& fonts, const LabelStyle& style, Vec2 centre) {
    if (style.text.empty()) return;
    const Mask body = fonts.render(style.font, style.text, style.sizePx);
    const Vec2 bodyCentre = inkCentre(body);
    const PixelBox box = inkBounds(body);
    // Ink top and bottom are found in pixels, then divided by the canvas scale because paints work
    // in unscaled canvas units. Using the ink, not the whole mask, lets the gradient run its full
    // range over the visible glyphs.
    const float inkTop = (centre.y - bodyCentre.y + static_cast<float>(box.top)) / canvas.scale();
    const float inkBottom = (centre.y - bodyCentre.y + static_cast<float>(box.bottom)) / canvas.scale();
    const Paint fill = linear(Vec2{0.0f, inkTop}, Vec2{0.0f, inkBottom}, style.top, style.bottom);

    // An outline needs both a width and some opacity; otherwise the second render is skipped and
    // the body serves as the silhouette.
    const bool outlined = style.outlinePx > 0 && style.outline.a > 0.0f;
    const Mask rim = outlined ? fonts.render(style.font, style.text, style.sizePx, style.outlinePx) : Mask{};
    const Mask& silhouette = outlined ? rim : body;
    const Vec2 rimCentre = outlined ? inkCentre(rim) : bodyCentre;
    if (style.shadow.a > 0.0f) {
        // The shadow falls by 6% of the text size, at least one pixel, and moves right by half
        // that: size 50 gives 3 down and 1.5 right. It is drawn first so that the outline and body
        // cover it.
        const float drop = std::max(1.0f, static_cast<float>(style.sizePx) * 0.06f);
        canvas.fillMask(silhouette, centre.x - rimCentre.x + drop * 0.5f, centre.y - rimCentre.y + drop,
                        solid(style.shadow));
    }
    if (outlined) canvas.fillMask(rim, centre.x - rimCentre.x, centre.y - rimCentre.y, solid(style.outline));
    canvas.fillMask(body, centre.x - bodyCentre.x, centre.y - bodyCentre.y, fill);
}

}  // namespace artgen
