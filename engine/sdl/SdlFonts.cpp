/*
 * Turns characters into textured glyph rectangles and reports line metrics. A request tries the
 * glyph cache first; on a miss the font of that size is opened, the character is rasterised,
 * trimmed to its visible pixels and copied into the newest atlas page. Characters the font lacks
 * share one drawn box per size, and a font that cannot be opened leads to boxes and estimated
 * metrics instead of an error for the caller. Glyphs point at page textures without owning them,
 * so pages stay until the font source is destroyed.
 */
#include "engine/sdl/SdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {
namespace {

// Larger glyphs would not fit an atlas page.
constexpr int kMaxPixelSize = 512;
// Transparent pixels between glyphs keep linear filtering from bleeding.
constexpr int kGap = 1;
// Not a Unicode scalar value: the cache key of the box glyph.
constexpr char32_t kBoxKey = 0x110000;

// GetGlyph and Metrics both clamp, so a glyph and its metrics agree on the size: 0 becomes 1 and
// 600 becomes 512.
int ClampSize(int pixelSize) { return std::clamp(pixelSize, 1, kMaxPixelSize); }

struct InkBox {
    int left, top, right, bottom;  // right and bottom exclusive
    bool Empty() const { return right <= left || bottom <= top; }
};

// Bounds of the non-transparent pixels of an ARGB surface.
InkBox FindInk(const SDL_Surface& s) {
    // Starts inside out, so a surface without ink stays Empty: a 10 x 10 one keeps left 10 and
    // right 0.
    InkBox box{s.w, s.h, 0, 0};
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x + 1);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}

}  // namespace

SdlFonts::SdlFonts(SdlRenderer& renderer, FontSettings settings)
    : m_Renderer(renderer), m_Settings(std::move(settings)) {
    m_LibraryStarted = TTF_Init() == 0;
    if (!m_LibraryStarted) {
        Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
        // FontAt then returns null without touching SDL_ttf, and text falls back to boxes.
        m_OpenFailed = true;
    }
}

// Fonts must be closed before TTF_Quit, which only balances a TTF_Init that succeeded. Sizes that
// failed to open are stored as null and skipped.
SdlFonts::~SdlFonts() {
    for (auto& [size, font] : m_Fonts)
        if (font) TTF_CloseFont(font);
    if (m_LibraryStarted) TTF_Quit();
}

// Opens each candidate face briefly to read its family name; the preferred
// index first, so the usual case opens one face.
bool SdlFonts::OpenFaceIndex() {
    auto familyOf = [&](long index, long* faces) -> std::optional<std::string> {
        TTF_Font* face = TTF_OpenFontIndex(m_Settings.file.c_str(), 16, index);
        if (!face) return std::nullopt;
        const char* family = TTF_FontFaceFamilyName(face);
        if (faces) *faces = TTF_FontFaces(face);
        // Copied now, because the family string belongs to the face closed next.
        std::string name = family ? family : "";
        TTF_CloseFont(face);
        return name;
    };
    long faces = 0;
    const auto preferred = familyOf(m_Settings.faceIndex, &faces);
    if (preferred == m_Settings.family) {
        m_FaceIndex = m_Settings.faceIndex;
        return true;
    }
    // When the preferred index does not open, face 0 is tried just to learn the face count; if
    // that fails too, the file is given up.
    if (!preferred && !familyOf(0, &faces)) {
        Log::Error("cannot open font " + m_Settings.file + ": " + TTF_GetError());
        return false;
    }
    for (long i = 0; i < faces; ++i) {
        if (i != m_Settings.faceIndex && familyOf(i, nullptr) == m_Settings.family) {
            m_FaceIndex = static_cast<int>(i);
            return true;
        }
    }
    // A missing family is not fatal: the preferred face is kept if it opened, else face 0 is used.
    m_FaceIndex = preferred ? m_Settings.faceIndex : 0;
    Log::Warn("font " + m_Settings.file + " has no face of family \"" + m_Settings.family + "\"; using face " +
              std::to_string(m_FaceIndex));
    return true;
}

