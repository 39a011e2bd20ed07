// The windowed backend on SDL's dummy video driver: window size, SDL events
// turned into engine input (y up), and frames readable after Present.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/sdl/SdlBackend.h"

using namespace engine;
using Type = InputEvent::Type;

namespace {

// Drives the windowed backend through SDL's own event queue, without needing a display. Mouse,
// Finger and KeyEvent build raw SDL events with unused fields zero. Translate pushes them, lets
// the backend poll, and returns what reached a new Input. Each test opens its own backend, so a
// finger held in one test cannot affect the next. Expected positions rest on the default 540 x 960
// window.
class SdlBackendTest : public ::testing::Test {
protected:
    // Runs before the first SetUp, because SDL reads these variables when it initialises. The
    // final 0 keeps a value that is already set, so a driver chosen from outside wins.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void SetUp() override { backend = MakeSdlBackend(); }

    // Pushes SDL events and returns the engine events they became.
    std::vector<InputEvent> Translate(std::initializer_list<SDL_Event> events) {
        // SDL_PushEvent takes a non-const pointer and copies the event into its queue, so a loop
        // copy is enough.
        for (SDL_Event e : events) SDL_PushEvent(&e);
        Input input;
        // Polling passes the events to the Input, and BeginFrame then opens the frame in which
        // they can be read. The order matters.
        backend->PollEvents(input);
        input.BeginFrame();
        return input.FrameEvents();
    }

    // SDL_Event is a union, so the position must be written through the member that belongs to the
    // type. `which` names the source device.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL gives touch positions as fractions of the window from 0 to 1, with y counted from the
    // top, not as pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Sets the key code only; the scancode stays zero, so keys have to be recognised by code.
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        return e;
    }

    std::unique_ptr<Backend> backend;
};

}  // namespace

TEST_F(SdlBackendTest, GivenDefaultOptions_WhenOpened_ThenThePortraitWindowIsTheScreen) {
    EXPECT_EQ(backend->ScreenSize(), (Vec2i{540, 960}));
    EXPECT_FALSE(backend->Headless());
    EXPECT_GE(backend->NextFrameDt(), 0.0);
}

TEST_F(SdlBackendTest, GivenMouseEvents_WhenPolled_ThenPointerEventsHaveYCountedFromTheBottom) {
    // Flipping is 960 - y: 20 becomes 940 and 960 becomes 0. The last event carries the id SDL
    // gives to mouse events made from touches. It is dropped, as the finger event already reports
    // the touch, so four events in give three out.
    const auto events = Translate({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 30, 40),
                                   Mouse(SDL_MOUSEBUTTONUP, 30, 960), Mouse(SDL_MOUSEMOTION, 1, 1, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Type::PointerDown);
    EXPECT_EQ(events[0].pos, (Vec2{10, 940}));
    EXPECT_EQ(events[1].type, Type::PointerMove);
    EXPECT_EQ(events[1].pos, (Vec2{30, 920}));
    EXPECT_EQ(events[2].type, Type::PointerUp);
    EXPECT_EQ(events[2].pos, (Vec2{30, 0}));
}

TEST_F(SdlBackendTest, GivenTwoFingers_WhenPolled_ThenOnlyTheFirstDrivesThePointer) {
    // Finger 7 presses at (0.5 x 540, 960 - 0.25 x 960) = (270, 720) and owns the pointer, so
    // finger 8's press and move are ignored. After 7 lifts, a new press by 8 takes over at (0,
    // 960). Five events in give three out.
    const auto events = Translate({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
                                   Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), Finger(SDL_FINGERUP, 7, 0.5f, 1.0f),
                                   Finger(SDL_FINGERDOWN, 8, 0.0f, 0.0f)});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Type::PointerDown);
    EXPECT_EQ(events[0].pos, (Vec2{270, 720}));
    EXPECT_EQ(events[1].type, Type::PointerUp);
    EXPECT_EQ(events[1].pos, (Vec2{270, 0}));
    EXPECT_EQ(events[2].type, Type::PointerDown);
    EXPECT_EQ(events[2].pos, (Vec2{0, 960}));
}

TEST_F(SdlBackendTest, GivenKeysTextAndQuit_WhenPolled_ThenTheyBecomeEngineEvents) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "灵");
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    std::strcpy(editing.edit.text, "ling");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Seven events go in and six come out: F1 has no engine key and is dropped. The keypad's Enter
    // arrives as Return, so callers need not tell the two apart.
    const auto events = Translate({KeyEvent(SDL_KEYDOWN, SDLK_LEFT), KeyEvent(SDL_KEYUP, SDLK_a),
                                   KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER), KeyEvent(SDL_KEYDOWN, SDLK_F1), text, editing,
                                   quit});
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].type, Type::KeyDown);
    EXPECT_EQ(events[0].key, Key::Left);
    EXPECT_EQ(events[1].type, Type::KeyUp);
    EXPECT_EQ(events[1].key, Key::A);
    EXPECT_EQ(events[2].key, Key::Return);
    EXPECT_EQ(events[3].type, Type::Text);
    EXPECT_EQ(events[3].text, "灵");
    EXPECT_EQ(events[4].type, Type::Composition);
    EXPECT_EQ(events[4].text, "ling");
    EXPECT_EQ(events[5].type, Type::Quit);
}

TEST_F(SdlBackendTest, GivenTextInput_WhenStartedAndStopped_ThenSdlTextInputFollows) {
    // Input must be off after opening, or the check after StartTextInput would prove nothing.
    EXPECT_FALSE(SDL_IsTextInputActive());
    backend->StartTextInput({10, 100, 200, 40});
    EXPECT_TRUE(SDL_IsTextInputActive());
    backend->StopTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlBackendTest, GivenADrawnFrame_WhenPresented_ThenItCanStillBeRead) {
    Renderer2D& r = backend->Renderer();
    r.Clear(Color::Hex(0x204060));
    const Vertex v[3] = {{{0, 0}, Color::Hex(0xff0000), {}}, {{100, 0}, Color::Hex(0xff0000), {}},
                         {{0, 100}, Color::Hex(0xff0000), {}}};
    // Without indices the three vertices are taken in order as one triangle, here filling the
    // bottom-left corner.
    r.DrawGeometry(nullptr, v, {});
    // SDL does not promise the back buffer's contents after a present, so reading the frame
    // afterwards needs a copy that outlives it.
    backend->Present();
    std::vector<uint8_t> rgba;
    Vec2i size;
    ASSERT_TRUE(r.ReadPixels(rgba, size));
    ASSERT_EQ(size, (Vec2i{540, 960}));
    // Rows run from the top, so row 955 is y 4 from the bottom. With x 5 the pixel lies well
    // inside the triangle.
    const size_t bottomLeft = (static_cast<size_t>(955) * 540 + 5) * 4;
    EXPECT_EQ(rgba[bottomLeft], 255);
    // The first pixel is the top-left corner, outside the triangle, and keeps the clear colour.
    // Checking 0x20 and 0x60 separately would expose swapped red and blue.
    EXPECT_EQ(rgba[0], 0x20);
    EXPECT_EQ(rgba[2], 0x60);
}
