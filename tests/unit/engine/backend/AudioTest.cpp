// The recording audio device, clip lengths from file headers, the
// AudioSource component and the SDL_mixer device on SDL's dummy driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipFile.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "tests/unit/engine/support/TestApp.h"

using namespace engine;
using engine::testing::TestApp;
using Kind = RecordingAudioDevice::Entry::Kind;

namespace {

// Tests sound at three levels: reading clip lengths from file headers, devices that play voices,
// and the AudioSource component on top of them. Header tests build small WAV and Ogg files byte by
// byte in the temporary folder. The recording device makes no sound but keeps a list of calls with
// their clock times, so tests can compare that list after running frames. The real device is
// opened on a driver without output, or on one that does not exist to reach the fallback.
constexpr const char* kBeep = "engine/backend/Beep";  // 0.5 s, 8 kHz mono 16-bit

// A temporary file with the given bytes, removed with the object.
struct TempFile {
    std::filesystem::path path;
    explicit TempFile(const std::string& name, const std::string& bytes)
        : path(std::filesystem::temp_directory_path() / name) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before a test reads them. Binary mode keeps them unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    ~TempFile() { std::filesystem::remove(path); }
};

// Lowest byte first, as RIFF and Ogg store numbers: 16000 is 0x3E80 and becomes 80 3E 00 00. The
// list of chars keeps zero bytes, which a C string would cut off.
std::string Le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string Le16(uint16_t v) { return {char(v), char(v >> 8)}; }

// A RIFF file: a "fmt " chunk for `byteRate`, an odd-sized chunk, then
// `dataBytes` of samples declared as `declaredData`.
std::string Wav(uint32_t byteRate, uint32_t dataBytes, uint32_t declaredData) {
    // The 16 bytes of a PCM header: format 1, one channel, sample rate, byte rate, 2 bytes per
    // sample frame, 16 bits. The sample rate is half the byte rate because a sample takes 2 bytes.
    std::string fmt = Le16(1) + Le16(1) + Le32(byteRate / 2) + Le32(byteRate) + Le16(2) + Le16(16);
    // RIFF chunks start at even offsets, so the 3 bytes "abc" are followed by a padding byte that
    // their size does not count. A reader that ignores this misses the "data" chunk.
    std::string body = "WAVE" + std::string("fmt ") + Le32(16) + fmt + "LIST" + Le32(3) + "abc" + '\0' + "data" +
                       Le32(declaredData) + std::string(dataBytes, '\0');
    return "RIFF" + Le32(static_cast<uint32_t>(body.size())) + body;
}

// Two Ogg pages: the Vorbis identification header and a last page at `samples`.
std::string Ogg(uint32_t rate, uint64_t samples) {
    std::string first = "OggS" + std::string(22, '\0') + '\x01' + '\x1e' + "\x01vorbis" + Le32(0) + '\x02' +
                        Le32(rate) + std::string(15, '\0');
    // The position field of an Ogg page is 64 bits wide, low half first. For Vorbis it counts
    // samples, so on the last page it gives the length: 88200 / 44100 = 2 s.
    std::string last = "OggS" + std::string(2, '\0') + Le32(static_cast<uint32_t>(samples)) +
                       Le32(static_cast<uint32_t>(samples >> 32)) + std::string(16, '\0');
    return first + last;
}

}  // namespace

// WAV length is data bytes divided by byte rate: 8000 / 16000 = 0.5. The streamed file declares
// 0xffffffff bytes but holds 4000, so the real file end must count. A byte rate of 0 gives no
// length.
TEST(ClipFileTest, GivenSoundFiles_WhenLengthRead_ThenItComesFromTheHeaders) {
    struct Case { const char* name; std::string bytes; std::optional<double> seconds; };
    const Case cases[] = {
        {"lumt-a.wav", Wav(16000, 8000, 8000), 0.5},
        {"lumt-streamed.wav", Wav(16000, 4000, 0xffffffffu), 0.25},  // size left open: to the end
        {"lumt-b.ogg", Ogg(44100, 88200), 2.0},
        {"lumt-text.wav", "not a sound at all", std::nullopt},
        {"lumt-norate.wav", Wav(0, 10, 10), std::nullopt},
    };
    for (const Case& c : cases) {
        TempFile file(c.name, c.bytes);
        const auto seconds = ReadClipDuration(file.path.string());
        // Stops here on a mismatch, so both values are present when they are read below.
        ASSERT_EQ(seconds.has_value(), c.seconds.has_value()) << c.name;
        if (seconds) {
            EXPECT_DOUBLE_EQ(*seconds, *c.seconds) << c.name;
        }
    }
    EXPECT_FALSE(ReadClipDuration("/nonexistent/clip.wav"));
}

