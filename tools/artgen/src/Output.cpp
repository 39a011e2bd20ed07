/*
 * Encodes canvases as PNG through SDL_image and builds WAV files byte by byte in memory. Both
 * writers follow the same path: encode, write to a temporary name in the target folder, then
 * rename over the destination.
 */
#include "Output.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace artgen {

namespace {

// Creates the target folder when needed and appends to the full name, so a.png becomes a.png.tmp.
// Staying in the same folder keeps the rename within one file system, where it can replace the
// file in a single step.
std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    return std::filesystem::path(file.string() + ".tmp");
}

// Uses the error-code form of rename so that the temporary file can be removed before the
// exception is thrown.
void replaceWith(const std::filesystem::path& temporary, const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot write " + file.string());
    }
}

// Emits the low byte first by shifting, so the result does not depend on the machine's byte order:
// 44100 in four bytes is 44 ac 00 00 in hex.
void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

}  // namespace

PngSupport::PngSupport() { IMG_Init(IMG_INIT_PNG); }

PngSupport::~PngSupport() { IMG_Quit(); }

void writePng(const Canvas& canvas, const std::filesystem::path& file) {
    // SDL wraps this buffer without copying it, so the buffer must outlive the surface. Declaring
    // it first ensures that, as locals are destroyed in reverse order.
    std::vector<uint8_t> bytes = canvas.toRgba8();
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), canvas.width(), canvas.height(), 32, canvas.width() * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) throw std::runtime_error(std::string("cannot wrap pixels: ") + SDL_GetError());
    const auto temporary = temporaryBeside(file);
    if (IMG_SavePNG(surface.get(), temporary.string().c_str()) != 0)
        throw std::runtime_error("cannot write " + temporary.string() + ": " + IMG_GetError());
    replaceWith(temporary, file);
}

void writeWav(const std::vector<float>& samples, int sampleRate, const std::filesystem::path& file) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts what follows its own field: the 44-byte header less 8, plus the data. A
    // hundred samples give 200 data bytes, a RIFF size of 236 and a file of 244 bytes.
    putLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);                                  // format chunk size
    putLittleEndian(out, 1, 2);                                   // PCM
    putLittleEndian(out, 1, 2);                                   // mono
    putLittleEndian(out, static_cast<uint32_t>(sampleRate), 4);
    putLittleEndian(out, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes per second
    putLittleEndian(out, 2, 2);                                   // block align
    putLittleEndian(out, 16, 2);                                  // bits per sample
    out += "data";
    putLittleEndian(out, dataBytes, 4);
    for (const float sample : samples) {
        // Clamping before scaling keeps the value in -32767..32767, which fits 16 bits. The casts
        // then preserve the two's complement pattern, so -1 is stored as ff ff.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        putLittleEndian(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(value))), 2);
    }
    const auto temporary = temporaryBeside(file);
    {
        // The enclosing block closes the stream before the rename, so buffered bytes are flushed
        // first and no open handle blocks the move.
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!stream) throw std::runtime_error("cannot write " + temporary.string());
    }
    replaceWith(temporary, file);
}

}  // namespace artgen
