// Colours as straight-alpha floats in 0..1, and the named palette of a manifest.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace artgen {

struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

// Inline: the picture kinds call these per pixel.
inline Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Rgba withAlpha(Rgba c, float alpha) {
    c.a = alpha;
    return c;
}
/// Moves c towards white by t (0..1), keeping its alpha.
inline Rgba lighten(Rgba c, float t) { return mix(c, Rgba{1.0f, 1.0f, 1.0f, c.a}, t); }
/// Moves c towards black by t (0..1), keeping its alpha.
inline Rgba darken(Rgba c, float t) { return mix(c, Rgba{0.0f, 0.0f, 0.0f, c.a}, t); }
/// Parses "#rrggbb" or "#rrggbbaa"; nothing for any other text.
std::optional<Rgba> parseHexColor(std::string_view text);

/// Named colours ("ink", "jade", "q3", ...).
using Palette = std::map<std::string, Rgba, std::less<>>;

/// The house colours every picture is drawn from; a manifest may add to them
/// or override them. The generators' defaults name these.
Palette housePalette();

}  // namespace artgen
