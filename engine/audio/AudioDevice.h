#pragma once
// Sound output: clips by resource path and voices that play them. The SDL
// backend mixes through SDL_mixer; the headless backend records what would
// have been heard.
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    virtual ~AudioClip() = default;
    /// The resource path the clip was loaded from ("ResAudio/bgLogin").
    const std::string& Path() const { return m_Path; }
    /// Last path step ("bgLogin"): the name the game compares.
    std::string Name() const;
    /// Length in seconds.
    double Duration() const { return m_Duration; }

protected:
    AudioClip(std::string path, double duration) : m_Path(std::move(path)), m_Duration(duration) {}

private:
    std::string m_Path;
    double m_Duration;
};

class AudioDevice {
public:
    using Voice = int;  // 0 = none
    virtual ~AudioDevice() = default;
    /// The clip at a resource path, cached; null when missing.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& resourcePath) = 0;
    /// Starts a clip from its beginning; volume in [0, 1].
    virtual Voice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    /// Lets the device advance its voices by one frame (`dtSec` seconds).
    virtual void Tick(double /*dtSec*/) {}

    /// The sound device of the running app, or null when none runs.
    static AudioDevice* Current();
    /// Makes `device` the one Current returns (the app loop sets its backend's).
    static void SetCurrent(AudioDevice* device);
};

}  // namespace engine
