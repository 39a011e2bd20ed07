#pragma once
// The attribute record of one fighter in a battle. Combat is plain: damage
// is attack minus defence times the skill's multiplier; the critical, resist,
// deepen, reduce and recovery values are carried but read by nothing.
#include <cstdint>

#include "battle/damage/BattleTypes.h"

struct AttributeCfg;

struct DamageUnit {
    float CurrentHp = 0;  // may go below zero
    float HpBase = 0;     // also the healing cap
    int32_t HpBonus = 0;
    int32_t HpExtra = 0;
    float CurrentMp = 0;
    int32_t MpBase = 0;
    int32_t MpBonus = 0;
    int32_t MpExtra = 0;
    int32_t AttackBase = 0;
    float AttackBonus = 0;  // the one bonus a battle changes (buffs)
    int32_t AttackExtra = 0;
    int32_t DefenseBase = 0;
    int32_t DefenseBonus = 0;
    int32_t DefenseExtra = 0;
    float Speed = 0;
    float HPRecover = 0;
    float Critical = 0;
    float CritCounteract = 0;
    float CrtiDamage = 0;
    float CritDamageReduce = 0;
    float DamageDeepen = 0;
    float DamageReduce = 0;

    /// The stored or derived value (MaxHp, MaxMP, Attack, Defense); -1 for a
    /// value outside the enumeration.
    float CalAttribute(BattleAttributeType type) const;
    /// Fills the record from an attribute row: hit points and mana full.
    void SetFrom(const AttributeCfg& row);
};
