#pragma once
// The benchmarks' app on the headless backend, and its frame without the
// parts that are not the game's own work (input, audio, rendering).
#include <memory>

#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/World.h"

namespace bench {

/// An app on a headless `screen`-pixel surface, its clock at a fixed epoch.
inline std::unique_ptr<engine::App> MakeHeadlessApp(engine::Vec2i screen) {
    engine::HeadlessOptions options;
    options.screenSize = screen;
    engine::AppConfig config;
    config.startEpochMs = 1'700'000'000'000;
    return std::make_unique<engine::App>(engine::MakeHeadlessBackend(options), config);
}

/// The simulation of one frame of a fixed step, in App::Frame's order:
/// clock (so timers and delayed destroys run), starts, Update, routines, the
/// fixed step and physics, destroys.
inline void SimulateFrame(engine::App& app) {
    const float dt = engine::Clock::FixedDt();
    engine::World& world = app.GetWorld();
    app.GetClock().Advance(engine::Clock::kFixedDt);
    world.FlushStarts();
    world.Update(dt);
    world.RunRoutines();
    world.FixedUpdate(dt);
    app.Physics().Step(dt);
    world.ProcessDestroys();
}

}  // namespace bench
