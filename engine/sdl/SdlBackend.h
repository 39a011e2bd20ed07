#pragma once
// The windowed backend: an SDL window with a GPU renderer (the software one
// when no GPU renderer starts), real frame time, mouse/touch/keys/IME text
// as engine input, and SDL_mixer sound.
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/sdl/SdlFonts.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlRenderer;

struct SdlBackendOptions {
    /// Window size in screen points at start.
    Vec2i windowSize{540, 960};
    /// Window title: the product name.
    std::string title = LUMT_PRODUCT_NAME;
    bool resizable = true;
    FontSettings fonts;
};

class SdlBackend : public Backend {
public:
    /// Opens the window; throws std::runtime_error when SDL cannot.
    explicit SdlBackend(const SdlBackendOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// Turns pending SDL events into engine input events.
    void PollEvents(Input& input) override;
    /// Real seconds since the previous call.
    double NextFrameDt() override;
    /// Drawable size in pixels (can exceed the window size in points on high-density screens).
    Vec2i ScreenSize() const override;
    Renderer2D& Renderer() override;
    AudioDevice& Audio() override { return *m_Audio; }
    void Present() override;
    /// Starts SDL text input with the IME placed at `screenRect` (pixels, y up).
    void StartTextInput(const Rect& screenRect) override;
    void StopTextInput() override;
    bool Headless() const override { return false; }

private:
    void Translate(const SDL_Event& event, Input& input);
    /// A window position (points, y down) in screen pixels, y up.
    Vec2 ToScreen(float xPoints, float yPoints) const;
    /// Pixels per window point.
    Vec2 PixelsPerPoint() const;

    SDL_Window* m_Window = nullptr;
    std::unique_ptr<SdlRenderer> m_Renderer;
    std::unique_ptr<AudioDevice> m_Audio;
    uint64_t m_LastCounter = 0;
    int64_t m_Finger = -1;  // the touch that drives the pointer, -1 for none
};

/// A windowed backend with these options; throws std::runtime_error when no window opens.
std::unique_ptr<Backend> MakeSdlBackend(const SdlBackendOptions& options = {});

}  // namespace engine
