// Opening the windows with the longest lists: the reward list with 200
// rewards and the error log with 1,000 entries, each measured from the call
// that opens it through list filling, layout and its first frame, on the
// headless backend. "first" builds every entry from its template (read
// once and kept); "again" reuses them, as every later open does. On a 54 x 96
// screen the frame's pixels cost next to nothing, so the figure is the
// window's own work; at 1080 x 1920 it adds the software renderer filling
// the screen (a phone's GPU does that part).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "app/GameComponents.h"
#include "engine/app/App.h"
#include "engine/app/EngineComponents.h"
#include "engine/content/SceneLoader.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/scene/World.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "shell/window/GetItemWnd.h"
#include "shell/window/LogErrorWnd.h"
#include "state/DataSvc.h"

using namespace engine;

namespace {

constexpr int kRewards = 200;
constexpr int kLogEntries = 1000;

struct Client {
    std::unique_ptr<App> app;

    explicit Client(Vec2i screen) {
        HeadlessOptions options;
        options.screenSize = screen;
        AppConfig config;
        config.startEpochMs = 1'700'000'000'000;
        app = std::make_unique<App>(MakeHeadlessBackend(options), config);
        RegisterEngineComponents();
        RegisterGameComponents();
        app->Scenes().Load("Boot");
        app->Frame();
        GameRoot::IsPingTimeOut = false;  // no server: keep the notice down
        app->Frame();
        app->Frame();
        AddRewardItems();
        for (int i = 0; i < kLogEntries; ++i)
            DataSvc::Instance->AddLogErrorData({std::tm{}, "背包", "第 " + std::to_string(i) + " 条：物品数据为空"});
    }

    // The tables hold about seventy items; the rewards need two hundred.
    static void AddRewardItems() {
        ResSvc& res = *ResSvc::Instance;
        const std::vector<ItemCfg> real = res.ItemCfg;
        for (int i = 0; i < kRewards; ++i) {
            ::ItemCfg row = real[i % real.size()];
            row.ID = 90000000 + i;
            res.ItemCfg.push_back(row);
        }
    }

    static std::map<int, int> Rewards() {
        std::map<int, int> items;
        for (int i = 0; i < kRewards; ++i) items[90000000 + i] = i + 1;
        return items;
    }

    /// Destroys the entries of a list so the next open builds them again.
    void EmptyList(Node* list) {
        while (list->ChildCount() > 0) {
            Node* child = list->Child(0);
            app->GetWorld().Destroy(child);
            app->GetWorld().ProcessDestroys();
        }
    }
};

template <class Open, class List>
void MeasureOpen(benchmark::State& state, Open open, List list) {
    Client c({static_cast<int>(state.range(1)), static_cast<int>(state.range(2))});
    const bool first = state.range(0) == 0;
    state.SetLabel(first ? "first" : "again");
    for (auto _ : state) {
        state.PauseTiming();
        if (first) c.EmptyList(list());
        state.ResumeTiming();
        open();
        c.app->Frame();
    }
}

void BM_OpenGetItemWnd(benchmark::State& state) {
    const auto rewards = Client::Rewards();
    MeasureOpen(
        state, [&] { GameRoot::ShowAwart(rewards); }, [] { return GameRoot::Instance->getItemWnd->ContentObj; });
}
BENCHMARK(BM_OpenGetItemWnd)->ArgsProduct({{0, 1}, {54}, {96}})->ArgsProduct({{0, 1}, {1080}, {1920}})->Unit(benchmark::kMillisecond);

void BM_OpenLogErrorWnd(benchmark::State& state) {
    MeasureOpen(
        state, [] { GameRoot::Instance->logErrorWnd->SetWndState(true); },
        [] { return GameRoot::Instance->logErrorWnd->ContentObj; });
}
BENCHMARK(BM_OpenLogErrorWnd)->ArgsProduct({{0, 1}, {54}, {96}})->ArgsProduct({{0, 1}, {1080}, {1920}})->Unit(benchmark::kMillisecond);

}  // namespace
