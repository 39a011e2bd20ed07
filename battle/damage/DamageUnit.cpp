/*
 * Holds the arithmetic that turns a fighter's base, bonus and extra numbers into the attributes
 * other code asks for. SetFrom loads the base values from a table row, and CalAttribute computes
 * totals on request, so a changed bonus counts from the next query without any refresh.
 */
#include "battle/damage/DamageUnit.h"

#include "tables/BattleCfgs.h"

float DamageUnit::CalAttribute(BattleAttributeType type) const {
    using T = BattleAttributeType;
    switch (type) {
        case T::CurrentHp: return CurrentHp;
        // The bonus is a share added on top of the base: HpBase 200, HpBonus 1 and HpExtra 50 give
        // 450.
        case T::MaxHp: return HpBase * static_cast<float>(HpBonus + 1) + static_cast<float>(HpExtra);
        case T::HpBase: return HpBase;
        case T::HpBonus: return static_cast<float>(HpBonus);
        case T::HpExtra: return static_cast<float>(HpExtra);
        case T::CurrentMp: return CurrentMp;
        case T::MaxMP: return static_cast<float>(MpBase * (MpBonus + 1) + MpExtra);
        case T::MpBase: return static_cast<float>(MpBase);
        case T::MpBonus: return static_cast<float>(MpBonus);
        case T::MpExtra: return static_cast<float>(MpExtra);
        // AttackBase 100 with AttackBonus 0.5 and AttackExtra 20 gives 170; the extra is not
        // multiplied.
        case T::Attack: return (AttackBonus + 1.0f) * static_cast<float>(AttackBase) + static_cast<float>(AttackExtra);
        case T::AttackBase: return static_cast<float>(AttackBase);
        case T::AttackBonus: return AttackBonus;
        case T::AttackExtra: return static_cast<float>(AttackExtra);
        case T::Defense: return static_cast<float>(DefenseBase * (DefenseBonus + 1) + DefenseExtra);
        case T::DefenseBase: return static_cast<float>(DefenseBase);
        case T::DefenseBonus: return static_cast<float>(DefenseBonus);
        case T::DefenseExtra: return static_cast<float>(DefenseExtra);
        case T::Speed: return Speed;
        case T::HPRecover: return HPRecover;
        case T::Critical: return Critical;
        case T::CritCounteract: return CritCounteract;
        case T::CrtiDamage: return CrtiDamage;
        case T::CritDamageReduce: return CritDamageReduce;
        case T::DamageDeepen: return DamageDeepen;
        case T::DamageReduce: return DamageReduce;
    }
    // Reached only by a value outside the enumeration, since each enumerator has its case.
    return -1;
}

void DamageUnit::SetFrom(const AttributeCfg& row) {
    // Current health and mana start at the row's base values; the bonus and extra fields are left
    // as they were.
    HpBase = CurrentHp = static_cast<float>(row.HP);
    MpBase = row.MP;
    CurrentMp = static_cast<float>(row.MP);
    AttackBase = row.Attack;
    DefenseBase = row.Defense;
    Speed = row.Speed;
    HPRecover = row.HPRecover;
    Critical = row.Critical;
    CritCounteract = row.CritCounteract;
    CrtiDamage = row.CrtiDamage;
    CritDamageReduce = row.CritDamageReduce;
    DamageDeepen = row.DamageDeepen;
    DamageReduce = row.DamageReduce;
}