TEST(RecordingAudioDeviceTest, GivenTheBeepFixture_WhenLoaded_ThenItsLengthIsReadAndItIsCached) {
    TestApp t;
    auto clip = t.Audio().LoadClip(kBeep);
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->Duration(), 0.5);
    EXPECT_EQ(clip->Name(), "Beep");
    EXPECT_EQ(t.Audio().LoadClip(kBeep), clip);

    LogCapture log;
    // A missing clip is looked up twice but logged once.
    EXPECT_EQ(t.Audio().LoadClip("engine/backend/NoSuchClip"), nullptr);
    EXPECT_EQ(t.Audio().LoadClip("engine/backend/NoSuchClip"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(RecordingAudioDeviceTest, GivenOneShotAndLoopingVoices_WhenTicked_ThenOnlyTheOneShotEnds) {
    TestApp t;
    RecordingAudioDevice& audio = t.Audio();
    auto clip = audio.LoadClip(kBeep);
    const auto once = audio.Play(clip, false, 1);
    const auto looped = audio.Play(clip, true, 1);
    // The beep lasts 0.5 s, so it still plays after 24 ticks and ends on the 25th.
    for (int i = 0; i < 24; ++i) audio.Tick(0.02);  // 0.48 s
    EXPECT_TRUE(audio.IsPlaying(once));
    audio.Tick(0.02);
    EXPECT_FALSE(audio.IsPlaying(once));
    for (int i = 0; i < 100; ++i) audio.Tick(0.02);
    EXPECT_TRUE(audio.IsPlaying(looped));
    // 125 ticks of 0.02 s make 2.5 s. The played time of a looping voice keeps adding up and does
    // not start again with each pass.
    EXPECT_NEAR(*audio.PlayedSec(looped), 2.5, 1e-9);
    EXPECT_EQ(audio.PlayingVoices(), std::vector<AudioDevice::Voice>{looped});
    // Voice 0 stands for no voice.
    EXPECT_EQ(audio.Play(nullptr, false, 1), 0);
}

// Loading a clip leaves no entry; playing, changing the volume and stopping leave one each. The
// volume is recorded after clamping, so 3.0 appears as 1.0.
TEST(RecordingAudioDeviceTest, GivenCallsDuringFrames_WhenRecorded_ThenEachEntryHoldsClipLoopVolumeAndClockTime) {
    TestApp t;
    RecordingAudioDevice& audio = t.Audio();
    auto clip = audio.LoadClip(kBeep);
    t.Frames(5);  // 0.1 s
    const auto voice = audio.Play(clip, true, 0.4f);
    t.Frames(5);
    audio.SetVolume(voice, 3.0f);  // clamped
    EXPECT_EQ(audio.VolumeOf(voice), 1.0f);
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_EQ(audio.VolumeOf(voice), std::nullopt);

    const auto& e = audio.Entries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].kind, Kind::Play);
    EXPECT_EQ(e[0].clip, kBeep);
    EXPECT_TRUE(e[0].loop);
    EXPECT_FLOAT_EQ(e[0].volume, 0.4f);
    EXPECT_NEAR(e[0].timeSec, 0.1, 1e-9);
    EXPECT_EQ(e[1].kind, Kind::SetVolume);
    EXPECT_FLOAT_EQ(e[1].volume, 1.0f);
    EXPECT_NEAR(e[1].timeSec, 0.2, 1e-9);
    EXPECT_EQ(e[2].kind, Kind::Stop);
    EXPECT_EQ(e[2].voice, voice);
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource& Source(bool playOnAwake, bool loop = true) {
        Node& node = t->GetWorld().CreateNode("Player");
        // Waking is what starts PlayOnAwake, so the node sleeps until the clip, loop and volume
        // are set.
        node.SetActive(false);
        AudioSource& source = node.Add<AudioSource>();
        source.ClipPath = kBeep;
        source.Loop = loop;
        source.Volume = 0.5f;
        source.PlayOnAwake = playOnAwake;
        node.SetActive(true);
        return source;
    }
    TestApp t;
};

TEST_F(AudioSourceTest, GivenPlayOnAwake_WhenTheNodeWakes_ThenTheClipPlaysAtItsVolume) {
    AudioSource& source = Source(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.ClipName(), "Beep");
    ASSERT_EQ(t.Audio().Entries().size(), 1u);
    EXPECT_FLOAT_EQ(t.Audio().Entries()[0].volume, 0.5f);
    EXPECT_TRUE(t.Audio().Entries()[0].loop);
}

