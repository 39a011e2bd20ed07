#pragma once
// What effect sources (bullets, traps, buffs) hand to the battle's effect
// queue: one effect to apply, and one buff waiting or active. Fighters are
// the battle's entities, which live until the next battle starts; the queue
// is emptied when a battle ends, so these pointers never outlive them.
#include <cstdint>
#include <span>

#include "battle/damage/BattleTypes.h"

class EntityBase;

struct DamageInfo {
    EntityBase* Attacker = nullptr;  // the owner of the bullet or trap
    EntityBase* Defencer = nullptr;  // the fighter it applies to
    BulletEffect bulletEffect = BulletEffect::None;
    std::span<const float> Parameter;  // the numbers after the code (held by SplitTexts)
    float SkillMultiplier = 0;
};

struct Buff {
    EntityBase* Attacker = nullptr;
    EntityBase* Owner = nullptr;
    int32_t BuffID = 0;
    float Duration = 0;  // seconds active, counting up
    float SkillMultiplier = 0;
    int32_t TriggerCount = 0;
    // The attack bonus this buff has given its owner, which its removal takes
    // back: a buff raises attack once, at its first trigger, however many
    // frames it then triggers in.
    float AttackBonusGiven = 0;
    bool Ended = false;  // set by the exit stage of the frame that ends it
};
