#pragma once
// Plays one clip at a time from its own list of clips on its node, from the
// start whenever asked (floating tips, damage numbers). No state machine.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ClipPlayback.h"
#include "engine/scene/Component.h"

namespace engine {

class AnimationPlayer : public Component {
public:
    /// Resource paths of the clips it can play ("Anim/TipsShowAni"), loaded
    /// on Awake and again after the list changes.
    std::vector<std::string> ClipPaths;

    /// Plays the listed clip called `clipName` (its file name, "TipsShowAni",
    /// or its whole path) from its start, restarting it when it plays. False
    /// (logged) when no listed clip has that name.
    bool Play(std::string_view clipName);
    /// Stops playing; the nodes keep the values they have.
    void Stop() { m_Playback.Stop(); }
    /// True while a clip plays: looping, or not yet at its end.
    bool IsPlaying() const { return m_Playback.Playing(); }
    /// The clip playing (or last played), or null.
    const std::shared_ptr<const AnimClip>& CurrentClip() const { return m_Playback.Clip(); }

    void Awake() override;
    void Update(float dt) override;

private:
    void LoadClips();

    std::vector<std::shared_ptr<const AnimClip>> m_Clips;
    std::vector<std::string> m_LoadedPaths;  // the ClipPaths that m_Clips came from
    ClipPlayback m_Playback;
};

}  // namespace engine
