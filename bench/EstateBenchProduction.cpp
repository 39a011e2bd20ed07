// The estate at work: the simulation time of one frame with every herb
// field planted (four fields of 16 plants, growing and ripening), every
// tree's chopping game running (its marker sweeping the gauge), and the
// walker standing in the herb storage unloading a piece every 0.05 s, each
// a flying icon (a walker stands in one storage at a time, so the wood
// storage idles), and a refining burning in the alchemy room's furnace
// (lit again whenever it ends, so every frame has one under way).
#include <benchmark/benchmark.h>

#include "bench/EstateBoot.h"
#include "bench/HeadlessFrame.h"
#include "engine/scene/Node.h"
#include "estate/alchemy/LianDanFangWnd.h"
#include "estate/production/LingShuItem.h"
#include "estate/scene/YangChengMgr.h"

namespace {

constexpr int kRipeFrames = 300;        // six seconds: plants and trees ripe
constexpr int kFarFromEmpty = 1000000;  // what the walker carries, never unloaded within the run
const engine::Vec2 kInHerbStorage{-3, -4.85f};
constexpr int kPill = 20200011;

void OpenEveryField() {
    NetWork::PlotData herbs;
    herbs.ResType = NetWork::BaseResType::LingCao;
    herbs.CurrentUnLockPosition = 4;
    for (int i = 0; i < 4; ++i) herbs.PlotItemLockDic[i] = true;
    DataSvc::Instance->SetPlotData(herbs);
}

void RunEveryChoppingGame(const YangChengMgr& mgr) {
    for (LingShuItem* tree : mgr.lingShuItems) {
        tree->GameObj->SetActive(true);
        tree->IsGameActice = true;
    }
}

// A refining as the recipe window starts one: the room window shown, the furnace lit.
void KeepRefining() {
    BuildingSys& sys = *BuildingSys::Instance;
    if (sys.lianDanFangWnd->IsStartLianDan) return;
    sys.SetLianDanFangStage(true);
    sys.StartLianDian({{kPill, 3}});
}

void BM_EstateProductionFrame(benchmark::State& state) {
    auto app = bench::BootedEstateApp({1080, 1920});
    OpenEveryField();
    if (!bench::EnterEstate(*app)) state.SkipWithError("the estate never loaded");
    YangChengMgr& mgr = *BuildingSys::Instance->SceneMgr();
    DataSvc::Instance->SetPlayerGetItemCount(NetWork::BaseResType::LingCao, kFarFromEmpty);
    mgr.GetPlayer()->SetWorldPosition({kInHerbStorage, 0});
    for (int i = 0; i < kRipeFrames; ++i) bench::SimulateFrame(*app);
    RunEveryChoppingGame(mgr);
    for (auto _ : state) {
        KeepRefining();
        bench::SimulateFrame(*app);
    }
    app->Shutdown();
}
BENCHMARK(BM_EstateProductionFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
