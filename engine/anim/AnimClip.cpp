/*
 * Turns clip JSON into tracks of keyed values and writes those values onto a node tree. Parse
 * checks everything up front and throws on bad content, so playback can index keys without
 * checking again. At run time WrapTime turns elapsed time into clip time, then Apply finds each
 * track's node and ApplyTrack blends or holds the keys that Locate picks. The clip stores no
 * playing position, so one loaded clip can serve many nodes, which then share its warning marks.
 */
#include "engine/anim/AnimClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/render/Animatable.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr std::pair<const char*, AnimProperty> kProperties[] = {
    {"sprite", AnimProperty::Sprite}, {"position", AnimProperty::Position}, {"scale", AnimProperty::Scale},
    {"rotation", AnimProperty::Rotation}, {"color", AnimProperty::Color}, {"alpha", AnimProperty::Alpha},
    {"active", AnimProperty::Active},
};

float ReadNumber(const nlohmann::json& v, const std::string& where) {
    if (!v.is_number()) detail::FieldTypeError(where, "a number", v);
    return v.get<float>();
}

SpriteFrameRef ReadSprite(const nlohmann::json& v, const std::string& where) {
    // Frame -1 stands for the picture as a whole. A negative or fractional frame in the object
    // form falls through to the error at the end.
    if (v.is_string()) return {v.get<std::string>(), -1};
    if (v.is_object() && v.contains("sprite") && v["sprite"].is_string()) {
        const auto frame = v.find("frame");
        if (frame == v.end()) return {v["sprite"].get<std::string>(), -1};
        if (frame->is_number_integer() && frame->get<int>() >= 0) return {v["sprite"].get<std::string>(), frame->get<int>()};
    }
    detail::FieldTypeError(where, "a picture path or {\"sprite\": path, \"frame\": n}", v);
}

// Each value is padded with zeros to four numbers so that ApplyTrack can blend any of them with
// one loop. Sprite values are read by ReadSprite instead, which leaves rotation and alpha for the
// default case.
std::array<float, 4> ReadNumeric(AnimProperty property, const nlohmann::json& v, const std::string& where) {
    switch (property) {
        case AnimProperty::Position:
        case AnimProperty::Scale: {
            const Vec2 p = detail::ReadVec2(v, where);
            return {p.x, p.y, 0, 0};
        }
        case AnimProperty::Color: {
            const Color c = detail::ReadColor(v, where);
            return {c.r, c.g, c.b, c.a};
        }
        case AnimProperty::Active:
            if (!v.is_boolean()) detail::FieldTypeError(where, "true or false", v);
            return {v.get<bool>() ? 1.0f : 0.0f, 0, 0, 0};
        default:
            return {ReadNumber(v, where), 0, 0, 0};
    }
}

AnimClip::Track ReadTrack(const nlohmann::json& t, const std::string& where) {
    if (!t.is_object()) throw ContentError(where + ": a track must be an object");
    AnimClip::Track track;
    if (const auto path = t.find("path"); path != t.end()) {
        if (!path->is_string()) detail::FieldTypeError(where + ".path", "a node path", *path);
        track.path = path->get<std::string>();
    }
    track.property = ReadEnumName(kProperties, t.value("property", nlohmann::json()), where + ".property");
    const auto keys = t.find("keys");
    // Parse takes times.back() of each track and Locate returns a key index, so a track without
    // keys must not get through.
    if (keys == t.end() || !keys->is_array() || keys->empty())
        throw ContentError(where + ": \"keys\" must be a non-empty list");
    for (size_t i = 0; i < keys->size(); ++i) {
        const nlohmann::json& key = (*keys)[i];
        const std::string at = where + ".keys[" + std::to_string(i) + "]";
        if (!key.is_object() || !key.contains("time") || !key.contains("value"))
            throw ContentError(at + ": a key is {\"time\": seconds, \"value\": ...}");
        const float time = ReadNumber(key["time"], at + ".time");
        // Equal times are allowed and make a jump: with keys at 0, 0.5 and 0.5 the value blends
        // towards the second key and switches to the third at 0.5. Locate's binary search depends
        // on this order.
        if (time < 0 || (!track.times.empty() && time < track.times.back()))
            throw ContentError(at + ": key times must be non-negative and in order");
        track.times.push_back(time);
        // Only one of the two lists is filled, in step with times, so an index from Locate fits
        // the list that belongs to the property.
        if (track.property == AnimProperty::Sprite) track.sprites.push_back(ReadSprite(key["value"], at + ".value"));
        else track.values.push_back(ReadNumeric(track.property, key["value"], at + ".value"));
    }
    return track;
}

