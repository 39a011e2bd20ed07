#include "shell/audio/AudioSvc.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"

void AudioSvc::InitSvc() {
    Instance = this;
    engine::Log::Info("Init AudioSvc...");
}

std::shared_ptr<engine::AudioClip> AudioSvc::LoadClip(const std::string& name) {
    auto clip = engine::App::Get().Audio().LoadClip("ResAudio/" + name);
    if (!clip) engine::Log::Error("audio clip not found: ResAudio/" + name);
    return clip;
}

void AudioSvc::PlayBGMusic(const std::string& name, bool isLoop) {
    if (!bgAudio) return;
    auto clip = LoadClip(name);
    if (!clip || bgAudio->ClipName() == clip->Name()) return;
    bgAudio->SetClip(clip);
    bgAudio->Loop = isLoop;
    bgAudio->Play();
}

void AudioSvc::PlayUIAudio(const std::string& name) {
    if (!uiAudio) return;
    auto clip = LoadClip(name);
    if (!clip) return;
    uiAudio->SetClip(clip);
    uiAudio->Play();
}

void AudioSvc::SetAudioVolume(bool isAction) {
    // "Open" is the sound-on state everywhere: on = full volume, off = silent.
    float volume = isAction ? 1.0f : 0.0f;
    if (bgAudio) bgAudio->SetVolume(volume);
    if (uiAudio) uiAudio->SetVolume(volume);
}

void AudioSvc::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
