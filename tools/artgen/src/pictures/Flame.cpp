// A looping spirit flame, one picture per frame. The noise that shapes it
// scrolls by exactly one period over the loop, so the last frame leads back
// into the first without a jump.
#include <cmath>

#include "Noise.h"
#include "pictures/Look.h"
#include "pictures/Pictures.h"

namespace artgen {

std::vector<Picture> makeFlame(Params& params, FontLibrary&) {
    const Size size = params.size("size", {128, 128});
    const int frames = params.integer("frames", 8, 1, 64);
    const Rgba core = params.color("core", "#f6fff9");
    const Rgba middle = params.color("middle", "#7fe6c6");
    const Rgba outer = params.color("outer", "jade");
    const int sparks = params.integer("sparks", 4, 0, 16);
    const uint32_t seed = params.seed();

    const float units = 128.0f;
    const float s = static_cast<float>(std::min(size.width, size.height)) / units;
    constexpr int kPeriod = 4;  // noise units the flame scrolls through per loop
    std::vector<Picture> pictures;
    for (int frame = 0; frame < frames; ++frame) {
        const float phase = static_cast<float>(frame) / static_cast<float>(frames);
        const float breathe = 1.0f + 0.04f * std::sin(phase * 2.0f * kPi);
        Canvas canvas(size.width, size.height, s);
        const float scroll = phase * static_cast<float>(kPeriod);
        // A teardrop whose edge is eaten by rising turbulence: the higher, the
        // more it tears into tongues.
        const Sdf drop = taperedCapsule({64.0f, 92.0f}, {64.0f, 18.0f}, 27.0f * breathe, 2.0f);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const Vec2 p{(static_cast<float>(x) + 0.5f) / s, (static_cast<float>(y) + 0.5f) / s};
                const float rise = clamp01((100.0f - p.y) / 84.0f);
                // Stretched upwards, so the tears run as vertical tongues.
                const Vec2 q{p.x / 16.0f, p.y / 36.0f + scroll};
                const float sway = fbm2(Vec2{0.5f, p.y / 72.0f + scroll * 0.5f}, seed + 3u, 2, 0, kPeriod / 2) * 18.0f * rise * rise;
                const float turbulence = fbm2(q, seed, 3, 0, kPeriod);
                const float field = drop(p - Vec2{sway, 0.0f}) + turbulence * (4.0f + 34.0f * rise) + 6.0f * rise;
                const float heat = clamp01(-field / 26.0f) * (1.0f - 0.5f * rise);
                const Rgba colour = heat > 0.4f ? mix(middle, core, smoothstep(0.4f, 0.85f, heat))
                                                : mix(outer, middle, smoothstep(0.0f, 0.4f, heat));
                const float body = clamp01(0.5f - field * s);
                const float halo = 0.5f * std::exp(-std::max(0.0f, field) / 9.0f) *
                                   (1.0f - smoothstep(40.0f, 62.0f, length(p - Vec2{64.0f, 66.0f})));
                canvas.blendPixel(x, y, withAlpha(outer, 1.0f), halo);
                canvas.blendPixel(x, y, withAlpha(colour, 1.0f), body);
            }
        }
        Rng rng(seed + 17u);
        for (int i = 0; i < sparks; ++i) {
            const float offset = rng.uniform();
            const float lane = rng.range(-30.0f, 30.0f);
            const float rise = std::fmod(phase + offset, 1.0f);
            const Vec2 at{64.0f + lane * (0.6f + rise * 0.6f) + 4.0f * std::sin((rise + offset) * 2.0f * kPi),
                          96.0f - rise * 92.0f};
            const float fade = std::sin(rise * kPi);
            const float radius = mix(2.2f, 1.0f, rise);
            canvas.fill(circle(at, radius * 2.5f), radial(at, radius * 2.5f, withAlpha(middle, 0.5f * fade), withAlpha(middle, 0.0f)));
            canvas.fill(circle(at, radius), solid(withAlpha(core, fade)));
        }
        pictures.push_back(Picture{"_" + std::to_string(frame), std::move(canvas)});
    }
    return pictures;
}

}  // namespace artgen
