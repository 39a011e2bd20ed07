// The estate: loading its scene through BuildingSys to its first frame, one
// frame of walking in it, and the resident memory once it is shown.
//
// Scene: the boot scene's services and windows, a character of the store
// staying in the estate, "DongFu_ZaYi" loaded as after login (the loading
// window, the scene's objects, the walker, the main window).
// "EstateSceneLoad" times EnterScene to the end of the first frame that
// shows the scene, rendering included, at 1080 x 1920. "EstateFrame" times
// the simulation of a frame while the walker walks a circle with the wheel's
// steering (walker, camera, triggers, main window); "rss MB" is the
// process's resident memory then (boot, tables, pictures of the estate).
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <string>

#include "bench/GameBoot.h"
#include "bench/HeadlessFrame.h"
#include "estate/scene/BuildingSys.h"
#include "state/DataSvc.h"

namespace {

constexpr int kMaxLoadFrames = 600;

/// The resident set of this process, in megabytes (0 when unknown).
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

/// The booted app with a character staying in the estate.
std::unique_ptr<engine::App> BootedApp(engine::Vec2i screen) {
    auto app = bench::BootGame(screen);
    NetWork::CharacterData character;
    character.Name = "青云子";
    character.Level = 12;
    character.StayScene = NetWork::StayScene::DongFu;
    DataSvc::Instance->SetCharacterData(character);
    return app;
}

/// Enters the estate and runs whole frames until the walker stands in it.
bool EnterEstate(engine::App& app) {
    bool ready = false;
    BuildingSys::Instance->EnterScene([&] { ready = true; });
    for (int i = 0; i < kMaxLoadFrames && !ready; ++i) app.Frame();
    if (ready) app.Frame();  // the first frame that shows it
    return ready;
}

void BM_EstateSceneLoad(benchmark::State& state) {
    auto app = BootedApp({1080, 1920});
    for (auto _ : state)
        if (!EnterEstate(*app)) state.SkipWithError("the estate never loaded");
    app->Shutdown();
}
BENCHMARK(BM_EstateSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EstateFrame(benchmark::State& state) {
    auto app = BootedApp({1080, 1920});
    if (!EnterEstate(*app)) state.SkipWithError("the estate never loaded");
    state.counters["rss MB"] = ResidentMegabytes();
    double angle = 0;
    for (auto _ : state) {
        angle += 0.02;
        BuildingSys::Instance->SetMoveDir({static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))});
        bench::SimulateFrame(*app);
    }
    app->Shutdown();
}
BENCHMARK(BM_EstateFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
