/*
 * Stands in for a mixer: m_Playing models the voices that would be heard, and m_Entries logs the
 * calls made on them. Play adds a voice, Stop removes it, and Tick removes the one-shot voices
 * whose time is up. A voice that ends by itself in Tick leaves no Stop entry.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include <algorithm>

#include "engine/audio/ClipFile.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class RecordedClip : public AudioClip {
public:
    RecordedClip(std::string path, double duration) : AudioClip(std::move(path), duration) {}
};

}  // namespace

std::shared_ptr<AudioClip> RecordingAudioDevice::LoadClip(const std::string& resourcePath) {
    return m_Clips.Load(resourcePath, {".wav", ".ogg"}, "audio clip", [&](const std::string& file) {
        const auto duration = ReadClipDuration(file);
        if (!duration) {
            Log::Error("cannot read audio clip " + file + ": not a WAV or Ogg Vorbis file");
            return std::shared_ptr<AudioClip>();
        }
        // The clip keeps the resource path rather than the file name, so Path() gives back what
        // the caller asked for.
        return std::shared_ptr<AudioClip>(std::make_shared<RecordedClip>(resourcePath, *duration));
    });
}

AudioDevice::Voice RecordingAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!clip) return 0;
    // Ids start at 1 and rise, so 0 stays free to mean no voice.
    const Voice voice = ++m_LastVoice;
    m_Playing[voice] = {clip, loop, std::clamp(volume, 0.0f, 1.0f)};
    // Recorded after the insert, because Record reads the clip and loop flag from m_Playing.
    Record(Entry::Kind::Play, voice, m_Playing[voice].volume);
    return voice;
}

void RecordingAudioDevice::Stop(Voice voice) {
    // Recorded before the erase for the same reason. An unknown or finished voice is still logged,
    // with volume 0 and no clip.
    Record(Entry::Kind::Stop, voice, VolumeOf(voice).value_or(0));
    m_Playing.erase(voice);
}

void RecordingAudioDevice::SetVolume(Voice voice, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (auto it = m_Playing.find(voice); it != m_Playing.end()) it->second.volume = volume;
    // Logged even when the voice is not playing, with the volume after clamping: a request for 1.5
    // shows as 1.
    Record(Entry::Kind::SetVolume, voice, volume);
}

bool RecordingAudioDevice::IsPlaying(Voice voice) const { return m_Playing.contains(voice); }

void RecordingAudioDevice::Tick(double dtSec) {
    m_TickedSec += dtSec;
    for (auto it = m_Playing.begin(); it != m_Playing.end();) {
        Playing& p = it->second;
        p.playedSec += dtSec;
        // A 1 s clip ticked by 0.4 s reaches 0.4, 0.8, then 1.2 and is dropped on the third tick.
        // A looping voice stays until Stop.
        const bool finished = !p.loop && p.playedSec >= p.clip->Duration();
        it = finished ? m_Playing.erase(it) : std::next(it);
    }
}

std::optional<float> RecordingAudioDevice::VolumeOf(Voice voice) const {
    auto it = m_Playing.find(voice);
    return it == m_Playing.end() ? std::nullopt : std::optional<float>(it->second.volume);
}

std::optional<double> RecordingAudioDevice::PlayedSec(Voice voice) const {
    auto it = m_Playing.find(voice);
    return it == m_Playing.end() ? std::nullopt : std::optional<double>(it->second.playedSec);
}

std::vector<AudioDevice::Voice> RecordingAudioDevice::PlayingVoices() const {
    std::vector<Voice> voices;
    // The map is sorted by id and ids rise with each Play, which gives start order.
    for (const auto& [voice, playing] : m_Playing) voices.push_back(voice);
    return voices;
}

void RecordingAudioDevice::Record(Entry::Kind kind, Voice voice, float volume) {
    auto it = m_Playing.find(voice);
    Entry entry{kind, voice, "", false, volume, Now()};
    if (it != m_Playing.end()) {
        entry.clip = it->second.clip->Path();
        entry.loop = it->second.loop;
    }
    m_Entries.push_back(std::move(entry));
}

// The app's clock when one runs (the time game code sees), else the ticks so far.
double RecordingAudioDevice::Now() const {
    const Clock* clock = Clock::Current();
    return clock ? clock->Time() : m_TickedSec;
}

}  // namespace engine
