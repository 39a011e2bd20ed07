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

Rgba mix(Rgba a, Rgba b, float t);
Rgba withAlpha(Rgba c, float alpha);
/// Moves c towards white by t (0..1), keeping its alpha.
Rgba lighten(Rgba c, float t);
/// Moves c towards black by t (0..1), keeping its alpha.
Rgba darken(Rgba c, float t);
/// Parses "#rrggbb" or "#rrggbbaa"; nothing for any other text.
std::optional<Rgba> parseHexColor(std::string_view text);

/// Named colours ("ink", "jade", "q3", ...).
using Palette = std::map<std::string, Rgba, std::less<>>;

/// The house colours every picture is drawn from; a manifest may add to them
/// or override them. The generators' defaults name these.
Palette housePalette();

}  // namespace artgen
