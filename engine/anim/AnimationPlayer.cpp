#include "engine/anim/AnimationPlayer.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

void AnimationPlayer::Awake() { LoadClips(); }

void AnimationPlayer::LoadClips() {
    if (m_LoadedPaths == ClipPaths) return;
    m_LoadedPaths = ClipPaths;
    m_Clips.clear();
    for (const std::string& path : ClipPaths)
        if (auto clip = AnimClip::Load(path)) m_Clips.push_back(std::move(clip));
}

bool AnimationPlayer::Play(std::string_view clipName) {
    LoadClips();
    for (const auto& clip : m_Clips) {
        if (clip->Name() != clipName && clip->Path() != clipName) continue;
        m_Playback.Start(clip, clip->Loop());
        m_Playback.Apply(node());
        return true;
    }
    Log::Warn("animation player on " + node().Path() + ": no clip '" + std::string(clipName) + "'");
    return false;
}

void AnimationPlayer::Update(float dt) {
    // A finished one-shot clip has set its last values and lets go of the
    // nodes, so game code may move them again.
    if (!m_Playback.Playing()) return;
    m_Playback.Advance(dt);
    m_Playback.Apply(node());
}

}  // namespace engine
