/*
 * Plays sounds through SDL_mixer and hands out voice ids instead of channel numbers. Play picks a
 * free channel and records a fresh id for it in the channel table; the later calls look the id up
 * there, so an id stops matching once its channel is reused. Clips are shared with callers and may
 * outlive the device, so each holds a weak token that tells it whether the mixer is still open.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kFirstChannelCount = 32;

class MixerClip : public AudioClip {
public:
    MixerClip(std::string path, double duration, Mix_Chunk* chunk, std::weak_ptr<void> mixerAlive)
        : AudioClip(std::move(path), duration), m_Chunk(chunk), m_MixerAlive(std::move(mixerAlive)) {}
    // SDL_mixer halts the channels that still play a chunk it frees.
    ~MixerClip() override {
        // The token expires when the device shuts down; a clip dropped after that must not call
        // into the closed mixer.
        if (!m_MixerAlive.expired()) Mix_FreeChunk(m_Chunk);
    }
    MixerClip(const MixerClip&) = delete;
    MixerClip& operator=(const MixerClip&) = delete;
    Mix_Chunk* Chunk() const { return m_Chunk; }

private:
    Mix_Chunk* m_Chunk;
    std::weak_ptr<void> m_MixerAlive;
};

// Maps 0..1 onto SDL_mixer's 0..128 scale, so 0.5 gives 64; values outside the range are clamped
// first.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Seconds of a decoded chunk in the mixer's output format.
double ChunkSeconds(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency == 0) return 0;
    // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes, so 176400 bytes at 44100 Hz last one second.
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return static_cast<double>(chunk.alen) / bytesPerFrame / frequency;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn(std::string("no sound output (") + SDL_GetError() + "); sounds are only recorded");
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, 1024) != 0) {
        Log::Warn(std::string("no sound output (") + Mix_GetError() + "); sounds are only recorded");
        // Undoes the audio start above, since no device object will exist to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

SdlAudioDevice::SdlAudioDevice() : m_Alive(std::make_shared<int>(0)) {
    // Sized by the count the mixer reports, so a channel number indexes the table directly; 0
    // marks a channel not used yet.
    m_ChannelVoice.assign(Mix_AllocateChannels(kFirstChannelCount), 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    // Cached clips go while the token is alive, so their chunks are still freed; only then does
    // the token expire and the mixer close.
    m_Clips.Clear();
    m_Alive.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlAudioDevice::LoadClip(const std::string& resourcePath) {
    return m_Clips.Load(resourcePath, {".wav", ".ogg"}, "audio clip", [&](const std::string& file) {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            Log::Error("cannot read audio clip " + file + ": " + Mix_GetError());
            return std::shared_ptr<AudioClip>();
        }
        return std::shared_ptr<AudioClip>(std::make_shared<MixerClip>(resourcePath, ChunkSeconds(*chunk), chunk, m_Alive));
    });
}

AudioDevice::Voice SdlAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!clip) return 0;
    // The cast is unchecked: the clip must come from this kind of device.
    Mix_Chunk* chunk = static_cast<const MixerClip&>(*clip).Chunk();
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: double them rather than drop the sound.
        m_ChannelVoice.resize(Mix_AllocateChannels(static_cast<int>(m_ChannelVoice.size()) * 2), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        Log::Error("cannot play audio clip " + clip->Path() + ": " + Mix_GetError());
        return 0;
    }
    // Volume belongs to the channel and outlasts a sound, so each start sets it anew.
    Mix_Volume(channel, MixerVolume(volume));
    const Voice voice = ++m_LastVoice;
    m_ChannelVoice[channel] = voice;
    return voice;
}

int SdlAudioDevice::ChannelOf(Voice voice) const {
    // Without this, 0 would match the first unused channel.
    if (voice == 0) return -1;
    const auto it = std::find(m_ChannelVoice.begin(), m_ChannelVoice.end(), voice);
    return it == m_ChannelVoice.end() ? -1 : static_cast<int>(it - m_ChannelVoice.begin());
}

void SdlAudioDevice::Stop(Voice voice) {
    const int channel = ChannelOf(voice);
    // A finished voice keeps its table entry until reuse, hence the extra playing check.
    if (channel >= 0 && Mix_Playing(channel)) Mix_HaltChannel(channel);
}

void SdlAudioDevice::SetVolume(Voice voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

bool SdlAudioDevice::IsPlaying(Voice voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

std::unique_ptr<AudioDevice> OpenAudioDevice() {
    if (auto device = SdlAudioDevice::Open()) return device;
    return std::make_unique<RecordingAudioDevice>();
}

}  // namespace engine
