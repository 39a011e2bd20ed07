#pragma once
// The windowless backend: SDL's software renderer draws into an offscreen
// surface, every frame advances the clock by the same fixed time, and the
// only input is what automation injects. Same inputs give the same pixels.
// Needs no display and no SDL video or audio subsystem.
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/backend/Backend.h"
#include "engine/sdl/SdlFonts.h"

struct SDL_Surface;

namespace engine {

class SdlRenderer;

struct HeadlessOptions {
    /// Offscreen surface size in pixels.
    Vec2i screenSize{1080, 1920};
    /// Seconds every frame advances the clock.
    double frameDtSec = 0.02;
    FontSettings fonts;
};

class HeadlessBackend : public Backend {
public:
    /// Throws std::invalid_argument for a non-positive size or frame time.
    explicit HeadlessBackend(const HeadlessOptions& options);
    ~HeadlessBackend() override;

    /// Moves the injected events into `input`.
    void PollEvents(Input& input) override;
    /// The fixed frame time in seconds.
    double NextFrameDt() override { return m_FrameDtSec; }
    /// Offscreen surface size in pixels.
    Vec2i ScreenSize() const override;
    Renderer2D& Renderer() override;
    AudioDevice& Audio() override { return m_Audio; }
    void Present() override;
    /// Records that text input is open over `screenRect` (pixels, y up).
    void StartTextInput(const Rect& screenRect) override;
    void StopTextInput() override;
    bool Headless() const override { return true; }

    /// Queues an event for the next PollEvents.
    void Inject(InputEvent event) { m_Injected.push_back(std::move(event)); }
    /// Changes the fixed frame time (seconds, > 0).
    void SetFrameDt(double dtSec);
    /// The rectangle of the open text input; none while it is closed.
    const std::optional<Rect>& TextInputRect() const { return m_TextInputRect; }
    /// The audio record.
    RecordingAudioDevice& Recorder() { return m_Audio; }
    /// Frames presented so far.
    int64_t PresentedFrames() const { return m_Presented; }

private:
    struct SurfaceDeleter { void operator()(SDL_Surface* s) const; };

    double m_FrameDtSec;
    // Declared before the renderer: the renderer draws into it and goes first.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> m_Surface;
    std::unique_ptr<SdlRenderer> m_Renderer;
    RecordingAudioDevice m_Audio;
    std::vector<InputEvent> m_Injected;
    std::optional<Rect> m_TextInputRect;
    int64_t m_Presented = 0;
};

/// A headless backend with these options.
std::unique_ptr<HeadlessBackend> MakeHeadlessBackend(const HeadlessOptions& options = {});

}  // namespace engine
