/*
 * Prepares a map's objects for a battle and later answers questions about its switches and camera.
 * Init first makes the pick-up group and passes on the group references; then, given a map row, it
 * gathers the switches and sets up veins, cages and traps from the tables. The switch list
 * gathered there is what AllSwitchesActivated reads, while ClampView depends only on the view
 * corners.
 */
#include "battle/map/BattleMapMgr.h"

#include <algorithm>

#include "battle/entity/EntityTrap.h"
#include "battle/flow/BattlerMgr.h"
#include "battle/map/JiGuanItems.h"
#include "battle/map/KuangShiItem.h"
#include "battle/map/MonsterCageItem.h"
#include "battle/map/TrapBase.h"
#include "engine/scene/Node.h"
#include "tables/ConfigTables.h"

void BattleMapMgr::Init(BattlerMgr& battle, const MapCfg* map) {
    AwardItemGroup = &node().CreateChild(kAwardItemGroupName);
    battle.AwardItemGroup = AwardItemGroup->Ref();
    if (BulletGroupObj) battle.BulletGroupObj = BulletGroupObj->Ref();
    if (!map) return;
    CollectSwitches();
    for (KuangShiItem* vein : KuangShiItems)
        if (vein) vein->Init(map->MapResource, battle);
    InitCages(battle, map->MapMonster);
    InitTraps(battle, map->ID);
}

void BattleMapMgr::InitCages(BattlerMgr& battle, int mapMonsterGroup) {
    if (!MonsterCageObj) return;
    for (size_t g = 0; g < MonsterCageObj->ChildCount(); ++g) {
        const engine::Node& group = *MonsterCageObj->Child(g);
        int position = 0;
        for (size_t c = 0; c < group.ChildCount(); ++c) {
            MonsterCageItem* cage = group.Child(c)->Get<MonsterCageItem>();
            if (!cage) continue;
            ++position;
            // Nodes without a cage component take no number, so cage, plain node, cage gives 1 and
            // 2. The position must be set before Init, which looks up the cage's row by it.
            if (ChangePosition) cage->Position = position;
            cage->Init(battle, mapMonsterGroup);
        }
    }
}

void BattleMapMgr::InitTraps(BattlerMgr& battle, int mapID) {
    // Most maps arm only some of their scene's traps, so a missing row is no error.
    const std::vector<JiGuanCfg>* rows = battle.Tables().JiGuanCfg.Find(mapID);
    for (TrapBase* trap : TrapList) {
        if (!trap) continue;
        const JiGuanCfg* row = nullptr;
        // Stops at the first row with the trap's position; a later duplicate is ignored.
        for (size_t i = 0; rows && !row && i < rows->size(); ++i)
            if ((*rows)[i].TrapPosition == trap->TrapPosition) row = &(*rows)[i];
        // A trap without a row is switched off and gets no fighter.
        trap->node().SetActive(row != nullptr);
        if (!row) continue;
        EntityTrap& fighter = battle.LoadTrap(trap->node(), EntityType::JiGuan, row->TrapLevel);
        trap->InitJiGuan(*row, fighter);
    }
}

void BattleMapMgr::CollectSwitches() {
    m_Switches.clear();
    node().ForEach([this](engine::Node& n) {
        if (n.Get<ActivateJiGuanItem>()) m_Switches.push_back(n.Ref());
    });
}

bool BattleMapMgr::AllSwitchesActivated() const {
    // all_of is true for an empty list, so without the first test a map that has no switches would
    // count as done. A switch whose reference no longer yields a node counts as not thrown.
    return !m_Switches.empty() && std::all_of(m_Switches.begin(), m_Switches.end(), [](const engine::NodeRef& ref) {
        const engine::Node* n = ref.Get();
        const ActivateJiGuanItem* item = n ? n->Get<ActivateJiGuanItem>() : nullptr;
        return item && item->Activated;
    });
}

namespace {

float ClampAxis(float centre, float half, float lo, float hi) {
    // For the range 0 to 10, a half view of 6 does not fit and the centre becomes 5; with a half
    // view of 3, a centre of 9 becomes 7. Returning here also keeps the lower bound given to
    // std::clamp from exceeding the upper one.
    if (hi - lo <= 2 * half) return (lo + hi) / 2;
    return std::clamp(centre, lo + half, hi - half);
}

}  // namespace

engine::Vec2 BattleMapMgr::ClampView(engine::Vec2 centre, engine::Vec2 halfView) const {
    if (ViewMin == ViewMax) return centre;
    return {ClampAxis(centre.x, halfView.x, ViewMin.x, ViewMax.x),
            ClampAxis(centre.y, halfView.y, ViewMin.y, ViewMax.y)};
}
