#pragma once
// An animation clip: keyed values over time on a node and the nodes under
// it, read from "Anim/NAME.anim.json":
//
//   {
//     "length": 0.8,            // seconds; default = the time of the last key
//     "loop": true,             // default false: hold the last value
//     "tracks": [
//       {"path": "", "property": "sprite", "keys": [
//           {"time": 0.0, "value": "Anim/SpiritFlame_0"},
//           {"time": 0.1, "value": {"sprite": "UI/Battle/Mask", "frame": 3}}]},
//       {"path": "Glow/Core", "property": "position", "keys": [{"time": 0, "value": [0, 0]}]},
//       {"property": "scale",    "keys": [{"time": 0, "value": [1, 1]}]},
//       {"property": "rotation", "keys": [{"time": 0, "value": 90}]},        // degrees
//       {"property": "color",    "keys": [{"time": 0, "value": "#ffffffff"}]},
//       {"property": "alpha",    "keys": [{"time": 0, "value": 0.5}]},
//       {"property": "active",   "keys": [{"time": 0, "value": true}]}
//     ]
//   }
//
// "path" is relative to the animated node ("" = the node itself). Position
// and scale set x and y only. Values between keys are linear, except sprite
// and active, which hold each key's value until the next. Colour, alpha and
// sprite go to the target's Animatable component (a sprite renderer, a UI
// picture...).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Node;

enum class AnimProperty { Sprite, Position, Scale, Rotation, Color, Alpha, Active };

/// A picture, or one frame of its sprite sheet (frame >= 0).
struct SpriteFrameRef {
    std::string path;
    int frame = -1;
    bool operator==(const SpriteFrameRef&) const = default;
};

class AnimClip {
public:
    /// Frame times add up with rounding error: a time this close (seconds) to
    /// the end of a clip counts as the end.
    static constexpr float kEndTolerance = 1e-5f;

    struct Track {
        std::string path;
        AnimProperty property = AnimProperty::Position;
        std::vector<float> times;                  // seconds, non-decreasing
        std::vector<std::array<float, 4>> values;  // numeric and active (0 / 1) tracks
        std::vector<SpriteFrameRef> sprites;       // sprite tracks
    };

    /// Reads a clip; `path` names it ("Anim/SpiritFlame"). Throws ContentError on bad content.
    static AnimClip Parse(std::string path, const nlohmann::json& json);
    /// The clip at resource `path` + ".anim.json", parsed once; null (logged) when missing or broken.
    static std::shared_ptr<const AnimClip> Load(const std::string& path);

    /// Resource path it was read from ("Anim/SpiritFlame").
    const std::string& Path() const { return m_Path; }
    /// Last step of the path ("SpiritFlame").
    std::string Name() const;
    /// Seconds.
    float Length() const { return m_Length; }
    /// True when the clip starts over at its end.
    bool Loop() const { return m_Loop; }
    const std::vector<Track>& Tracks() const { return m_Tracks; }

    /// Clip time after `elapsed` seconds of playing: wrapped into [0, Length)
    /// when `loop`, else held at Length.
    float WrapTime(float elapsed, bool loop) const;
    /// Sets every track's value at clip time `time` (seconds) on `root` and
    /// the nodes under it. A track whose node or component is missing is
    /// skipped (and logged the first time).
    void Apply(Node& root, float time) const;

private:
    AnimClip() = default;
    void ApplyTrack(size_t index, Node& target, float time) const;
    void WarnOnce(size_t index, const std::string& what) const;

    std::string m_Path;
    float m_Length = 0;
    bool m_Loop = false;
    std::vector<Track> m_Tracks;
    // Clips are shared read-only; only these "already said" marks change.
    mutable std::vector<bool> m_Warned;
};

}  // namespace engine
