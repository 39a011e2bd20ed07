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

/// A fighter's side or kind. Enemy (the monsters' side) and Teammate (the
/// player's side) are absolute sides; relative questions go through
/// EntityBase::GetEntityType.
enum class EntityType { Enemy = 0, Teammate = 1, Pet = 2, JiGuan = 3 };

/// The states of a fighter's state machine.
enum class AniState { None = 0, Idle = 1, Move = 2, Attack = 3, Die = 4 };

/// Whom a skill or bullet is aimed at.
enum class SkillTargetType { Self = 1, Enemy = 2, Random = 3, Teammate = 4, MoveDir = 5 };

/// Where a bullet lives: on its caster, or in the map's bullet group.
enum class SkillParent { Self = 1, Middle = 2, Target = 3 };

/// How a bullet picks its target among the fighters in range.
enum class GetTargetType { None = 0, DisMin = 1, DisMax = 2, HpMin = 3, HpMax = 4 };

enum class BulletMoveType {
    None = 0,
    FollowTarget = 1,
    Translate = 2,
    RotateMove = 3,
    AssignPosition = 4,
    Teleport = 5,
    LookTarget = 6,
};

enum class WarningMoveType { None = 0, LookTarget = 1, LookTargetAndFollow = 2 };

/// Which fighters a bullet's touch applies to.
enum class DamageType {
    OnlyTarget = 1,
    TouchTargetNotSelf = 2,
    TouchEnemy = 3,
    TouchTeammate = 4,
    TouchTarget = 5,
};

/// The battle's phase: fighters act only while UnderWay.
enum class BattleState { UnderWay = 0, Start = 1, Pause = 2, GameOver = 3 };
