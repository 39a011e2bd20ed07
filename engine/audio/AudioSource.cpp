/*
 * Plays one clip on at most one voice of the current AudioDevice. Play stores the voice in
 * m_Voice, Stop clears it, and 0 means there is none. The device is looked up at each call, so a
 * source can outlive it or wake before it is set.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"

namespace engine {

AudioDevice* AudioSource::Device() { return AudioDevice::Current(); }

void AudioSource::LoadClipPath() {
    AudioDevice* device = Device();
    if (!m_Clip && !ClipPath.empty() && device) m_Clip = device->LoadClip(ClipPath);
}

void AudioSource::Awake() { LoadClipPath(); }

void AudioSource::OnEnable() {
    if (PlayOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Play() {
    // The old voice must stop first: its id is overwritten below, and nothing could stop it after
    // that.
    Stop();
    // Retries the load for a source that had no device or no path yet in Awake.
    LoadClipPath();
    AudioDevice* device = Device();
    if (!device || !m_Clip) return;
    Volume = std::clamp(Volume, 0.0f, 1.0f);
    m_Voice = device->Play(m_Clip, Loop, Volume);
}

void AudioSource::Stop() {
    if (m_Voice == 0) return;
    if (AudioDevice* device = Device()) device->Stop(m_Voice);
    // Cleared even without a device, so a later one is not handed a stale id.
    m_Voice = 0;
}

bool AudioSource::IsPlaying() const {
    const AudioDevice* device = Device();
    return m_Voice != 0 && device && device->IsPlaying(m_Voice);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_Clip) return;
    Stop();
    m_Clip = std::move(clip);
    // Clearing the path along with a null clip keeps LoadClipPath from bringing the old clip back.
    ClipPath = m_Clip ? m_Clip->Path() : std::string();
}

std::string AudioSource::ClipName() const { return m_Clip ? m_Clip->Name() : std::string(); }

void AudioSource::SetVolume(float volume) {
    Volume = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice* device = Device();
    if (device && IsPlaying()) device->SetVolume(m_Voice, Volume);
}

void RegisterAudioComponents() {
    ComponentRegistry::Instance()
        .Register<AudioSource>("AudioSource")
        .Asset("clip", &AudioSource::ClipPath, AssetKind::Sound)
        .Field("loop", &AudioSource::Loop)
        .Field("volume", &AudioSource::Volume)
        .Field("playOnAwake", &AudioSource::PlayOnAwake);
}

}  // namespace engine
