#pragma once
// Music and interface sounds: a looping background player and a one-shot
// UI player on the root object, clips from "ResAudio/".
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class AudioClip;
}

class AudioSvc : public engine::Component {
public:
    static inline AudioSvc* Instance = nullptr;

    engine::AudioSource* bgAudio = nullptr;  ///< looping background player
    engine::AudioSource* uiAudio = nullptr;  ///< one-shot UI player

    /// Sets Instance and logs "Init AudioSvc...".
    void InitSvc();
    /// Plays "ResAudio/" + name in the background; the clip already playing
    /// there keeps playing undisturbed.
    void PlayBGMusic(const std::string& name, bool isLoop);
    /// Plays "ResAudio/" + name once on the UI player, from the start.
    void PlayUIAudio(const std::string& name);
    /// Sound on (volume 1) when `isAction`, off (volume 0) otherwise.
    void SetAudioVolume(bool isAction);

    void OnDestroy() override;

private:
    static std::shared_ptr<engine::AudioClip> LoadClip(const std::string& name);
};
