#pragma once
// A fighter of a shop battle: both sides are automatic. It wanders about
// the arena's centre and casts whenever the other fighter is within reach.
#include "battle/entity/EntityBase.h"

class EntitySoloPlayer : public EntityBase {
public:
    static constexpr float kWanderRadius = 3.0f;

    float CheckTime = 0.05f;
    float CheckCountTime = 0;
    engine::Vec2 m_MoveTargerPos{};
    bool IsMainPlayer = false;

    void Init() override;
    void SetBattleProps(const AttributeCfg& row) override;
    void SetDie() override;
    engine::Vec2 GetDirInput() override;
    void TickAILogic(float dt) override;

protected:
    /// Every ready skill it can afford: the auto-release flags do not apply.
    bool IsAutoCandidate(const SkillData& skill) const override;
};
