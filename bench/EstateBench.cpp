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

#include "bench/EstateBoot.h"
#include "bench/HeadlessFrame.h"

namespace {

/// The resident set of this process, in megabytes (0 when unknown).
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void BM_EstateSceneLoad(benchmark::State& state) {
    auto app = bench::BootedEstateApp({1080, 1920});
    for (auto _ : state)
        if (!bench::EnterEstate(*app)) state.SkipWithError("the estate never loaded");
    app->Shutdown();
}
BENCHMARK(BM_EstateSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EstateFrame(benchmark::State& state) {
    auto app = bench::BootedEstateApp({1080, 1920});
    if (!bench::EnterEstate(*app)) state.SkipWithError("the estate never loaded");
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
