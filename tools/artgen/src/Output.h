// Writing generated pictures and sounds. Each file is written beside its
// destination and renamed over it, so a failed run never leaves half a file.
#pragma once

#include <filesystem>
#include <vector>

#include "Canvas.h"

namespace artgen {

/// Loads SDL_image's PNG support for its lifetime, before threads write
/// pictures side by side (the library would otherwise load it lazily).
class PngSupport {
public:
    PngSupport();
    ~PngSupport();
    PngSupport(const PngSupport&) = delete;
    PngSupport& operator=(const PngSupport&) = delete;
};

/// Writes the canvas as an 8-bit RGBA PNG.
void writePng(const Canvas& canvas, const std::filesystem::path& file);
/// Writes samples (-1..1, clipped) as a mono 16-bit PCM WAV at sampleRate Hz.
void writeWav(const std::vector<float>& samples, int sampleRate, const std::filesystem::path& file);

}  // namespace artgen
