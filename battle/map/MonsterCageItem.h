#pragma once
// A monster cage of a battle map: releases the monsters of its table row in
// waves around itself, keeping at most MaxCount alive and stopping for good
// after MaxCreatTimes. A dormant cage (IsAction off) wakes when a switch
// names its CageID.
#include <vector>

#include "battle/damage/BattleTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/NodeRef.h"

namespace engine {
class Node;
}
class BattlerMgr;
struct MapMonsterCfg;
struct MapMonsterCageCfg;

class MonsterCageItem : public engine::Component {
public:
    int CageID = 0;
    /// The cage's place in its group; the map may renumber it.
    int Position = 0;
    /// Warning range of its monsters; -1 = the monster row's.
    float WarnRange = -1;
    /// The side its monsters fight on.
    EntityType m_EntityType = EntityType::Enemy;
    bool IsAction = true;
    /// Radius (world units) of the disc its monsters appear in.
    float CageRange = 1;
    /// The cage's look in the editor; hidden in a battle.
    engine::Node* MonsterImage = nullptr;

    // From the cage row; the times in seconds.
    int MaxCount = 0;
    int MaxCreatTimes = 0;
    float CreatMonsterTime = 0;
    float StartCreatMonsterTime = 0;

    /// Takes its rows for the map's monster group; a missing row leaves it idle.
    void Init(BattlerMgr& battle, int mapMonsterGroup);
    /// Monsters of this cage still alive.
    size_t LivingCount() const { return m_Monsters.size(); }
    int CreatCount() const { return m_CreatCount; }

    void Awake() override;
    void OnDestroy() override;
    void Update(float dt) override;

private:
    void CreatMonster();
    void OnMonsterDie(const engine::NodeRef& monster);
    void OnActivateJiGuan(const std::vector<int>& ids);

    BattlerMgr* m_Battle = nullptr;
    const MapMonsterCfg* m_MapMonster = nullptr;
    const MapMonsterCageCfg* m_Cage = nullptr;
    float m_Timer = 0;
    std::vector<engine::NodeRef> m_Monsters;
    int m_CreatCount = 0;
};
