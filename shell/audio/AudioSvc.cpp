/*
 * Plays music and interface sounds through two separate players, so a click never cuts off the
 * music. Clips come from ResSvc by name; a missing player, service or clip ends the call and
 * leaves what was playing alone.
 */
#include "shell/audio/AudioSvc.h"

#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "res/ResSvc.h"

void AudioSvc::InitSvc() {
    Instance = this;
    engine::Log::Info("Init AudioSvc...");
}

std::shared_ptr<engine::AudioClip> AudioSvc::LoadClip(const std::string& name) {
    const std::string path = "ResAudio/" + name;
    if (!ResSvc::Instance) {
        engine::Log::Error("no ResSvc to load " + path);
        return nullptr;
    }
    auto clip = ResSvc::Instance->LoadAudio(path, true);
    if (!clip) engine::Log::Error("audio clip not found: " + path);
    return clip;
}

void AudioSvc::PlayBGMusic(const std::string& name, bool isLoop) {
    if (!bgAudio) return;
    auto clip = LoadClip(name);
    // The same clip name returns before Loop is set, so a repeated call with another isLoop
    // changes nothing.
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
    // Volume 0 only mutes: the players keep their clips and are not stopped.
    if (bgAudio) bgAudio->SetVolume(volume);
    if (uiAudio) uiAudio->SetVolume(volume);
}

void AudioSvc::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
