/*
 * Runs the window, renderer, sound output and input of an app on SDL. Polled SDL events are
 * translated one by one and pushed into Input, with pointer positions turned from SDL's top-left
 * origin into output pixels with y pointing up. That conversion rests on the renderer's output
 * size, which is refreshed when the window changes size. Setup acquires SDL video, window,
 * renderer and audio in that order, and teardown releases them in reverse.
 */
#include "engine/sdl/SdlBackend.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {
namespace {

Key ToKey(SDL_Keycode code) {
    // Relies on Key listing A to Z and Num0 to Num9 without gaps, in the same order as SDL: SDLK_c
    // is 2 past SDLK_a, so it becomes Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    switch (code) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_TAB: return Key::Tab;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return Key::Unknown;
    }
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
    // Null comes back only when the software renderer fails as well; SDL_GetError then holds the
    // reason for the caller.
    if (SDL_Renderer* gpu = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
        return gpu;
    Log::Warn(std::string("no GPU renderer (") + SDL_GetError() + "); drawing in software");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SdlBackend::SdlBackend(const SdlBackendOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.windowSize.x, options.windowSize.y, flags);
    SDL_Renderer* renderer = m_Window ? CreateRenderer(m_Window) : nullptr;
    if (!renderer) {
        // Copied before the cleanup, whose SDL calls could replace the message. The cleanup is
        // done by hand because a constructor that throws never reaches the destructor.
        const std::string reason = SDL_GetError();
        if (m_Window) SDL_DestroyWindow(m_Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open the window: " + reason);
    }
    m_Renderer = std::make_unique<SdlRenderer>(renderer, true, options.fonts);
    // Missing sound is not fatal: a recording device takes its place.
    m_Audio = OpenAudioDevice();
    // SDL starts with text input on; keys must not type until a field asks.
    SDL_StopTextInput();
    // Taken last, so the first frame time does not include the setup above.
    m_LastCounter = SDL_GetPerformanceCounter();
}

SdlBackend::~SdlBackend() {
    m_Audio.reset();
    // The renderer draws into the window, so it has to go first.
    m_Renderer.reset();
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Returns the seconds since the previous call, or since construction for the first one. Each call
// moves the mark, so a second call within a frame would return only the short time in between.
// Long stalls are returned in full.
double SdlBackend::NextFrameDt() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double dt = static_cast<double>(now - m_LastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    m_LastCounter = now;
    return dt;
}

Vec2i SdlBackend::ScreenSize() const { return m_Renderer->OutputSize(); }

Renderer2D& SdlBackend::Renderer() { return *m_Renderer; }

void SdlBackend::Present() { m_Renderer->Present(); }

// SDL gives window and mouse coordinates in points, while drawing uses pixels. An 800x600 window
// with a 1600x1200 output yields {2, 2}; a zero-sized window yields 1 and avoids dividing by zero.
Vec2 SdlBackend::PixelsPerPoint() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_Window, &w, &h);
    const Vec2i pixels = m_Renderer->OutputSize();
    return {w > 0 ? static_cast<float>(pixels.x) / w : 1.0f, h > 0 ? static_cast<float>(pixels.y) / h : 1.0f};
}

Vec2 SdlBackend::ToScreen(float xPoints, float yPoints) const {
    const Vec2 scale = PixelsPerPoint();
    // With scale 2 and an output 1200 pixels high, the point (100, 50) becomes (200, 1100).
    return {xPoints * scale.x, static_cast<float>(m_Renderer->OutputSize().y) - yPoints * scale.y};
}

void SdlBackend::PollEvents(Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event, input);
}

void SdlBackend::Translate(const SDL_Event& event, Input& input) {
    using Type = InputEvent::Type;
    auto pointer = [&](Type type, Vec2 pos) { input.Push(InputEvent::PointerAt(type, pos)); };
    const Vec2i pixels = m_Renderer->OutputSize();
    switch (event.type) {
        case SDL_QUIT: input.Push(InputEvent::QuitEvent()); break;
        case SDL_WINDOWEVENT:
            // Later pointer conversions depend on this size, not just drawing.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m_Renderer->RefreshOutputSize();
            break;
        // Touch arrives as finger events; SDL's mouse copies of them are skipped.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Buttons other than the left one produce no input.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            pointer(event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp,
                    ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer(Type::PointerMove, ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One primary pointer: the first finger down until it lifts.
            if (event.type == SDL_FINGERDOWN && m_Finger < 0) m_Finger = event.tfinger.fingerId;
            // A negative m_Finger means no finger is tracked. Other fingers are ignored, and one
            // still down when the primary lifts does not take over; it has to touch again.
            if (event.tfinger.fingerId != m_Finger) break;
            // Finger positions are fractions of the window, so they scale straight to pixels
            // without ToScreen: y = 0.25 on a 1200 pixel output gives 900.
            const Vec2 pos{event.tfinger.x * pixels.x, (1.0f - event.tfinger.y) * pixels.y};
            const Type type = event.type == SDL_FINGERDOWN   ? Type::PointerDown
                              : event.type == SDL_FINGERUP ? Type::PointerUp
                                                           : Type::PointerMove;
            if (type == Type::PointerUp) m_Finger = -1;
            pointer(type, pos);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Keys without a mapping are dropped here. Repeats from a held key are not filtered,
            // so they arrive as further KeyDown events.
            const Key key = ToKey(event.key.keysym.sym);
            if (key == Key::Unknown) break;
            input.Push(InputEvent::KeyEvent(event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp, key));
            break;
        }
        case SDL_MOUSEWHEEL: {
            // The position is asked for separately and, like other mouse positions, is in points.
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            input.Push(InputEvent::WheelAt(ToScreen(static_cast<float>(x), static_cast<float>(y)),
                                           {event.wheel.preciseX, event.wheel.preciseY}));
            break;
        }
        // Text carries committed input; Composition carries the text an input method is still
        // editing.
        case SDL_TEXTINPUT: input.Push(InputEvent::TextEvent(Type::Text, event.text.text)); break;
        case SDL_TEXTEDITING: input.Push(InputEvent::TextEvent(Type::Composition, event.edit.text)); break;
        default: break;
    }
}

// Reverses ToScreen for the rectangle that tells the input method where the field is. SDL wants
// the top edge, which is yMax here: with scale 2 and height 1200, a field with yMax 1100 gets y =
// (1200 - 1100) / 2 = 50. Fractions are cut off by the integer casts.
void SdlBackend::StartTextInput(const Rect& screenRect) {
    const Vec2 scale = PixelsPerPoint();
    const float height = static_cast<float>(m_Renderer->OutputSize().y);
    SDL_Rect rect{static_cast<int>(screenRect.x / scale.x), static_cast<int>((height - screenRect.yMax()) / scale.y),
                  static_cast<int>(screenRect.w / scale.x), static_cast<int>(screenRect.h / scale.y)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void SdlBackend::StopTextInput() { SDL_StopTextInput(); }

// A failed start surfaces as the constructor's std::runtime_error, not as a null pointer.
std::unique_ptr<Backend> MakeSdlBackend(const SdlBackendOptions& options) {
    return std::make_unique<SdlBackend>(options);
}

}  // namespace engine
