#pragma once
// An App on the headless backend, for engine and game tests.
//
//   TestApp t;                                   // 1080x1920 pixels, 0.02 s frames
//   TestApp t(Vec2i{1080, 2340}, 0.05);          // another screen (and frame time)
//   TestApp t(options);                          // TestAppOptions for the rest
//   Node& n = t->GetWorld().CreateNode("A");     // t-> is the App
//   t.Frames(3);                                 // three whole frames
//   t.Seconds(1.5);                              // frames until 1.5 s more game time
//   t.Click({540, 960});                         // press and release there (pixels, y up)
//   t.Type("你好");                               // committed text for the focused field
//   Rgba p = t.PixelAt(10, 10);                  // renders, then reads a pixel (y up)
//   t.Audio().Entries();                         // what would have been heard
//
// Content roots: the repository's content folders, then tests/data, then
// `extraRoots`. The clock starts at a fixed epoch so dates are repeatable.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/scene/World.h"

namespace engine::testing {

struct TestAppOptions {
    Vec2i screen{1080, 1920};
    double frameDtSec = 0.02;
    std::vector<std::string> extraRoots;
    /// 2023-11-14 22:13:20 UTC.
    int64_t startEpochMs = 1'700'000'000'000;
    uint64_t seed = 1;
    /// The app's data folder; empty = a fresh temporary one.
    std::string dataDir;
    /// The application's package identifier (which build it is).
    std::string packageId = AppIdentity{}.packageId;
};

/// One pixel: red, green, blue, alpha bytes.
using Rgba = std::array<uint8_t, 4>;

class TestApp {
public:
    explicit TestApp(TestAppOptions options = {});
    /// A screen of `screen` pixels and frames of `frameDtSec` seconds.
    explicit TestApp(Vec2i screen, double frameDtSec = 0.02);
    ~TestApp();

    App& app() { return *m_App; }
    App* operator->() { return m_App.get(); }
    HeadlessBackend& Backend() { return *m_Backend; }
    RecordingAudioDevice& Audio() { return m_Backend->Recorder(); }

    /// Runs `count` frames.
    void Frames(int count = 1);
    /// Runs frames until at least `seconds` more game time has passed.
    void Seconds(double seconds);

    /// Injects pointer events for the next frame (pixels, y up).
    void PointerDown(Vec2 pos);
    void PointerMove(Vec2 pos);
    void PointerUp(Vec2 pos);
    /// Down, one frame, up, one frame.
    void Click(Vec2 pos);
    /// Injects committed text, then runs one frame.
    void Type(const std::string& text);
    /// Injects a key press and release, then runs one frame.
    void Press(Key key);

    /// Renders the current state and returns its RGBA pixels, top row first.
    std::vector<uint8_t> Capture();
    /// Renders the current state and returns the pixel at (x, y) counted from the bottom-left.
    Rgba PixelAt(int x, int y);

private:
    void Inject(InputEvent::Type type, Vec2 pos = {}, Key key = Key::Unknown, std::string text = {});

    HeadlessBackend* m_Backend;
    std::unique_ptr<App> m_App;
};

/// The folder of the tests' own resource files (tests/data).
std::string TestDataDir();

}  // namespace engine::testing