// Index of the last key reached at `time`, and how far it is towards the
// next (0..1). Keys count as reached within the end tolerance, so a key at
// 0.1 s is shown after five 0.02 s frames whatever the rounding.
std::pair<size_t, float> Locate(const std::vector<float>& times, float time) {
    // Finds the first key still ahead; the one before it is current. For keys at 0, 0.1 and 0.3
    // and time 0.2, the key ahead is 0.3, so the result is index 1 and (0.2 - 0.1) / 0.2 = 0.5.
    const auto after = std::upper_bound(times.begin(), times.end(), time + AnimClip::kEndTolerance);
    // Before the first key its value is already shown, without blending.
    if (after == times.begin()) return {0, 0.0f};
    const size_t i = static_cast<size_t>(after - times.begin()) - 1;
    if (i + 1 >= times.size()) return {i, 0.0f};
    const float span = times[i + 1] - times[i];
    // The tolerance can reach a key slightly before its time, which would make the fraction
    // negative without the clamp.
    return {i, span > 0 ? std::clamp((time - times[i]) / span, 0.0f, 1.0f) : 0.0f};
}

JsonAssetCache<AnimClip>& Cache() {
    static JsonAssetCache<AnimClip> cache("animation clip");
    return cache;
}

}  // namespace

AnimClip AnimClip::Parse(std::string path, const nlohmann::json& json) {
    if (!json.is_object()) throw ContentError(path + ": a clip must be an object with \"tracks\"");
    AnimClip clip;
    // The path is moved into the clip, so the messages from here on must use m_Path.
    clip.m_Path = std::move(path);
    const auto tracks = json.find("tracks");
    if (tracks == json.end() || !tracks->is_array()) throw ContentError(clip.m_Path + ": \"tracks\" must be a list");
    for (size_t i = 0; i < tracks->size(); ++i)
        clip.m_Tracks.push_back(ReadTrack((*tracks)[i], clip.m_Path + ": tracks[" + std::to_string(i) + "]"));
    float lastKey = 0;
    // The default length is the latest last key of all tracks: tracks ending at 0.4 and 0.8 give
    // 0.8, and an empty track list gives 0.
    for (const Track& t : clip.m_Tracks) lastKey = std::max(lastKey, t.times.back());
    clip.m_Length = lastKey;
    if (const auto length = json.find("length"); length != json.end()) {
        clip.m_Length = ReadNumber(*length, clip.m_Path + ": length");
        if (clip.m_Length < 0) throw ContentError(clip.m_Path + ": \"length\" must not be negative");
    }
    if (const auto loop = json.find("loop"); loop != json.end()) {
        if (!loop->is_boolean()) detail::FieldTypeError(clip.m_Path + ": loop", "true or false", *loop);
        clip.m_Loop = loop->get<bool>();
    }
    // One mark per track; WarnOnce indexes this without a check, so it is sized after the tracks
    // are read.
    clip.m_Warned.assign(clip.m_Tracks.size(), false);
    return clip;
}

std::shared_ptr<const AnimClip> AnimClip::Load(const std::string& path) {
    return Cache().Load(path + ".anim", "", [&path](const nlohmann::json& json) { return Parse(path, json); });
}

