#pragma once
// Glyphs for the renderer: SDL_ttf rasterises each character once per pixel
// size into shared atlas pages, so drawing repeated text only looks glyphs up.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer2D.h"

struct _TTF_Font;

namespace engine {

class SdlRenderer;
class SdlTexture;

/// Which font file and face the text uses.
struct FontSettings {
    /// A TrueType/OpenType file or collection.
    std::string file = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    /// Face of a collection tried first (2 is Simplified Chinese in the Noto CJK file).
    int faceIndex = 2;
    /// Family name the face must have; when `faceIndex` has another, the
    /// collection is searched for it, and `faceIndex` is kept when none has it.
    std::string family = "Noto Sans CJK SC";
};

class SdlFonts : public FontSource {
public:
    /// Atlas pages are textures of `renderer`, which owns this source.
    SdlFonts(SdlRenderer& renderer, FontSettings settings);
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    /// The glyph of `codepoint` at `pixelSize` pixels; a box for missing characters.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize) override;
    /// Ascent, descent and line height at `pixelSize` pixels.
    FontMetrics Metrics(int pixelSize) override;

    /// Face index picked from the collection (-1 before the file is opened or when it cannot be).
    int FaceIndex() const { return m_FaceIndex; }
    /// Number of atlas pages in use.
    size_t PageCount() const { return m_Pages.size(); }

    static constexpr int kPageSize = 1024;

private:
    struct Page {
        std::shared_ptr<SdlTexture> texture;
        int shelfY = 0;       // top of the open shelf
        int shelfHeight = 0;  // tallest glyph on it
        int penX = 0;         // next free column on it
    };

    _TTF_Font* FontAt(int pixelSize);
    bool OpenFaceIndex();
    Glyph Rasterise(char32_t codepoint, int pixelSize);
    const Glyph& BoxGlyph(int pixelSize);
    /// Copies `w` x `h` ARGB pixels into an atlas page; the glyph's texture,
    /// rectangle and size (bearings and advance are the caller's).
    Glyph Place(int w, int h, const uint32_t* pixels, int pitchBytes);
    static uint64_t Key(char32_t codepoint, int pixelSize) {
        return (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    }

    SdlRenderer& m_Renderer;
    FontSettings m_Settings;
    int m_FaceIndex = -1;
    bool m_LibraryStarted = false;
    bool m_OpenFailed = false;
    std::unordered_map<int, _TTF_Font*> m_Fonts;
    std::unordered_map<uint64_t, Glyph> m_Glyphs;
    std::vector<Page> m_Pages;
};

}  // namespace engine
