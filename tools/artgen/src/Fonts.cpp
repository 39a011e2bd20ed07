/*
 * Turns a manifest's font entries into specs and renders text from them as coverage masks.
 * readFontSpecs checks only the form of the entries; a font file is first touched when render asks
 * open for it by name. open starts SDL_ttf on first use, checks the face's names and keeps the
 * font for later calls. The open fonts and their size and outline settings are shared state, so
 * render holds the mutex from start to end.
 */
#include "Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "Params.h"

namespace artgen {

std::map<std::string, FontSpec, std::less<>> readFontSpecs(const nlohmann::json& fonts) {
    std::map<std::string, FontSpec, std::less<>> specs;
    // A manifest without fonts is valid and gives an empty map; a later request for a font then
    // fails in open.
    if (fonts.is_null()) return specs;
    if (!fonts.is_object()) throw ManifestError("'fonts': expected an object of name -> font");
    for (const auto& item : fonts.items()) {
        const std::string& name = item.key();
        const nlohmann::json& entry = item.value();
        // Checks before indexing, because operator[] on a const json object requires the key to
        // exist. An entry that is not an object is reported as missing its first field.
        const auto field = [&](const char* key) -> const nlohmann::json& {
            if (!entry.is_object() || !entry.contains(key))
                throw ManifestError("font '" + name + "': missing '" + key + "'");
            return entry[key];
        };
        FontSpec font;
        // The order matters: the type of face is tested before get reads it as an int. After this
        // check the reads below find the types they expect.
        if (!field("file").is_string() || !field("family").is_string() || !field("style").is_string() ||
            !field("face").is_number_integer() || field("face").get<int>() < 0)
            throw ManifestError("font '" + name + "': expected file, family, style texts and a face index >= 0");
        font.file = field("file").get<std::string>();
        font.face = field("face").get<int>();
        font.family = field("family").get<std::string>();
        font.style = field("style").get<std::string>();
        specs.emplace(name, std::move(font));
    }
    return specs;
}

FontLibrary::FontLibrary(std::map<std::string, FontSpec, std::less<>> specs) : m_specs(std::move(specs)) {}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit shuts the library down, and TTF_Quit is called only if
    // TTF_Init succeeded.
    for (auto& [name, font] : m_open) TTF_CloseFont(font);
    if (m_ttfStarted) TTF_Quit();
}

// Call with m_mutex held, as render does, because this changes m_open and m_ttfStarted. The
// returned font stays owned by the library and must not be closed by the caller.
_TTF_Font* FontLibrary::open(const std::string& name) {
    if (const auto it = m_open.find(name); it != m_open.end()) return it->second;
    const auto entry = m_specs.find(name);
    if (entry == m_specs.end()) throw ManifestError("unknown font '" + name + "' (not in the manifest's fonts)");
    if (!m_ttfStarted) {
        if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf failed to start: ") + TTF_GetError());
        m_ttfStarted = true;
    }
    const FontSpec& s = entry->second;
    // The size 32 is only a start value; render sets its own size before each use.
    TTF_Font* font = TTF_OpenFontIndex(s.file.c_str(), 32, s.face);
    if (!font)
        throw std::runtime_error("font '" + name + "': cannot open " + s.file + " face " + std::to_string(s.face) +
                                 ": " + TTF_GetError());
    const char* family = TTF_FontFaceFamilyName(font);
    const char* style = TTF_FontFaceStyleName(font);
    // The null tests come first, since a std::string must not be compared with a null pointer. A
    // face that does not report a name counts as a mismatch.
    if (!family || !style || s.family != family || s.style != style) {
        // Copied before the font is closed, because the family and style texts belong to it.
        const std::string found = std::string(family ? family : "?") + " " + (style ? style : "?");
        TTF_CloseFont(font);
        throw std::runtime_error("font '" + name + "': face " + std::to_string(s.face) + " of " + s.file + " is '" +
                                 found + "', expected '" + s.family + " " + s.style + "'");
    }
    // Only a font that passed the check is kept, so asking for a wrong one again fails again.
    m_open.emplace(name, font);
    return font;
}

namespace {

Mask maskOf(TTF_Font* font, const std::string& text) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rendered(
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}), &SDL_FreeSurface);
    if (!rendered) throw std::runtime_error("cannot render '" + text + "': " + TTF_GetError());
    // RGBA32 fixes the byte order as R, G, B, A on every platform, which puts alpha at offset 3 of
    // each pixel.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!surface) throw std::runtime_error(std::string("cannot convert glyphs: ") + SDL_GetError());
    Mask mask;
    mask.width = surface->w;
    mask.height = surface->h;
    mask.alpha.resize(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height));
    const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            // Rows are pitch bytes apart, which may be more than width * 4, so the offset must use
            // pitch.
            const uint8_t alpha = bytes[static_cast<size_t>(y) * static_cast<size_t>(surface->pitch) +
                                        static_cast<size_t>(x) * 4 + 3];
            mask.alpha[static_cast<size_t>(y) * static_cast<size_t>(mask.width) + static_cast<size_t>(x)] =
                static_cast<float>(alpha) / 255.0f;
        }
    }
    return mask;
}

}  // namespace

Mask FontLibrary::render(const std::string& name, const std::string& text, int pixelSize, int outlinePx) {
    // Held for the whole call: another thread setting size or outline on the same font between two
    // steps would spoil the mask.
    const std::lock_guard lock(m_mutex);
    TTF_Font* font = open(name);
    if (TTF_SetFontSize(font, pixelSize) != 0) throw std::runtime_error(std::string("font size: ") + TTF_GetError());
    TTF_SetFontOutline(font, 0);
    const Mask body = maskOf(font, text);
    if (outlinePx <= 0) return body;
    // SDL_ttf strokes only the outline, on a surface grown by outlinePx on
    // every side; the body laid into it fills the stroke in.
    TTF_SetFontOutline(font, outlinePx);
    Mask thick;
    // The font stays open in m_open after a failure, so its outline is reset on this path too.
    try {
        thick = maskOf(font, text);
    } catch (...) {
        TTF_SetFontOutline(font, 0);
        throw;
    }
    TTF_SetFontOutline(font, 0);
    for (int y = 0; y < body.height; ++y) {
        for (int x = 0; x < body.width; ++x) {
            // With outlinePx = 2, body pixel (0,0) lands on (2,2) of the larger mask. A body pixel
            // that would fall outside is dropped.
            const int tx = x + outlinePx, ty = y + outlinePx;
            if (tx >= thick.width || ty >= thick.height) continue;
            float& a = thick.alpha[static_cast<size_t>(ty) * static_cast<size_t>(thick.width) + static_cast<size_t>(tx)];
            // The maximum keeps coverage within 0..1 where the soft edges of body and stroke
            // overlap; a sum could exceed 1.
            a = std::max(a, body.at(x, y));
        }
    }
    return thick;
}

}  // namespace artgen
