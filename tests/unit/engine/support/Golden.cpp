/*
 * Checks a frame by loading the stored PNG, converting it to the frame's channel layout and
 * comparing the two pixel by pixel. The same pass counts the pixels that are off and paints them
 * into a copy of the frame, which is saved only when the check fails. In update mode the function
 * returns before any comparison and reports whether the PNG could be written.
 */
#include "tests/unit/engine/support/Golden.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace engine::testing {
namespace {

// A channel may differ by this much without counting (anti-aliasing, blending rounding).
constexpr int kChannelSlack = 24;
// At most this share of pixels may differ by more than the slack.
constexpr double kMaxDifferentShare = 0.002;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface FromRgba(const std::vector<uint8_t>& rgba, Vec2i size) {
    // On a little-endian machine this format stores bytes as red, green, blue, alpha, which
    // matches the input.
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ABGR8888));
    if (!s) return nullptr;
    // Copied row by row because a surface's pitch may be larger than width times four. The input
    // has no padding, so it must hold width x height x 4 bytes.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba.data() + size_t(y) * size.x * 4,
                    size_t(size.x) * 4);
    return s;
}

Surface LoadRgba(const std::string& file) {
    Surface loaded(IMG_Load(file.c_str()));
    if (!loaded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
}

}  // namespace

GoldenResult CompareWithGolden(const std::vector<uint8_t>& rgba, Vec2i size, const std::string& name) {
    const std::string golden = std::string(LUMT_GOLDEN_DIR) + "/" + name + ".png";
    // Only whether the variable is set counts, not its value.
    if (std::getenv("LUMT_UPDATE_GOLDEN")) {
        Surface s = FromRgba(rgba, size);
        std::filesystem::create_directories(LUMT_GOLDEN_DIR);
        bool saved = s && IMG_SavePNG(s.get(), golden.c_str()) == 0;
        return {saved, saved ? "golden rewritten: " + golden : "cannot write " + golden};
    }
    Surface expected = LoadRgba(golden);
    if (!expected) return {false, "no golden image at " + golden + " (run `make golden`)"};
    // Must come before the loop, which reads both images using the frame's size.
    if (expected->w != size.x || expected->h != size.y)
        return {false, "golden is " + std::to_string(expected->w) + "x" + std::to_string(expected->h) +
                           ", frame is " + std::to_string(size.x) + "x" + std::to_string(size.y)};

    Surface diff = FromRgba(rgba, size);
    size_t different = 0;
    int worst = 0;
    for (int y = 0; y < size.y; ++y) {
        const uint8_t* want = static_cast<const uint8_t*>(expected->pixels) + y * expected->pitch;
        const uint8_t* got = rgba.data() + size_t(y) * size.x * 4;
        uint8_t* mark = static_cast<uint8_t*>(diff->pixels) + y * diff->pitch;
        for (int x = 0; x < size.x; ++x) {
            int delta = 0;
            // Takes the largest difference among red, green and blue. Alpha is left out.
            for (int c = 0; c < 3; ++c) delta = std::max(delta, std::abs(int(want[x * 4 + c]) - int(got[x * 4 + c])));
            worst = std::max(worst, delta);
            bool off = delta > kChannelSlack;
            different += off;
            uint8_t* m = mark + x * 4;
            // Matching pixels are dimmed to a quarter so that the red ones stand out.
            m[0] = off ? 255 : m[0] / 4;
            m[1] = off ? 0 : m[1] / 4;
            m[2] = off ? 0 : m[2] / 4;
            m[3] = 255;
        }
    }
    double share = double(different) / (double(size.x) * size.y);
    GoldenResult result;
    // A 1080x1920 frame has 2,073,600 pixels, so 4147 may be off and 4148 fail.
    result.ok = share <= kMaxDifferentShare;
    result.report = std::to_string(different) + " pixels differ by more than " + std::to_string(kChannelSlack) +
                    " (largest difference " + std::to_string(worst) + ")";
    if (!result.ok) {
        std::string file = (std::filesystem::current_path() / (name + ".diff.png")).string();
        IMG_SavePNG(diff.get(), file.c_str());
        result.report += "; differences marked red in " + file;
    }
    return result;
}

}  // namespace engine::testing
