// The bag with 1,000 props: opening it to its first frame, and one frame of
// scrolling it by a row and a half. Only the cells in view exist, so both
// figures stay flat however much the player holds. "first" builds the cells
// from their template; "again" reuses them, as every later open does.
// Measured on a 54 x 96 screen, where the frame's pixels cost next to nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/GameBoot.h"
#include "engine/app/App.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollRect.h"
#include "gear/bag/KnapsackWnd.h"
#include "mainscreen/MainSys.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

using namespace engine;

namespace {

constexpr int kItems = 1000;
constexpr int kFirstID = 91000000;

struct Bag {
    std::unique_ptr<App> app;

    Bag() : app(bench::BootGame({54, 96})) {
        app->Frame();
        HoldProps();
    }

    // The tables hold a few dozen props; the bag needs a thousand.
    static void HoldProps() {
        ResSvc& res = *ResSvc::Instance;
        ::ItemCfg prop{};
        for (const ::ItemCfg& row : res.ItemCfg)
            if (row.Type == static_cast<int>(NetWork::ItemType::Item)) prop = row;
        std::vector<NetWork::ItemData> items;
        for (int i = 0; i < kItems; ++i) {
            ::ItemCfg row = prop;
            row.ID = kFirstID + i;
            row.ItemLevel = i % 9;
            row.Quality = 1 + i % 5;
            res.ItemCfg.push_back(row);
            items.push_back({1001, row.ID, 1 + i % 7});
        }
        DataSvc::Instance->SetItemDataList(items);
    }

    KnapsackWnd& Wnd() { return *MainSys::Instance->knapsackWnd; }
    void EmptyList() {
        Node* list = Wnd().ContentObj;
        while (list->ChildCount() > 0) {
            app->GetWorld().Destroy(list->Child(0));
            app->GetWorld().ProcessDestroys();
        }
    }
};

void BM_OpenKnapsack(benchmark::State& state) {
    Bag bag;
    const bool first = state.range(0) == 0;
    state.SetLabel(first ? "first" : "again");
    for (auto _ : state) {
        state.PauseTiming();
        bag.Wnd().SetWndState(false);
        bag.app->Frame();
        if (first) bag.EmptyList();
        state.ResumeTiming();
        MainSys::Instance->SetKnapsackWndStage(true);
        bag.app->Frame();
    }
    state.counters["cells"] = static_cast<double>(bag.Wnd().Cells().CellCount());
}
BENCHMARK(BM_OpenKnapsack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScrollKnapsack(benchmark::State& state) {
    Bag bag;
    MainSys::Instance->SetKnapsackWndStage(true);
    bag.app->Frame();
    auto* scroll = bag.Wnd().ContentObj->GetInParent<ScrollRect>();
    float position = 1;
    for (auto _ : state) {
        // A row and a half of a thousand props' 200 rows, down and back up again.
        position -= 0.0075f;
        if (position < 0) position = 1;
        scroll->SetVerticalNormalizedPosition(position);
        bag.app->Frame();
    }
    state.counters["cells"] = static_cast<double>(bag.Wnd().Cells().CellCount());
}
BENCHMARK(BM_ScrollKnapsack)->Unit(benchmark::kMillisecond);

}  // namespace
