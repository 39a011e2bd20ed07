/*
 * Builds an App on a headless backend and lets a test play it step by step. The options are split
 * between the backend, which gets the screen and frame time, and the app's configuration. Input is
 * either injected straight into the backend or sent through a temporary Automation over the same
 * App. Single pointer events run no frame, so the test must advance the App itself, while text and
 * key presses run one. Reading pixels renders the current state first.
 */
#include "tests/unit/engine/support/TestApp.h"

#include "engine/automation/Automation.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace engine::testing {

std::string TestDataDir() { return LUMT_TEST_DATA_DIR; }

TestApp::TestApp(TestAppOptions options) {
    HeadlessOptions headless;
    headless.screenSize = options.screen;
    headless.frameDtSec = options.frameDtSec;
    auto backend = MakeHeadlessBackend(headless);
    // Taken before the unique_ptr moves into the App, which owns the backend from then on.
    m_Backend = backend.get();
    AppConfig config;
    config.contentRoots = Resources::DefaultRoots();
    config.contentRoots.push_back(TestDataDir());
    for (std::string& root : options.extraRoots) config.contentRoots.push_back(std::move(root));
    config.startEpochMs = options.startEpochMs;
    config.seed = options.seed;
    config.dataDir = options.dataDir;
    config.identity.packageId = options.packageId;
    m_App = std::make_unique<App>(std::move(backend), std::move(config));
}

TestApp::TestApp(Vec2i screen, double frameDtSec) : TestApp([&] {
    TestAppOptions options;
    options.screen = screen;
    options.frameDtSec = frameDtSec;
    return options;
}()) {}

TestApp::~TestApp() = default;

void TestApp::Frames(int count) { Automation(*m_App).Frames(count); }

void TestApp::Seconds(double seconds) { Automation(*m_App).Seconds(seconds); }

void TestApp::Inject(InputEvent::Type type, Vec2 pos, Key key, std::string text) {
    m_Backend->Inject(InputEvent{type, pos, key, std::move(text), {}});
}

void TestApp::PointerDown(Vec2 pos) { Inject(InputEvent::Type::PointerDown, pos); }
void TestApp::PointerMove(Vec2 pos) { Inject(InputEvent::Type::PointerMove, pos); }
void TestApp::PointerUp(Vec2 pos) { Inject(InputEvent::Type::PointerUp, pos); }

void TestApp::Click(Vec2 pos) { Automation(*m_App).ClickAt(pos); }

void TestApp::Type(const std::string& text) {
    Inject(InputEvent::Type::Text, {}, Key::Unknown, text);
    Frames();
}

void TestApp::Press(Key key) {
    Inject(InputEvent::Type::KeyDown, {}, key);
    Inject(InputEvent::Type::KeyUp, {}, key);
    Frames();
}

std::vector<uint8_t> TestApp::Capture() {
    m_App->Render();
    std::vector<uint8_t> rgba;
    Vec2i size;
    if (!m_App->Renderer().ReadPixels(rgba, size)) Log::Error("test capture: cannot read the frame");
    return rgba;
}

Rgba TestApp::PixelAt(int x, int y) {
    const std::vector<uint8_t> rgba = Capture();
    const Vec2i size = m_App->ScreenSize();
    if (x < 0 || y < 0 || x >= size.x || y >= size.y || rgba.empty()) return {0, 0, 0, 0};
    // Rows are stored top first while y counts from the bottom, so the row is flipped. On a
    // 1080x1920 screen (10, 10) is row 1909, byte (1909 * 1080 + 10) * 4 = 8246920.
    const size_t at = (static_cast<size_t>(size.y - 1 - y) * size.x + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

}  // namespace engine::testing
