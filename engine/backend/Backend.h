#pragma once
// The platform under the app loop: a window (SDL backend) or an offscreen
// surface with fixed time (headless backend). Everything the engine needs
// from the operating system passes through here.
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/TextInputHost.h"
#include "engine/render/Renderer2D.h"

namespace engine {

class Backend : public TextInputHost {
public:
    virtual ~Backend() = default;
    /// Pushes the operating system's pending events into `input`.
    virtual void PollEvents(Input& input) = 0;
    /// Seconds the coming frame advances the clock.
    virtual double NextFrameDt() = 0;
    /// Drawing surface size in pixels.
    virtual Vec2i ScreenSize() const = 0;
    virtual Renderer2D& Renderer() = 0;
    virtual AudioDevice& Audio() = 0;
    /// Shows the drawn frame (and waits for the display where it has to).
    virtual void Present() = 0;
    /// True for the windowless backend.
    virtual bool Headless() const = 0;
};

}  // namespace engine
