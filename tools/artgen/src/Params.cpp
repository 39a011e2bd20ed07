/*
 * Reads typed values out of one JSON entry and throws ManifestError when a value has the wrong
 * type or range. The typed readers look keys up through find, which also records them in m_read;
 * finish then compares the entry with that record, so it must run after the last read. Numeric,
 * size and colour-value fallbacks are returned unchecked, while choice words, palette colour texts
 * and pitch names pass through the same checks as manifest values.
 */
#include "Params.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace artgen {

// Both arguments are kept as references, so the entry and the palette must outlive this object.
Params::Params(const nlohmann::json& entry, const Palette& palette) : m_entry(entry), m_palette(palette) {
    if (!entry.is_object()) throw ManifestError("an asset entry must be a JSON object");
    m_read.insert("path");
    m_read.insert("kind");
}

// The key is recorded before the lookup, so asking for it is enough to make it known to finish.
// The returned pointer refers into the entry itself.
const nlohmann::json* Params::find(std::string_view key) {
    m_read.insert(std::string(key));
    const auto it = m_entry.find(std::string(key));
    return it == m_entry.end() ? nullptr : &*it;
}

void Params::fail(std::string_view key, std::string_view expected) const {
    throw ManifestError("'" + std::string(key) + "': expected " + std::string(expected));
}

int Params::integer(std::string_view key, int fallback, int min, int max) {
    const auto* value = find(key);
    if (!value) return fallback;
    const std::string range = std::to_string(min) + ".." + std::to_string(max);
    if (!value->is_number_integer()) fail(key, "a whole number in " + range);
    // Read as long long before the range test, so that 5000000000 is rejected instead of being
    // narrowed to some int that might fall inside the range.
    const auto v = value->get<long long>();
    if (v < min || v > max) fail(key, "a whole number in " + range);
    return static_cast<int>(v);
}

float Params::number(std::string_view key, float fallback, float min, float max) {
    const auto* value = find(key);
    if (!value) return fallback;
    // Anything that is not a number becomes NaN. NaN fails both comparisons below, so the negated
    // test reports a wrong type and a wrong range through the same message.
    const float v = value->is_number() ? value->get<float>() : std::numeric_limits<float>::quiet_NaN();
    if (!(v >= min && v <= max)) {
        char range[96];
        std::snprintf(range, sizeof range, "a number in %g..%g", static_cast<double>(min), static_cast<double>(max));
        fail(key, range);
    }
    return v;
}

bool Params::flag(std::string_view key, bool fallback) {
    const auto* value = find(key);
    if (!value) return fallback;
    if (!value->is_boolean()) fail(key, "true or false");
    return value->get<bool>();
}

std::string Params::text(std::string_view key, std::string fallback) {
    const auto* value = find(key);
    if (!value) return fallback;
    if (!value->is_string()) fail(key, "a text");
    return value->get<std::string>();
}

std::string Params::choice(std::string_view key, std::string fallback, std::initializer_list<std::string_view> options) {
    return choice(key, std::move(fallback), std::vector<std::string_view>(options));
}

std::string Params::choice(std::string_view key, std::string fallback, const std::vector<std::string_view>& options) {
    // The fallback goes through the same search as a manifest word, so a fallback missing from the
    // options throws too.
    std::string word = text(key, std::move(fallback));
    std::string listed;
    for (const auto option : options) {
        if (option == word) return word;
        listed += (listed.empty() ? "" : ", ") + std::string(option);
    }
    fail(key, "one of " + listed);
}

Rgba Params::resolveColor(std::string_view key, std::string_view text) const {
    // Hex is tried first, so a palette name that also parses as a hex colour would never be looked
    // up.
    if (const auto hex = parseHexColor(text)) return *hex;
    if (const auto it = m_palette.find(text); it != m_palette.end()) return it->second;
    fail(key, "a colour (#rrggbb, #rrggbbaa or a palette name), not '" + std::string(text) + "'");
}

Rgba Params::color(std::string_view key, std::string_view fallback) {
    // The fallback is resolved only when used, so it may name any palette colour.
    if (!m_entry.contains(std::string(key))) {
        // This path does not go through find, so it records the key itself.
        m_read.insert(std::string(key));
        return resolveColor(key, fallback);
    }
    // The key is known to be present here, so the empty colour is never returned.
    return color(key, Rgba{});
}

