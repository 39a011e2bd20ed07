/*
 * Converts hex colour text to float channels, and builds the built-in palette by passing its own
 * table through that same parser. A built-in colour and a manifest colour with the same digits
 * therefore give equal values.
 */
#include "Color.h"

namespace artgen {

namespace {

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

}  // namespace

std::optional<Rgba> parseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // One pass for each digit pair: length 7 gives three and leaves alpha at its preset 1, length
    // 9 gives four. For "#3fa58a" the first pair is 3 * 16 + 15 = 63, so red is 63 / 255, about
    // 0.247.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const auto hi = hexDigit(text[1 + i * 2]);
        const auto lo = hexDigit(text[2 + i * 2]);
        if (!hi || !lo) return std::nullopt;
        channels[i] = static_cast<float>(*hi * 16 + *lo) / 255.0f;
    }
    return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

Palette housePalette() {
    static const std::pair<const char*, const char*> kColours[] = {
        {"ink", "#1d2b2a"},   {"jade", "#3fa58a"},     {"paleJade", "#bfe3d0"}, {"parchment", "#efe2c2"},
        {"gold", "#d8b15a"},  {"cinnabar", "#c2402f"}, {"q1", "#c2c2c2"},       {"q2", "#00dc32"},
        {"q3", "#2ebdff"},    {"q4", "#ff5eea"},       {"q5", "#ff8b1a"},
    };
    Palette palette;
    // The parse result is dereferenced without a test, so a row added to the table must hold valid
    // hex.
    for (const auto& [name, hex] : kColours) palette.emplace(name, *parseHexColor(hex));
    return palette;
}

}  // namespace artgen
