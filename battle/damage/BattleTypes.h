#pragma once
// The battle's enumerations: queryable attributes, the attribute ids of
// equipment texts, the effect codes of bullets, traps and buffs, and the
// fighter classes of the attribute table.
#include <cstdint>

/// What CalAttribute can be asked for.
enum class BattleAttributeType {
    CurrentHp = 0,
    MaxHp = 1,
    HpBase = 2,
    HpBonus = 3,
    HpExtra = 4,
    CurrentMp = 5,
    MaxMP = 6,
    MpBase = 7,
    MpBonus = 8,
    MpExtra = 9,
    Attack = 10,
    AttackBase = 11,
    AttackBonus = 12,
    AttackExtra = 13,
    Defense = 14,
    DefenseBase = 15,
    DefenseBonus = 16,
    DefenseExtra = 17,
    Speed = 18,
    HPRecover = 19,
    Critical = 20,
    CritCounteract = 21,
    CrtiDamage = 22,
    CritDamageReduce = 23,
    DamageDeepen = 24,
    DamageReduce = 25,
};

/// The attribute ids of equipment attribute texts ("1_120;3_15").
enum class AttributeType {
    HP = 1,
    MP = 2,
    Attack = 3,
    Defense = 4,
    Speed = 5,
    HPRecover = 6,
    Critical = 7,
    CritCounteract = 8,
    CrtiDamage = 9,
    CritDamageReduce = 10,
    DamageDeepen = 11,
    DamageReduce = 12,
};

/// What one entry of a bullet's or trap's effect list does.
enum class BulletEffect {
    None = 0,
    ReduceHp = 1,
    AddHp = 2,
    AddAttackCount = 3,  // no effect anywhere
    AddHpCount = 4,
    ZhaoHuan = 5,  // summon
    AddBuff = 10001,
    AddButtle = 10002,  // no effect anywhere
};

/// Effect codes inside a buff.
enum class BuffEffect {
    CreatBuff = 10001,
    CreatButtle = 10002,  // no effect
    AddAttackBonus = 10003,
};

enum class BuffTriggerCondition { None = 0, HPPercent = 1 };
enum class BuffExitCondition { None = 0, TriggerCount = 1 };

/// The fighter classes of AttributeCfg.Type.
enum class MonsterLevelType { Player = 0, Normale = 1, Elite = 2, Boss = 3, FuBen = 4 };
