// The fonts a manifest names, opened through SDL_ttf and checked against the
// family and style the manifest expects: a font collection holds several
// faces, and the face index alone does not say which language's face it is.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "Canvas.h"

struct _TTF_Font;

namespace artgen {

struct FontSpec {
    std::string file;
    int face = 0;
    std::string family;
    std::string style;
};

/// Reads the manifest's "fonts" object: name -> {file, face, family, style}.
std::map<std::string, FontSpec, std::less<>> readFontSpecs(const nlohmann::json& fonts);

class FontLibrary {
public:
    explicit FontLibrary(std::map<std::string, FontSpec, std::less<>> specs);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Renders UTF-8 text as a coverage mask, pixelSize high, optionally
    /// thickened by outlinePx all round. Throws on an unknown or faulty font.
    /// Safe to call from several threads.
    Mask render(const std::string& font, const std::string& text, int pixelSize, int outlinePx = 0);

private:
    _TTF_Font* open(const std::string& name);

    std::map<std::string, FontSpec, std::less<>> m_specs;
    std::map<std::string, _TTF_Font*, std::less<>> m_open;
    bool m_ttfStarted = false;
    std::mutex m_mutex;  // SDL_ttf and FreeType faces are not thread-safe
};

}  // namespace artgen