TEST_F(AudioSourceTest, GivenAPlayingSource_WhenTheSameClipIsSet_ThenItKeepsPlayingAndADifferentOneStopsIt) {
    AudioSource& source = Source(true);
    // Setting the clip that is already playing must not stop or restart it, so the list still
    // holds the one Play entry.
    source.SetClip(t.Audio().LoadClip(kBeep));
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(t.Audio().Entries().size(), 1u);
    // Clearing the clip stops the voice and empties ClipPath too.
    source.SetClip(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.ClipName(), "");
    EXPECT_EQ(source.ClipPath, "");
    source.Play();  // nothing to play
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, GivenAPlayingSource_WhenVolumeSet_ThenTheVoiceChangesAtOnce) {
    AudioSource& source = Source(true);
    const auto voice = t.Audio().PlayingVoices().at(0);
    source.SetVolume(0.19f);
    EXPECT_FLOAT_EQ(*t.Audio().VolumeOf(voice), 0.19f);
    // The field is clamped along with the voice, so Volume reads 0 and not -1.
    source.SetVolume(-1);
    EXPECT_FLOAT_EQ(*t.Audio().VolumeOf(voice), 0.0f);
    EXPECT_FLOAT_EQ(source.Volume, 0.0f);
}

TEST_F(AudioSourceTest, GivenAOneShot_WhenPlayedAgainOrTimePasses_ThenItRestartsAndThenEnds) {
    AudioSource& source = Source(false, false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    t.Seconds(0.3);
    // The beep is 0.5 s long. Without a restart it would have ended at 0.5, yet it still plays 0.4
    // s after this call, and it is over at 0.6 s.
    source.Play();  // from the start again
    t.Seconds(0.4);
    EXPECT_TRUE(source.IsPlaying());
    t.Seconds(0.2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, GivenAPlayingSource_WhenDisabledOrDestroyed_ThenItsVoiceStops) {
    AudioSource& disabled = Source(true);
    disabled.node().SetActive(false);
    EXPECT_FALSE(disabled.IsPlaying());
    disabled.node().SetActive(true);  // plays on awake again
    EXPECT_TRUE(disabled.IsPlaying());

    AudioSource& destroyed = Source(true);
    t->GetWorld().Destroy(&destroyed.node());
    // The destroyed source's voice is checked after a frame has run. The one voice left belongs to
    // the first source, which was switched on again.
    t.Frames();
    EXPECT_EQ(t.Audio().PlayingVoices().size(), 1u);
}

// Setting ClipPath does not load anything by itself. Play loads the clip when needed, even on a
// node that has not woken.
TEST_F(AudioSourceTest, GivenAPathOnASleepingNode_WhenPlayed_ThenTheClipLoadsThen) {
    Node& node = t->GetWorld().CreateNode("Asleep");
    node.SetActive(false);
    AudioSource& source = node.Add<AudioSource>();
    source.ClipPath = kBeep;
    EXPECT_EQ(source.ClipName(), "");
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.ClipName(), "Beep");
}

TEST_F(AudioSourceTest, GivenTheRegistry_WhenAudioComponentsRegistered_ThenContentCanSetTheFields) {
    RegisterAudioComponents();
    const ComponentType* type = ComponentRegistry::Instance().Find("AudioSource");
    ASSERT_NE(type, nullptr);
    // These are the names used in content, which differ from the member names such as ClipPath.
    for (const char* field : {"clip", "loop", "volume", "playOnAwake"}) EXPECT_NE(type->FindField(field), nullptr) << field;
}

TEST(SdlAudioDeviceTest, GivenTheDummyDriver_WhenClipsPlayAndStop_ThenVoicesFollow) {
    // The last argument 0 keeps a driver that the environment has already chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TestApp t;  // for the resource folders
    auto device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    auto clip = device->LoadClip(kBeep);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Duration(), 0.5, 0.01);
    EXPECT_EQ(device->LoadClip(kBeep), clip);

    std::vector<AudioDevice::Voice> voices;
    // Forty voices at once are more than SDL_mixer's default of 8 channels, so the device has to
    // add channels rather than refuse or cut off voices.
    for (int i = 0; i < 40; ++i) voices.push_back(device->Play(clip, true, 0.5f));
    EXPECT_GE(device->ChannelCount(), 40);
    for (auto v : voices) EXPECT_TRUE(device->IsPlaying(v));
    device->Stop(voices[0]);
    EXPECT_FALSE(device->IsPlaying(voices[0]));
    // The freed channel plays a new voice; the old handle does not reach it.
    const auto next = device->Play(clip, true, 1);
    device->Stop(voices[0]);
    EXPECT_TRUE(device->IsPlaying(next));
    EXPECT_EQ(device->Play(nullptr, false, 1), 0);
}

TEST(SdlAudioDeviceTest, GivenNoSoundOutput_WhenOpened_ThenTheRecordingDeviceStandsInWithOneWarning) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied before the variable changes, because setenv may make the pointer from getenv invalid.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    auto device = OpenAudioDevice();
    // Put back before the checks, so tests that run later in this process see the old setting,
    // including no setting at all.
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(dynamic_cast<RecordingAudioDevice*>(device.get()), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no sound output", LogLevel::Warn));
}