// Opens a size once. A failed size is cached as null, so it is logged once and not retried, while
// m_OpenFailed blocks new sizes when no face could be opened at all.
TTF_Font* SdlFonts::FontAt(int pixelSize) {
    if (auto it = m_Fonts.find(pixelSize); it != m_Fonts.end()) return it->second;
    if (m_OpenFailed) return nullptr;
    if (m_FaceIndex < 0 && !OpenFaceIndex()) {
        m_OpenFailed = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(m_Settings.file.c_str(), pixelSize, m_FaceIndex);
    if (!font) Log::Error("cannot open font " + m_Settings.file + " at size " + std::to_string(pixelSize) + ": " +
                          TTF_GetError());
    m_Fonts[pixelSize] = font;
    return font;
}

// The returned reference survives later insertions, because unordered_map does not move its
// elements when it grows.
const Glyph& SdlFonts::GetGlyph(char32_t codepoint, int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    if (auto it = m_Glyphs.find(Key(codepoint, pixelSize)); it != m_Glyphs.end()) return it->second;
    TTF_Font* font = FontAt(pixelSize);
    if (!font || codepoint >= kBoxKey || !TTF_GlyphIsProvided32(font, codepoint)) {
        const Glyph& box = BoxGlyph(pixelSize);
        // The copy under the character's own key makes the next lookup hit at once; it refers to
        // the same atlas pixels as the shared box.
        return m_Glyphs.emplace(Key(codepoint, pixelSize), box).first->second;
    }
    return m_Glyphs.emplace(Key(codepoint, pixelSize), Rasterise(codepoint, pixelSize)).first->second;
}

// FontAt must have opened this size first, or at() throws; GetGlyph sees to that. A character
// without ink, such as a space, takes no atlas room and keeps only its advance.
Glyph SdlFonts::Rasterise(char32_t codepoint, int pixelSize) {
    TTF_Font* font = m_Fonts.at(pixelSize);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance);
    Glyph glyph;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (surface) {
        const InkBox ink = FindInk(*surface);
        if (!ink.Empty()) {
            const auto* pixels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                   ink.top * surface->pitch) + ink.left;
            glyph = Place(ink.right - ink.left, ink.bottom - ink.top, pixels, surface->pitch);
            // SDL_ttf puts the pen at column max(0, -minX) and the baseline
            // `ascent` rows below the top, lower when the glyph rises above it.
            const int ascent = TTF_FontAscent(font);
            // With minX -2 the pen is at column 2, so ink starting at column 0 gets bearingX -2.
            const int penX = std::max(0, -minX);
            const int baseline = ascent + std::max(0, maxY - ascent);
            glyph.bearingX = static_cast<float>(ink.left - penX);
            glyph.bearingY = static_cast<float>(baseline - ink.top);
        }
        SDL_FreeSurface(surface);
    }
    // Set last, because the glyph returned by Place replaces the earlier one.
    glyph.advance = static_cast<float>(advance);
    return glyph;
}

// Needs no font, so it works when none opened. At size 32 the box is 16 x 22 with a 2 pixel
// outline and a margin of 2, which gives an advance of 20.
const Glyph& SdlFonts::BoxGlyph(int pixelSize) {
    if (auto it = m_Glyphs.find(Key(kBoxKey, pixelSize)); it != m_Glyphs.end()) return it->second;
    const int w = std::max(2, static_cast<int>(std::lround(pixelSize * 0.5)));
    const int h = std::max(2, static_cast<int>(std::lround(pixelSize * 0.7)));
    const int line = std::max(1, pixelSize / 16);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < line || y < line || x >= w - line || y >= h - line) pixels[y * w + x] = 0xffffffffu;
    Glyph box = Place(w, h, pixels.data(), w * 4);
    const float margin = std::max(1.0f, std::round(pixelSize * 0.05f));
    box.bearingX = margin;
    box.bearingY = static_cast<float>(h);
    box.advance = w + 2 * margin;
    return m_Glyphs.emplace(Key(kBoxKey, pixelSize), box).first->second;
}

// Fills the last page in shelves, left to right and then downwards; room left on earlier pages is
// not revisited. A 16 x 22 glyph on a new page lands at (1, 1) and moves the pen to column 18; if
// nothing taller joins it, the next shelf starts at row 24.
Glyph SdlFonts::Place(int w, int h, const uint32_t* pixels, int pitchBytes) {
    Page* page = m_Pages.empty() ? nullptr : &m_Pages.back();
    if (page && page->penX + w + kGap > kPageSize) {
        page->shelfY += page->shelfHeight + kGap;
        page->penX = kGap;
        page->shelfHeight = 0;
    }
    if (!page || page->shelfY + h + kGap > kPageSize) {
        std::shared_ptr<SdlTexture> texture = m_Renderer.CreateTexture(kPageSize, kPageSize);
        if (!texture) return Glyph{};
        const std::vector<uint32_t> clear(static_cast<size_t>(kPageSize) * kPageSize, 0);
        // The zero fill makes the gaps transparent, which the filtering at glyph edges depends on.
        SDL_UpdateTexture(texture->Handle(), nullptr, clear.data(), kPageSize * 4);
        m_Pages.push_back({std::move(texture), kGap, 0, kGap});
        // Taken again, since push_back may have moved the pages.
        page = &m_Pages.back();
    }
    const SDL_Rect at{page->penX, page->shelfY, w, h};
    SDL_UpdateTexture(page->texture->Handle(), &at, pixels, pitchBytes);
    page->penX += w + kGap;
    page->shelfHeight = std::max(page->shelfHeight, h);

    Glyph glyph;
    glyph.texture = page->texture.get();
    glyph.uv = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(w), static_cast<float>(h)};
    glyph.width = static_cast<float>(w);
    glyph.height = static_cast<float>(h);
    return glyph;
}

FontMetrics SdlFonts::Metrics(int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    TTF_Font* font = FontAt(pixelSize);
    if (!font) {
        // Proportions of a typical CJK face, so layout still works without the file.
        const float size = static_cast<float>(pixelSize);
        return {std::round(size * 0.88f), std::round(size * 0.12f), std::round(size * 1.45f)};
    }
    // SDL_ttf reports descent as a negative number below the baseline; it is negated to match the
    // positive fallback.
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

}  // namespace engine
