#pragma once
// Sound through SDL_mixer: 44.1 kHz stereo, clips decoded into memory once
// per path, one mixer channel per voice.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/content/ResourceCache.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    /// Opens the sound output; null when there is none (the reason is logged, once per call).
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// The WAV or OGG clip at a resource path, cached by path (missing ones too).
    std::shared_ptr<AudioClip> LoadClip(const std::string& resourcePath) override;
    /// Starts a clip on a free channel (more channels are made when all are busy).
    Voice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Stop(Voice voice) override;
    /// Volume in [0, 1] of a playing voice.
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;

    /// Mixer channels allocated now.
    int ChannelCount() const { return static_cast<int>(m_ChannelVoice.size()); }

private:
    SdlAudioDevice();
    /// The channel of a voice that still owns it, or -1.
    int ChannelOf(Voice voice) const;

    std::shared_ptr<void> m_Alive;
    ResourceCache<AudioClip> m_Clips;
    std::vector<Voice> m_ChannelVoice;  // the voice each channel plays last
    Voice m_LastVoice = 0;
};

/// The sound device of a windowed app: SDL_mixer, or a recording device when
/// no sound output opens (logged once).
std::unique_ptr<AudioDevice> OpenAudioDevice();

}  // namespace engine
