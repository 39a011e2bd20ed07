// One battle frame at full load, with the heap allocations it makes.
//
// Scene: the boot scene's services and a battle under way on a 40 x 40
// arena: 200 monsters (100 Teammate, 100 Enemy, in a checkerboard) with
// their AI on, biting each other; 1,000 arrows crossing the arena and 100
// warning areas turning after their targets. Every fighter has ten million
// hit points, the arrows a flight of a million units and the warnings an
// hour, so the counts hold over the measured frames; an arrow that leaves
// the arena comes back in at the opposite edge (moved between timed frames).
// Five seconds of battle run before the measured frames, so the fighters
// have closed in and the pools of floating numbers are filled. The bites
// fall into step (all fighters engage at once), so frames with many casts
// alternate with quiet ones: "worst ms" is the slowest measured frame in
// this thread's CPU time, so another process taking the core does not count.
//
// "BattleFrame" times the simulation alone: fighters' decisions and
// cooldowns, the effect queue, bullets and warnings, the physics step.
// "BattleFrameWithRender" times App::Frame on a 54 x 96 screen, which adds
// the headless renderer's collecting, sorting and drawing.
//
// Allocations are counted by replacing the global operator new of this
// benchmark binary (a relaxed atomic count; every benchmark here pays it).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "battle/entity/EntityMonster.h"
#include "battle/flow/BattlerMgr.h"
#include "battle/skill/BulletItem.h"
#include "battle/skill/EntitySkill.h"
#include "battle/skill/WarningFXItem.h"
#include "bench/GameBoot.h"
#include "bench/HeadlessFrame.h"
#include "engine/scene/Node.h"
#include "res/ResSvc.h"
#include "tables/ConfigTables.h"

namespace {

std::atomic<uint64_t> g_Allocations{0};
std::atomic<uint64_t> g_AllocatedBytes{0};

void* CountedAlloc(std::size_t size, std::size_t alignment) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    g_AllocatedBytes.fetch_add(size, std::memory_order_relaxed);
    void* p = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        p = std::malloc(size ? size : 1);
    } else if (posix_memalign(&p, alignment, size ? size : 1) != 0) {
        p = nullptr;
    }
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

