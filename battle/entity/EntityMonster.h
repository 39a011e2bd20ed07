#pragma once
// Monsters: a map monster, released by a cage, and a summoned monster that
// follows the fighter it was summoned beside and fights on its side.
#include <optional>

#include "battle/entity/EntityBase.h"
#include "tables/BattleCfgs.h"

class EntityMonster : public EntityBase {
public:
    const MonsterCfg* monsterCfg = nullptr;
    std::optional<::MapMonsterCfg> MapMonsterCfg;
    std::optional<MapMonsterCageCfg> MapMonsterCage;  // the cage row that spawned it
    float WarnRange = -1;  // -1: MonsterCfg.WarnRange
    float CheckTime = 0.1f;
    float CheckCountTime = 0;

    void Init() override;
    void SetDie() override;
    EntityBase* GetTarget() override;
    EntityBase* GetTeammate() override;
    void TickAILogic(float dt) override;

    /// The drop reply: scatters the dropped items where the monster fell.
    void OnDrop(const std::map<int, int>& items);
    /// True while the drop request is unanswered.
    bool AwaitsDrop() const { return m_AwaitsDrop; }

private:
    bool m_AwaitsDrop = false;
};

class EntityZhaoHuanMonster : public EntityBase {
public:
    const MonsterCfg* monsterCfg = nullptr;
    EntityBase* FollowEntity = nullptr;  // its master; entities outlive the battle
    float WarnRange = -1;
    float FollowRange = -1;
    float CheckTime = 0.1f;
    float CheckCountTime = 0;

    void Init() override;
    EntityBase* GetTeammate() override;
    void TickAILogic(float dt) override;

private:
    void StandStill();
};

/// Sets up a monster-like fighter from its monster row: skills, warning
/// range, attributes for its level, movement speed.
void InitMonsterFighter(EntityBase& fighter, const MonsterCfg& cfg, float& warnRange);
