#pragma once
// A sound player on a node: one clip, played looping or once at a volume,
// through the app's audio device. Its voice stops when the node is disabled
// or destroyed.
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    /// Resource path of the clip ("ResAudio/bgLogin"), loaded on Awake (or the first Play).
    std::string ClipPath;
    bool Loop = false;
    /// In [0, 1]; written directly it applies from the next Play (SetVolume applies at once).
    float Volume = 1;
    /// Starts playing whenever the node becomes active.
    bool PlayOnAwake = false;

    /// Plays the clip from its start (restarting it when it already plays).
    void Play();
    void Stop();
    bool IsPlaying() const;
    /// Uses `clip` from now on; a different clip stops what plays.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }
    /// Last step of the clip's path ("bgLogin"); "" without a clip.
    std::string ClipName() const;
    /// Sets the volume in [0, 1], also of the voice that plays now.
    void SetVolume(float volume);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static AudioDevice* Device();
    /// Loads `ClipPath` when no clip is set yet.
    void LoadClipPath();

    std::shared_ptr<AudioClip> m_Clip;
    AudioDevice::Voice m_Voice = 0;
};

/// Registers the audio components ("AudioSource") with the component registry.
void RegisterAudioComponents();

}  // namespace engine
