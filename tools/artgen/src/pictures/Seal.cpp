// A cinnabar seal plate with characters carved out of it, edges worn and the
// strokes roughened so they read as cut and brushed rather than typeset.
#include <cmath>

#include "Label.h"
#include "Noise.h"
#include "pictures/Look.h"
#include "pictures/Pictures.h"

namespace artgen {

namespace {

// Tilts the glyph by tilt radians, displaces it by slow noise (the hand's
// wobble) and eats its edge with fine noise (dry brush), keeping the mask's size.
Mask brush(const Mask& glyph, uint32_t seed, float tilt, float wobblePx, float roughness) {
    Mask out = glyph;
    const Vec2 middle{static_cast<float>(glyph.width) * 0.5f, static_cast<float>(glyph.height) * 0.5f};
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            const Vec2 p = middle + rotate(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - middle, -tilt);
            const Vec2 slow = p / 60.0f;
            const float dx = fbm2(slow, seed, 3) * wobblePx;
            const float dy = fbm2(slow + Vec2{17.3f, 5.1f}, seed, 3) * wobblePx;
            const float a = glyph.sample(p.x + dx, p.y + dy);
            const float grit = fbm2(Vec2{p.x / 2.5f, p.y / 9.0f}, seed + 3u, 3) * roughness;
            out.alpha[static_cast<size_t>(y) * static_cast<size_t>(glyph.width) + static_cast<size_t>(x)] =
                smoothstep(0.35f, 0.65f, a + grit);
        }
    }
    return out;
}

}  // namespace

std::vector<Picture> makeSeal(Params& params, FontLibrary& fonts) {
    const Size size = params.size("size", {960, 360});
    const std::string text = params.text("text", "灵墟问道");
    const std::string font = params.text("font", "serifBold");
    const std::string layout = params.choice("layout", "row", {"row", "grid"});
    const Rgba plate = params.color("plate", "cinnabar");
    const Rgba ink = params.color("ink", "parchment");
    const float wear = params.number("wear", 0.5f, 0.0f, 1.0f);
    const float textScale = params.number("textScale", 0.8f, 0.2f, 1.2f);
    const float boldness = params.number("boldness", 0.02f, 0.0f, 0.1f);
    const float shadow = params.number("shadow", 0.35f, 0.0f, 1.0f);
    const uint32_t seed = params.seed();
    const auto glyphs = splitCharacters(text);
    if (glyphs.empty()) throw ManifestError("'text': expected at least one character");

    Canvas canvas(size.width, size.height);
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    const float margin = std::min(w, h) * 0.06f;
    const float radius = std::min(w, h) * 0.04f;
    const Vec2 centre{w * 0.5f, h * 0.5f - margin * 0.15f};
    const Sdf box = roundedBox(centre, Vec2{w * 0.5f - margin, h * 0.5f - margin}, radius);
    // Stamped edges: the outline wanders by a few pixels.
    const Sdf worn = [=](Vec2 p) {
        return box(p) + (fbm2(p / 14.0f, seed + 1u, 4) * 6.0f + fbm2(p / 3.0f, seed + 2u, 2) * 2.0f) * wear;
    };
    if (shadow > 0.0f) dropShadow(canvas, box, Vec2{0.0f, margin * 0.35f}, margin * 0.4f, shadow);
    canvas.fill(worn, [=](Vec2 p) {
        // Uneven pressure: paler where less paste reached the paper.
        const float pressure = fbm2(p / 40.0f, seed + 4u, 4);
        const float speck = fbm2(p / 2.0f, seed + 5u, 2);
        Rgba c = pressure > 0.0f ? darken(plate, pressure * 0.25f) : lighten(plate, -pressure * 0.3f);
        return speck > 0.42f - 0.2f * wear ? lighten(c, 0.35f) : c;
    });
    const float frameInset = std::min(w, h) * 0.06f;
    const float frameWidth = std::min(w, h) * 0.018f;
    const Sdf frame = outline(grow(box, -frameInset), frameWidth * 0.5f);
    canvas.fill([=](Vec2 p) { return frame(p) + fbm2(p / 5.0f, seed + 6u, 3) * 2.5f * wear; }, solid(ink));

    const size_t count = glyphs.size();
    const size_t columns = layout == "grid" ? static_cast<size_t>(std::ceil(std::sqrt(static_cast<float>(count)))) : count;
    const size_t rows = (count + columns - 1) / columns;
    const float innerW = w - 2.0f * (margin + frameInset + frameWidth);
    const float innerH = h - 2.0f * (margin + frameInset + frameWidth);
    const float cellW = innerW / static_cast<float>(columns);
    const float cellH = innerH / static_cast<float>(rows);
    const int pixelSize = static_cast<int>(std::min(cellW, cellH) * textScale);
    for (size_t i = 0; i < count; ++i) {
        // Seals read in columns from the right; a single row reads left to right.
        const size_t column = layout == "grid" ? columns - 1 - i / rows : i;
        const size_t row = layout == "grid" ? i % rows : 0;
        const Vec2 cell{margin + frameInset + frameWidth + cellW * (static_cast<float>(column) + 0.5f),
                        centre.y - innerH * 0.5f + cellH * (static_cast<float>(row) + 0.5f)};
        // Carved by hand: each character leans and sits a little differently.
        Rng hand(seed + static_cast<uint32_t>(i) * 13u);
        const float tilt = hand.range(-0.06f, 0.06f);
        const Vec2 jitter{hand.range(-0.03f, 0.03f) * cellW, hand.range(-0.03f, 0.03f) * cellH};
        const Mask glyph = brush(fonts.render(font, glyphs[i], pixelSize, static_cast<int>(std::lround(boldness * static_cast<float>(pixelSize)))), seed + static_cast<uint32_t>(i) * 13u, tilt,
                                 static_cast<float>(pixelSize) * 0.035f, 0.25f * wear);
        const Vec2 inkAt = inkCentre(glyph);
        canvas.fillMask(glyph, cell.x + jitter.x - inkAt.x, cell.y + jitter.y - inkAt.y, solid(ink));
    }
    return onePicture(std::move(canvas));
}

}  // namespace artgen
