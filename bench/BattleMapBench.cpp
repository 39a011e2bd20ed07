// A dungeon battle on its shipped scene: loading it to the first frame, and
// one frame at its busiest.
//
// Scene: the boot scene's services and windows, a level-30 character, the
// dungeon map 30101 on "Battle_FuBen01" started through BattleSys as the
// dungeon window does (bare-handed plan).
// "BattleSceneLoad" times StartBattle to the end of the first frame with
// the battle under way, rendering included, at 1080 x 1920.
// "DungeonBusiestFrame" times the simulation of a frame (fighters, cages,
// traps, veins, bullets, physics) once every cage is full: the cages'
// spawn limits are lifted and their living limits raised to five, the
// dormant side chamber is opened, the player stands on an ore vein beside
// the ground fire with a billion hit points and casts automatically, and
// the monsters never die (so the counts hold). Ten seconds of battle run
// before the measured frames.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/events/EventCenter.h"
#include "battle/entity/EntityPlayer.h"
#include "battle/flow/BattleSys.h"
#include "battle/map/BattleMapMgr.h"
#include "battle/map/KuangShiItem.h"
#include "battle/map/MonsterCageItem.h"
#include "bench/GameBoot.h"
#include "bench/HeadlessFrame.h"
#include "engine/scene/Node.h"
#include "state/DataSvc.h"

namespace {

constexpr int kDungeon = 30101;
constexpr int kMaxLoadFrames = 600;
constexpr int kCageLimit = 5;

std::unique_ptr<engine::App> BootedApp(engine::Vec2i screen) {
    auto app = bench::BootGame(screen);
    NetWork::CharacterData character;
    character.Name = "青云子";
    character.Level = 30;
    DataSvc::Instance->SetCharacterData(character);
    return app;
}

BattlerMgr& Battle() { return *BattleSys::Instance->battlerMgr; }

/// Starts the dungeon and runs whole frames until it is under way.
bool StartDungeon(engine::App& app) {
    BattleSys::Instance->StartBattle(kDungeon, {});
    for (int i = 0; i < kMaxLoadFrames; ++i) {
        app.Frame();
        if (Battle().m_BattleState == BattleState::UnderWay) return true;
    }
    return false;
}

void BM_BattleSceneLoad(benchmark::State& state) {
    auto app = BootedApp({1080, 1920});
    for (auto _ : state)
        if (!StartDungeon(*app)) state.SkipWithError("the dungeon never began");
    app->Shutdown();
}
BENCHMARK(BM_BattleSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

/// Every cage of the map, full and endless; the side chamber open.
void FillCages(engine::Node& mapRoot) {
    mapRoot.ForEach([](engine::Node& n) {
        if (auto* cage = n.Get<MonsterCageItem>()) {
            cage->IsAction = true;
            cage->MaxCount = kCageLimit;
            cage->MaxCreatTimes = 1'000'000;
            cage->CreatMonsterTime = 0;
            cage->StartCreatMonsterTime = 0;
        }
    });
}

engine::Vec2 FirstVein(engine::Node& mapRoot) {
    engine::Vec2 at{};
    bool found = false;
    mapRoot.ForEach([&](engine::Node& n) {
        if (!found && n.Get<KuangShiItem>()) {
            at = n.WorldPosition().xy();
            found = true;
        }
    });
    return at;
}

/// Keeps every fighter alive, so the frame's load stays what it is.
void Immortal(BattlerMgr& battle) {
    for (EntityBase* fighter : battle.Fighters()) fighter->damageUnit.CurrentHp = 1e9f;
}

void BM_DungeonBusiestFrame(benchmark::State& state) {
    auto app = BootedApp({1080, 1920});
    if (!StartDungeon(*app)) return state.SkipWithError("the dungeon never began");
    engine::Node& mapRoot = Battle().battleMapMgr->node();
    FillCages(mapRoot);
    EntityPlayer& player = *Battle().entitySelfPlayer;
    player.Object()->SetWorldPosition({FirstVein(mapRoot), 0});
    for (int i = 0; i < 500; ++i) {
        Immortal(Battle());
        bench::SimulateFrame(*app);
    }
    state.counters["fighters"] = static_cast<double>(Battle().Fighters().size());
    if (Battle().m_BattleState != BattleState::UnderWay) return state.SkipWithError("the battle ended");
    int near = 0;
    for (const EntityBase* fighter : Battle().EntityList(EntityType::Enemy))
        near += (fighter->Position() - player.Position()).Length() < 4;
    state.counters["beside the player"] = near;
    for (auto _ : state) {
        state.PauseTiming();
        Immortal(Battle());
        state.ResumeTiming();
        bench::SimulateFrame(*app);
    }
    app->Shutdown();
}
BENCHMARK(BM_DungeonBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace
