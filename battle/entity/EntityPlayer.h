#pragma once
// The player's own fighter: moved by the HUD joystick, casting its
// automatic skills by itself at the nearest enemy within reach.
#include "battle/entity/EntityBase.h"

class EntityPlayer : public EntityBase {
public:
    float CheckTime = 0.1f;
    float CheckCountTime = 0;

    void Init() override;
    void SetBattleProps(const AttributeCfg& row) override;
    void SetDie() override;
    engine::Vec2 GetDirInput() override;
    void TickAILogic(float dt) override;
    /// Casts the skill of button slot `index` when it is ready, affordable
    /// and has a target; false otherwise (also for a slot no skill has).
    bool ReleaskSkill(int index);
};