Rgba Params::color(std::string_view key, Rgba fallback) {
    const auto* value = find(key);
    if (!value) return fallback;
    if (!value->is_string()) fail(key, "a colour text");
    return resolveColor(key, value->get<std::string>());
}

Size Params::size(std::string_view key, Size fallback) {
    const auto* value = find(key);
    if (!value) return fallback;
    // The type test comes first and short-circuits, so get is not called on a text or a list.
    const auto valid = [](const nlohmann::json& v) {
        return v.is_number_integer() && v.get<long long>() >= 1 && v.get<long long>() <= 4096;
    };
    // The order matters: the elements may be indexed only once the value is known to be an array
    // of two.
    if (!value->is_array() || value->size() != 2 || !valid((*value)[0]) || !valid((*value)[1]))
        fail(key, "[width, height] with each in 1..4096");
    return Size{(*value)[0].get<int>(), (*value)[1].get<int>()};
}

std::vector<float> Params::numbers(std::string_view key, std::vector<float> fallback, float min, float max) {
    const auto* value = find(key);
    if (!value) return fallback;
    char expected[96];
    std::snprintf(expected, sizeof expected, "a list of numbers in %g..%g", static_cast<double>(min),
                  static_cast<double>(max));
    // An empty list in the manifest is an error, although an empty fallback would be returned as
    // it is.
    if (!value->is_array() || value->empty()) fail(key, expected);
    std::vector<float> result;
    for (const auto& item : *value) {
        const float v = item.is_number() ? item.get<float>() : std::numeric_limits<float>::quiet_NaN();
        if (!(v >= min && v <= max)) fail(key, expected);
        result.push_back(v);
    }
    return result;
}

namespace {

// The 20..10000 limit applies to plain frequencies only. A note name may fall outside it: "C0" is
// about 16.35 Hz and is accepted.
std::optional<float> pitchOf(const nlohmann::json& item) {
    if (item.is_number()) {
        const float hz = item.get<float>();
        if (hz >= 20.0f && hz <= 10000.0f) return hz;
        return std::nullopt;
    }
    if (item.is_string()) return noteFrequency(item.get<std::string>());
    return std::nullopt;
}

constexpr std::string_view kPitchExpected = "note names such as \"A4\", \"C#5\" or frequencies of 20..10000 Hz";

}  // namespace

std::vector<float> Params::pitches(std::string_view key, std::vector<std::string> fallback) {
    const auto* value = find(key);
    // The fallback names are turned into a JSON list so that both sources share the checks below;
    // an empty fallback therefore throws.
    const nlohmann::json list = value ? *value : nlohmann::json(fallback);
    if (!list.is_array() || list.empty()) fail(key, kPitchExpected);
    std::vector<float> result;
    for (const auto& item : list) {
        const auto hz = pitchOf(item);
        if (!hz) fail(key, kPitchExpected);
        result.push_back(*hz);
    }
    return result;
}

float Params::pitch(std::string_view key, std::string_view fallback) {
    const auto* value = find(key);
    const auto hz = pitchOf(value ? *value : nlohmann::json(std::string(fallback)));
    if (!hz) fail(key, kPitchExpected);
    return *hz;
}

// The upper bound 1 << 30 still fits an int, and no negative value reaches the cast.
uint32_t Params::seed() { return static_cast<uint32_t>(integer("seed", 1, 0, 1 << 30)); }

// Stops at the first unknown key, so an entry with several typos reports them one run at a time.
void Params::finish() const {
    for (const auto& [key, value] : m_entry.items()) {
        if (!m_read.contains(key)) throw ManifestError("unknown key '" + key + "'");
    }
}

std::optional<float> noteFrequency(std::string_view name) {
    static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name.size() > 4) return std::nullopt;
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    // A sharp or flat may push this outside 0..11, which the sum below carries into the next
    // octave: "Cb4" gives 60 - 1 = 59, the same as "B3".
    int semitone = kSemitones[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one octave digit must remain. The length test comes first, so for "A#", where i is
    // already 2, the name is not read past its end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
    const int octave = name[i] - '0';
    // MIDI numbering, with A4 at 69. For "C#5" this is (5 + 1) * 12 + 1 = 73, four semitones above
    // A4, so about 554.4 Hz.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

}  // namespace artgen
