// Typed, checked access to the parameters of one manifest entry. Every read
// names its default and range; finish() rejects keys nobody read, so a typo in
// the manifest is an error instead of a silently ignored setting.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Color.h"

namespace artgen {

/// A fault in the manifest; the message names the key and what was expected.
class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Size {
    int width = 0;
    int height = 0;
};

class Params {
public:
    /// entry must be a JSON object; the keys "path" and "kind" count as read.
    Params(const nlohmann::json& entry, const Palette& palette);

    int integer(std::string_view key, int fallback, int min, int max);
    float number(std::string_view key, float fallback, float min, float max);
    bool flag(std::string_view key, bool fallback);
    std::string text(std::string_view key, std::string fallback);
    /// One of the listed words.
    std::string choice(std::string_view key, std::string fallback, std::initializer_list<std::string_view> options);
    std::string choice(std::string_view key, std::string fallback, const std::vector<std::string_view>& options);
    /// "#rrggbb", "#rrggbbaa" or a palette name.
    Rgba color(std::string_view key, std::string_view fallback);
    Rgba color(std::string_view key, Rgba fallback);
    /// [width, height] in pixels, each 1..4096.
    Size size(std::string_view key, Size fallback);
    /// A list of numbers, each within min..max.
    std::vector<float> numbers(std::string_view key, std::vector<float> fallback, float min, float max);
    /// A list of pitches: note names such as "A4" or "C#5", or frequencies in Hz.
    std::vector<float> pitches(std::string_view key, std::vector<std::string> fallback);
    /// One pitch, as for pitches().
    float pitch(std::string_view key, std::string_view fallback);
    /// The noise seed: "seed", a whole number, 1 unless given.
    uint32_t seed();
    /// Throws for any key of the entry that no read asked for.
    void finish() const;

    /// Resolves a colour text against the palette; throws naming key when invalid.
    Rgba resolveColor(std::string_view key, std::string_view text) const;

private:
    const nlohmann::json* find(std::string_view key);
    [[noreturn]] void fail(std::string_view key, std::string_view expected) const;

    const nlohmann::json& m_entry;
    const Palette& m_palette;
    std::set<std::string, std::less<>> m_read;
};

/// Frequency in Hz of a note name ("A4" = 440, "C#5", "Eb3"); nothing if malformed.
std::optional<float> noteFrequency(std::string_view name);

}  // namespace artgen
