#pragma once
// The game's boot scene on a headless app, with no server to talk to, as the
// game benchmarks start from.
#include <memory>

#include "app/GameComponents.h"
#include "base/events/EventCenter.h"
#include "bench/HeadlessFrame.h"
#include "engine/app/EngineComponents.h"
#include "engine/content/SceneLoader.h"
#include "shell/core/GameRoot.h"

namespace bench {

/// A headless app of `screen` pixels with the boot scene's services and windows up.
inline std::unique_ptr<engine::App> BootGame(engine::Vec2i screen) {
    EventCenter::Clear();
    auto app = MakeHeadlessApp(screen);
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    app->Scenes().Load("Boot");
    app->Frame();
    GameRoot::IsPingTimeOut = false;  // no server: keep the notice down
    return app;
}

}  // namespace bench