// The array and nothrow forms of the standard library call these.
void* operator new(std::size_t size) { return CountedAlloc(size, 0); }
void* operator new(std::size_t size, std::align_val_t align) {
    return CountedAlloc(size, static_cast<std::size_t>(align));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kMonster = 20001;  // m_wolf: bites within 1.5 units every 1.5 s, sees 8 units
constexpr int kColumns = 20;
constexpr int kRows = 10;        // 200 fighters
constexpr float kHalfArena = 20;  // the arena is 40 x 40 units about the origin
constexpr float kHitPoints = 1e7f;  // small enough that a float still shows every hit
constexpr int kArrowsPerVolley = 10;  // one volley from each of the first 100 fighters
constexpr int kArrowSkill = 90100001;
constexpr int kArrowBullet = 90100001;
constexpr int kWarningSkill = 90100002;  // one warning from each of the other 100
constexpr int kWarningBullet = 90100002;
constexpr int kWarmUpFrames = 250;
constexpr int kRenderWarmUpFrames = 10;
constexpr int kFrames = 500;       // ten seconds of battle
constexpr int kArenaCheckEvery = 25;  // frames between putting arrows back into the arena

// Decisions come every 0.1 s; offsetting the fighters' counters spreads them
// over five frames, as fighters that entered at different times are.
constexpr float kDecisionStagger = 0.02f;
constexpr int kDecisionPhases = 5;

::SkillCfg SkillRow(int id, int bullet) {
    ::SkillCfg row;
    row.ID = id;
    row.Target = static_cast<int>(SkillTargetType::Enemy);
    row.ReleaseRange = 2 * kHalfArena;
    row.SkillMultiplier = 1;
    row.SkillBullet = std::to_string(bullet);
    return row;
}

::SkillBulletCfg BulletRow(int id, const std::string& prefab) {
    ::SkillBulletCfg row;
    row.ID = id;
    row.BulletPrefab = prefab;
    row.ReleaseRange = 3 * kHalfArena;
    row.BulletNum = 1;
    row.SkillParent = static_cast<int>(SkillParent::Middle);
    row.Target = static_cast<int>(SkillTargetType::Enemy);
    row.GetTargetType = static_cast<int>(GetTargetType::DisMin);
    row.DamageType = static_cast<int>(DamageType::TouchEnemy);
    row.ButtleEffect = "1";  // ReduceHp
    return row;
}

// A volley of arrows in a star around the caster's nearest foe, flying 2 units a second.
::SkillBulletCfg ArrowRow() {
    ::SkillBulletCfg row = BulletRow(kArrowBullet, "bl_arrow");
    row.BulletNum = kArrowsPerVolley;
    row.Offset = "0;36;72;108;144;180;216;252;288;324";
    row.MoveType = static_cast<int>(BulletMoveType::Translate);
    row.MoveSpeed = 2;
    row.MoveDis = 1e6f;
    return row;
}

// A warning area of an hour that keeps facing its target.
::SkillBulletCfg WarningRow() {
    ::SkillBulletCfg row = BulletRow(kWarningBullet, "bl_fire");
    row.WarningFX = "warn_circle";
    row.WarningTime = 3'600'000;
    row.WarningMove = static_cast<int>(WarningMoveType::LookTargetAndFollow);
    return row;
}

template <class T>
size_t CountAlive(const engine::Node& node) {
    if (node.DestroyPending()) return 0;
    size_t count = node.Get<T>() ? 1 : 0;
    for (size_t i = 0; i < node.ChildCount(); ++i) count += CountAlive<T>(*node.Child(i));
    return count;
}

// Wraps a coordinate into [-kHalfArena, kHalfArena).
float IntoArena(float v) {
    if (v >= kHalfArena) return v - 2 * kHalfArena;
    if (v < -kHalfArena) return v + 2 * kHalfArena;
    return v;
}

class BattleScene {
public:
    explicit BattleScene(engine::Vec2i screen) : m_App(bench::BootGame(screen)) {
        AddRows();
        StartBattle();
        SpawnFighters();
        Cast();
        for (int i = 0; i < kWarmUpFrames; ++i) bench::SimulateFrame(*m_App);
        KeepArrowsInArena();
    }

    engine::App& App() { return *m_App; }
    /// Puts the arrows that left the arena back in at the opposite edge (any
    /// distance out: one wrap per axis is enough for the warm-up's ten units).
    void KeepArrowsInArena() {
        for (const engine::NodeRef& ref : m_Arrows) {
            engine::Node* arrow = ref.Get();
            if (!arrow) continue;
            const Vec3 p = arrow->WorldPosition();
            const Vec3 wrapped{IntoArena(p.x), IntoArena(p.y), p.z};
            if (!(wrapped == p)) arrow->SetWorldPosition(wrapped);
        }
    }
    /// What the frames held, as counters: fighters alive, bullets and warning areas.
    void Report(benchmark::State& state) {
        size_t fighters = 0;
        for (const EntityBase* e : m_Battle->Fighters()) fighters += e->Alive() ? 1 : 0;
        state.counters["fighters"] = static_cast<double>(fighters);
        state.counters["bullets"] = static_cast<double>(Alive<BulletItem>());
        state.counters["warnings"] = static_cast<double>(Alive<WarningFXItem>());
    }

private:
    template <class T>
    size_t Alive() {
        engine::World& world = m_App->GetWorld();
        return CountAlive<T>(world.SceneRoot()) + CountAlive<T>(world.PersistentRoot());
    }

    static void AddRows() {
        ResSvc& res = *ResSvc::Instance;
        res.SkillCfg.Fill({SkillRow(kArrowSkill, kArrowBullet), SkillRow(kWarningSkill, kWarningBullet)});
        res.SkillBulletCfg.Fill({ArrowRow(), WarningRow()});
    }

    void StartBattle() {
        engine::Node* root = m_App->GetWorld().FindPath("GameRoot");
        m_Battle = &BattlerMgr::Ensure(*root);
        m_Battle->InitBase(BattleType::Challenge, -1);
        engine::Node& arena = m_App->GetWorld().CreateNode("Arena");
        m_Battle->BulletGroupObj = arena.CreateChild("BulletGroup").Ref();
        m_Battle->AwardItemGroup = arena.CreateChild("AwardItemGroup").Ref();
        m_Battle->Begin();
    }

    void SpawnFighters() {
        const float spacingX = 2 * kHalfArena / kColumns;
        const float spacingY = 2 * kHalfArena / kRows;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const EntityType side = (row + column) % 2 == 0 ? EntityType::Teammate : EntityType::Enemy;
                const Vec2 at{-kHalfArena + (column + 0.5f) * spacingX, -kHalfArena + (row + 0.5f) * spacingY};
                EntityMonster& monster = m_Battle->SpawnMonster(kMonster, 1, side, at);
                monster.damageUnit.HpBase = monster.damageUnit.CurrentHp = kHitPoints;
                monster.CheckCountTime = static_cast<float>(column % kDecisionPhases) * kDecisionStagger;
            }
    }

    void Cast() {
        const ConfigTables& tables = *ResSvc::Instance;
        const std::vector<EntityBase*> fighters = m_Battle->Fighters();
        for (size_t i = 0; i < fighters.size(); ++i) {
            const int skill = i < fighters.size() / 2 ? kArrowSkill : kWarningSkill;
            std::make_shared<EntitySkill>()->Init(*fighters[i], tables.GetSkillCfg(skill), *m_Battle->skillMgr);
        }
        const engine::Node& group = *m_Battle->BulletGroupObj.Get();
        for (size_t i = 0; i < group.ChildCount(); ++i) m_Arrows.push_back(group.Child(i)->Ref());
    }

    std::unique_ptr<engine::App> m_App;
    BattlerMgr* m_Battle = nullptr;
    std::vector<engine::NodeRef> m_Arrows;
};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct AllocationCount {
    uint64_t count = g_Allocations.load(std::memory_order_relaxed);
    uint64_t bytes = g_AllocatedBytes.load(std::memory_order_relaxed);
};

