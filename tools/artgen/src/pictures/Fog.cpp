// The fog tiles of a battle map, one sprite sheet of 4 × 4 diamond cells
// (each twice as wide as high, so tiles laid in offset rows meet edge to
// edge), numbered row by row: 0–8 thick fog in variants, 9 nothing, 10 fog
// round a wide clearing, 11–14 fog thinning out downwards, to the left,
// upwards and to the right (the edges of a fogged area), 15 faint wisps.
#include <cmath>

#include "Noise.h"
#include "pictures/Look.h"
#include "pictures/Pictures.h"

namespace artgen {

namespace {

constexpr int kColumns = 4;
constexpr int kRows = 4;
constexpr int kFogVariants = 9;
constexpr int kNone = 9;
constexpr int kClearing = 10;
constexpr int kWisps = 15;

// How much of the fog a cell keeps at p (-1..1 across and down the diamond).
float keep(int frame, Vec2 p) {
    const float fromMiddle = std::abs(p.x) + std::abs(p.y);
    switch (frame) {
        case kNone:
            return 0.0f;
        case kClearing:
            return smoothstep(0.45f, 0.95f, fromMiddle);
        case 11:
            return smoothstep(0.8f, -0.6f, p.y);
        case 12:
            return smoothstep(-0.8f, 0.6f, p.x);
        case 13:
            return smoothstep(-0.8f, 0.6f, p.y);
        case 14:
            return smoothstep(0.8f, -0.6f, p.x);
        case kWisps:
            return 0.3f;
        default:
            return 1.0f;
    }
}

}  // namespace

std::vector<Picture> makeFog(Params& params, FontLibrary&) {
    const Size cell = params.size("size", {256, 128});
    const Rgba thick = params.color("color", "#26303a");
    const Rgba wisp = params.color("wisp", "#6a7884");
    const float opacity = params.number("opacity", 0.92f, 0.0f, 1.0f);
    const uint32_t seed = params.seed();

    Canvas canvas(cell.width * kColumns, cell.height * kRows);
    for (int frame = 0; frame < kColumns * kRows; ++frame) {
        const int left = (frame % kColumns) * cell.width, top = (frame / kColumns) * cell.height;
        const uint32_t variant = seed + static_cast<uint32_t>(frame % kFogVariants) * 31u;
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width; ++x) {
                const Vec2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(cell.width) * 2.0f - 1.0f,
                             (static_cast<float>(y) + 0.5f) / static_cast<float>(cell.height) * 2.0f - 1.0f};
                // Soft to the diamond's edge, so neighbouring tiles blend into one bank.
                const float body = smoothstep(1.08f, 0.72f, std::abs(p.x) + std::abs(p.y));
                const float n = fbm2(Vec2{p.x * 2.0f, p.y}, variant, 4);
                const float cover = body * keep(frame, p) * clamp01(0.82f + n * 0.5f) * opacity;
                if (cover <= 0.0f) continue;
                canvas.blendPixel(left + x, top + y, mix(thick, wisp, clamp01(0.3f + n * 1.4f)), cover);
            }
    }
    return onePicture(std::move(canvas));
}

}  // namespace artgen
