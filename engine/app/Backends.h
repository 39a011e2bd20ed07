#pragma once
// Chooses and builds the backend of a run: a window, or the headless
// offscreen surface.
#include <memory>
#include <string>

#include "engine/backend/Backend.h"

namespace engine {

struct BackendOptions {
    bool headless = false;
    std::string title = "lumt";
    /// Window size in pixels at start (the window is resizable).
    Vec2i windowSize{540, 960};
    /// Surface size of a headless run, in pixels.
    Vec2i headlessScreen{1080, 1920};
    /// Seconds every headless frame advances the clock.
    double headlessFrameDt = 0.02;
};

/// The backend the options ask for; null (logged) when it cannot start.
std::unique_ptr<Backend> MakeBackend(const BackendOptions& options);

}  // namespace engine
