#pragma once
// The audio device without sound: keeps a record of every Play, Stop and
// SetVolume (clip, loop, volume, clock time) and models which voices still
// play from the clips' real lengths, advanced by Tick. Used by the headless
// backend, and by the window backend when no sound device opens.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/content/ResourceCache.h"

namespace engine {

class RecordingAudioDevice : public AudioDevice {
public:
    struct Entry {
        enum class Kind { Play, Stop, SetVolume };
        Kind kind;
        Voice voice;
        std::string clip;  // resource path; "" for a voice the device does not know
        bool loop = false;
        float volume = 0;
        double timeSec = 0;  // game clock time of the call
    };

    /// The WAV or OGG clip at a resource path, cached; its length comes from the file.
    std::shared_ptr<AudioClip> LoadClip(const std::string& resourcePath) override;
    /// Starts a voice; 0 (and nothing recorded) for a null clip.
    Voice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Stop(Voice voice) override;
    /// Changes a playing voice's volume (clamped to [0, 1]).
    void SetVolume(Voice voice, float volume) override;
    /// True until a non-looping voice has been ticked past its clip's length, or it is stopped.
    bool IsPlaying(Voice voice) const override;
    /// Advances every voice by `dtSec` seconds.
    void Tick(double dtSec) override;

    /// Every call so far, oldest first.
    const std::vector<Entry>& Entries() const { return m_Entries; }
    void ClearEntries() { m_Entries.clear(); }
    /// Volume of a playing voice; none when it is not playing.
    std::optional<float> VolumeOf(Voice voice) const;
    /// Seconds a playing voice has played (loops included); none when it is not playing.
    std::optional<double> PlayedSec(Voice voice) const;
    /// Voices that are playing, in start order.
    std::vector<Voice> PlayingVoices() const;

private:
    struct Playing {
        std::shared_ptr<AudioClip> clip;
        bool loop;
        float volume;
        double playedSec = 0;
    };
    void Record(Entry::Kind kind, Voice voice, float volume);
    double Now() const;

    ResourceCache<AudioClip> m_Clips;
    std::map<Voice, Playing> m_Playing;
    std::vector<Entry> m_Entries;
    Voice m_LastVoice = 0;
    double m_TickedSec = 0;
};

}  // namespace engine