// Runs `frame` for each measured iteration; the arena checks between them
// are neither timed nor counted.
template <class Frame>
void Measure(benchmark::State& state, BattleScene& scene, Frame frame) {
    uint64_t untimed = 0;
    uint64_t untimedBytes = 0;
    int frames = 0;
    double worstMs = 0;
    const AllocationCount start;
    for (auto _ : state) {
        const double begin = ThreadCpuMs();
        frame();
        worstMs = std::max(worstMs, ThreadCpuMs() - begin);
        if (++frames % kArenaCheckEvery != 0) continue;
        state.PauseTiming();
        const AllocationCount before;
        scene.KeepArrowsInArena();
        const AllocationCount after;
        untimed += after.count - before.count;
        untimedBytes += after.bytes - before.bytes;
        state.ResumeTiming();
    }
    const AllocationCount end;
    const double timed = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(end.count - start.count - untimed) / timed;
    state.counters["bytes/frame"] = static_cast<double>(end.bytes - start.bytes - untimedBytes) / timed;
    state.counters["worst ms"] = worstMs;
    scene.Report(state);
}

void BM_BattleFrame(benchmark::State& state) {
    BattleScene scene({54, 96});
    Measure(state, scene, [&] { bench::SimulateFrame(scene.App()); });
}
BENCHMARK(BM_BattleFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_BattleFrameWithRender(benchmark::State& state) {
    BattleScene scene({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    // The first draws load pictures and lay out every label.
    for (int i = 0; i < kRenderWarmUpFrames; ++i) scene.App().Frame();
    Measure(state, scene, [&] { scene.App().Frame(); });
}
BENCHMARK(BM_BattleFrameWithRender)->Args({54, 96})->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace
