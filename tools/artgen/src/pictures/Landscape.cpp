// A tall ink-wash landscape: layered mountain ridges fading into mist under a
// pale sky, the way shan shui paintings stack distance upwards.
#include <cmath>

#include "Noise.h"
#include "Parallel.h"
#include "pictures/Look.h"
#include "pictures/Pictures.h"

namespace artgen {

namespace {

struct Ridge {
    std::vector<float> top;    // ridge height per column, pixels from the top
    std::vector<float> slope;  // its steepness, for edge anti-aliasing
    std::vector<float> flank;  // its steepness over a wider span, for shading
    Rgba colour;
    float mistDepth = 0.0f;    // pixels below the ridge over which it dissolves
};

// A ridge of a few distinct peaks, each a steep rounded bump with its own
// lean, over low rolling hills, roughened by small rocky detail.
Ridge makeRidge(int width, float base, float height, float peakWidth, int peaks, Rng& rng, uint32_t seed, Rgba colour,
                float mistDepth) {
    struct Peak {
        float x, height, width, lean;
    };
    const float w = static_cast<float>(width);
    // Uneven gaps, so peaks gather in groups rather than march in step.
    std::vector<float> gaps;
    float total = 0.0f;
    for (int k = 0; k <= peaks; ++k) total += gaps.emplace_back(rng.range(0.3f, 1.7f));
    std::vector<Peak> tops;
    float along = 0.0f;
    for (int k = 0; k < peaks; ++k) {
        along += gaps[static_cast<size_t>(k)] / total;
        tops.push_back(Peak{mix(-0.1f, 1.1f, along) * w, height * rng.range(0.35f, 1.0f),
                            peakWidth * rng.range(0.6f, 1.5f), rng.range(-0.4f, 0.4f)});
    }
    Ridge ridge;
    ridge.colour = colour;
    ridge.mistDepth = mistDepth;
    ridge.top.resize(static_cast<size_t>(width));
    ridge.slope.resize(static_cast<size_t>(width));
    ridge.flank.resize(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        const float px = static_cast<float>(x) + 0.5f;
        float rise = height * 0.12f * (1.0f + noise1(px / (w * 0.25f), seed));
        for (const Peak& peak : tops) {
            const float u = (px - peak.x) / peak.width;
            const float bent = u * (1.0f + peak.lean * (u > 0.0f ? 1.0f : -1.0f));
            rise = std::max(rise, peak.height / (1.0f + bent * bent * 2.5f) * std::exp(-bent * bent * 0.4f));
        }
        rise += height * 0.05f * fbm1(px / (peakWidth * 0.12f), seed + 3u, 4) * (0.4f + rise / height);
        ridge.top[static_cast<size_t>(x)] = base - rise;
    }
    for (int x = 0; x < width; ++x) {
        const size_t l = static_cast<size_t>(std::max(0, x - 1));
        const size_t r = static_cast<size_t>(std::min(width - 1, x + 1));
        ridge.slope[static_cast<size_t>(x)] = (ridge.top[r] - ridge.top[l]) / static_cast<float>(r - l);
        const size_t wl = static_cast<size_t>(std::max(0, x - 12));
        const size_t wr = static_cast<size_t>(std::min(width - 1, x + 12));
        ridge.flank[static_cast<size_t>(x)] = (ridge.top[wr] - ridge.top[wl]) / static_cast<float>(wr - wl);
    }
    return ridge;
}

// A bird in flight: two shallow arcs meeting at the body.
Sdf bird(Vec2 at, float span) {
    return unite({arc(at + Vec2{-span * 0.5f, span * 0.55f}, span * 0.62f, -2.25f, -1.15f, span * 0.07f),
                  arc(at + Vec2{span * 0.5f, span * 0.55f}, span * 0.62f, -1.99f, -0.89f, span * 0.07f)});
}

}  // namespace

std::vector<Picture> makeLandscape(Params& params, FontLibrary&) {
    const Size size = params.size("size", {1080, 1920});
    const Rgba skyTop = params.color("skyTop", "#c6d8cf");
    const Rgba skyBottom = params.color("skyBottom", "parchment");
    const Rgba far = params.color("far", "#a9c3b8");
    const Rgba near = params.color("near", "ink");
    const Rgba mist = params.color("mist", "#eef0e4");
    const Rgba sun = params.color("sun", "cinnabar");
    const int layers = params.integer("layers", 6, 2, 12);
    const int birds = params.integer("birds", 5, 0, 40);
    const float texture = params.number("texture", 0.06f, 0.0f, 1.0f);
    const uint32_t seed = params.seed();

    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    Canvas canvas(size.width, size.height);
    std::vector<Ridge> ridges;
    Rng shapes(seed);
    for (int i = 0; i < layers; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(layers - 1);
        // Far ridges sit high with many small peaks; near ones low, few, tall and dark.
        const float base = h * mix(0.44f, 1.0f, std::pow(t, 0.9f));
        const float height = h * mix(0.1f, 0.3f, t);
        const float peakWidth = w * mix(0.07f, 0.16f, t);
        const int peaks = static_cast<int>(std::lround(mix(7.0f, 3.0f, t)));
        ridges.push_back(makeRidge(size.width, base, height, peakWidth, peaks, shapes, seed * 7919u + static_cast<uint32_t>(i),
                                   mix(far, near, std::pow(t, 1.2f)), h * mix(0.08f, 0.2f, t)));
    }
    const Vec2 sunAt{w * 0.7f, h * 0.2f};
    const float sunRadius = w * 0.085f;

    forEachIndex(size.height, [&](int y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = 0; x < size.width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float grain = fbm2(Vec2{px / 3.0f, py / 3.0f}, seed + 5u, 2) * 0.5f;
            Rgba colour = mix(skyTop, skyBottom, smoothstep(0.0f, 0.55f, py / h));
            colour = lighten(colour, grain * texture * 0.5f);
            const float sunDistance = length(Vec2{px, py} - sunAt);
            colour = mix(colour, lighten(sun, 0.55f), 0.35f * std::exp(-square(sunDistance / (sunRadius * 2.6f))));
            colour = mix(colour, withAlpha(sun, 1.0f), 0.85f * clamp01(sunRadius - sunDistance + 0.5f));
            // Brush strokes run down the slopes: noise stretched vertically,
            // only worked out where a ridge covers the pixel.
            float strokes = 0.0f;
            bool strokesKnown = false;
            for (size_t i = 0; i < ridges.size(); ++i) {
                const Ridge& ridge = ridges[i];
                const size_t column = static_cast<size_t>(x);
                const float depth = py - ridge.top[column];
                const float edge = depth / std::sqrt(1.0f + ridge.slope[column] * ridge.slope[column]);
                const float coverage = clamp01(edge + 0.5f);
                if (coverage > 0.0f) {
                    Rgba ink = ridge.colour;
                    if (!strokesKnown) {
                        strokes = fbm2(Vec2{px / 12.0f, py / 40.0f}, seed + 9u, 3);
                        strokesKnown = true;
                    }
                    const float nearRidge = std::exp(-depth / (ridge.mistDepth * 0.4f));
                    ink = strokes > 0.0f ? darken(ink, strokes * texture * 1.5f * nearRidge) : lighten(ink, -strokes * texture);
                    // Darker just under the ridge line, as wet ink pools at the
                    // top of a stroke; flanks facing away from the sun are shaded.
                    ink = darken(ink, 0.18f * std::exp(-depth / 18.0f) + 0.2f * clamp01(ridge.flank[column]) * nearRidge);
                    const float fade = smoothstep(0.0f, ridge.mistDepth, depth);
                    ink = mix(ink, mist, fade * 0.92f);
                    colour = mix(colour, ink, coverage);
                }
                // A drifting bank of mist in front of each ridge's foot.
                const float band = ridge.top[column] + ridge.mistDepth * 0.9f;
                const float bank = std::exp(-square((py - band) / (ridge.mistDepth * 0.35f)));
                if (bank < 0.004f) continue;  // too faint to change a byte
                const float drift = 0.55f + 0.45f * fbm2(Vec2{px / 260.0f, py / 90.0f}, seed + 31u + static_cast<uint32_t>(i), 3);
                colour = mix(colour, mist, clamp01(bank * drift * 0.6f));
            }
            canvas.blendPixel(x, y, withAlpha(colour, 1.0f), 1.0f);
        }
    });

    Rng rng(seed + 101u);
    for (int i = 0; i < birds; ++i) {
        const Vec2 at{sunAt.x + rng.range(-w * 0.35f, w * 0.2f), sunAt.y + rng.range(-h * 0.06f, h * 0.1f)};
        const float span = rng.range(w * 0.012f, w * 0.024f);
        const PixelBox area{static_cast<int>(at.x - span * 2.0f), static_cast<int>(at.y - span * 2.0f),
                            static_cast<int>(at.x + span * 2.0f), static_cast<int>(at.y + span * 2.0f)};
        canvas.fillArea(area, bird(at, span), solid(withAlpha(near, 0.85f)));
    }
    return onePicture(std::move(canvas));
}

}  // namespace artgen
