/*
 * Turns BackendOptions into a started backend: the headless flag picks which options struct is
 * filled and which maker gets it, and the fields meant for the other kind are ignored. A
 * std::exception from either maker ends as a log line and null, so callers must check the result.
 */
#include "engine/app/Backends.h"

#include "engine/core/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlBackend.h"

namespace engine {

std::unique_ptr<Backend> MakeBackend(const BackendOptions& options) {
    try {
        if (options.headless) {
            HeadlessOptions headless;
            headless.screenSize = options.headlessScreen;
            headless.frameDtSec = options.headlessFrameDt;
            return MakeHeadlessBackend(headless);
        }
        SdlBackendOptions window;
        window.windowSize = options.windowSize;
        window.title = options.title;
        return MakeSdlBackend(window);
    } catch (const std::exception& e) {
        Log::Error(std::string("backend: ") + e.what());
        return nullptr;
    }
}

}  // namespace engine