std::string AnimClip::Name() const {
    const size_t slash = m_Path.rfind('/');
    return slash == std::string::npos ? m_Path : m_Path.substr(slash + 1);
}

// A clip of length 0 stays at time 0, which also keeps fmod from dividing by zero.
float AnimClip::WrapTime(float elapsed, bool loop) const {
    if (elapsed <= 0 || m_Length <= 0) return 0;
    if (!loop) return elapsed + kEndTolerance >= m_Length ? m_Length : elapsed;
    const float wrapped = std::fmod(elapsed, m_Length);
    // With length 0.8, an elapsed 2.0 gives 0.4. A remainder of 0.799995 is within the tolerance
    // of the end and becomes 0, so rounding does not flash the last pose before the restart.
    return wrapped + kEndTolerance >= m_Length ? 0.0f : wrapped;
}

void AnimClip::Apply(Node& root, float time) const {
    for (size_t i = 0; i < m_Tracks.size(); ++i) {
        // The node is looked up on each call, so nodes may be added or removed between calls.
        // Tracks run in file order, and a later one wins where two set the same thing.
        Node* target = root.Find(m_Tracks[i].path);
        if (!target) {
            WarnOnce(i, "no node '" + m_Tracks[i].path + "' under " + root.Path());
            continue;
        }
        ApplyTrack(i, *target, time);
    }
}

void AnimClip::ApplyTrack(size_t index, Node& target, float time) const {
    const Track& track = m_Tracks[index];
    const auto [key, towards] = Locate(track.times, time);
    if (track.property == AnimProperty::Active) {
        target.SetActive(track.values[key][0] >= 0.5f);
        return;
    }
    if (track.property == AnimProperty::Sprite) {
        if (auto* animatable = target.Get<Animatable>())
            animatable->SetAnimatedSprite(track.sprites[key].path, track.sprites[key].frame);
        else
            WarnOnce(index, "node " + target.Path() + " has nothing that shows a sprite");
        return;
    }
    std::array<float, 4> v = track.values[key];
    // A fraction above 0 comes only with a following key, so key + 1 is in range. The blend is
    // plain arithmetic, also for rotation: halfway from 350 to 10 is 180, not 0.
    if (towards > 0) {
        const std::array<float, 4>& next = track.values[key + 1];
        for (size_t c = 0; c < 4; ++c) v[c] += (next[c] - v[c]) * towards;
    }
    switch (track.property) {
        case AnimProperty::Position: {
            const Vec3 p = target.LocalPosition();
            // Tracks carry x and y only, so the node's own z is read back and kept.
            target.SetLocalPosition({v[0], v[1], p.z});
            break;
        }
        case AnimProperty::Scale: {
            const Vec3 s = target.LocalScale();
            target.SetLocalScale({v[0], v[1], s.z});
            break;
        }
        case AnimProperty::Rotation:
            target.SetLocalRotation(v[0]);
            break;
        case AnimProperty::Color:
        case AnimProperty::Alpha: {
            auto* animatable = target.Get<Animatable>();
            if (!animatable) {
                WarnOnce(index, "node " + target.Path() + " has nothing that takes a colour");
                break;
            }
            // Starts from the current colour so that an alpha track changes only the alpha.
            Color c = animatable->AnimatedColor();
            if (track.property == AnimProperty::Color) c = {v[0], v[1], v[2], v[3]};
            else c.a = v[0];
            animatable->SetAnimatedColor(c);
            break;
        }
        default:
            break;
    }
}

void AnimClip::WarnOnce(size_t index, const std::string& what) const {
    // The mark covers the track as a whole: after a missing node was logged, a missing component
    // on the same track stays silent.
    if (m_Warned[index]) return;
    m_Warned[index] = true;
    Log::Warn("animation clip " + m_Path + ", track " + std::to_string(index) + ": " + what);
}

}  // namespace engine
