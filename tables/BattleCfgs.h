#pragma once
// Records of the battle and map tables. Times are milliseconds unless a
// field says seconds.
#include <string>

#include "tables/Record.h"

// Base combat attributes of a fighter class (Type = MonsterLevelType) at a level.
#define LUMT_ATTRIBUTE_CFG(F) \
    F(int, Type) F(int, Level) F(int, BigLevel) F(int, LittleLevel) F(int, HP) F(int, MP) F(int, Attack) \
    F(int, Defense) F(float, Speed) F(float, HPRecover) F(float, Critical) F(float, CritCounteract) \
    F(float, CrtiDamage) F(float, CritDamageReduce) F(float, DamageDeepen) F(float, DamageReduce)
LUMT_RECORD(AttributeCfg, LUMT_ATTRIBUTE_CFG)

// A skill; SkillCD is in seconds.
#define LUMT_SKILL_CFG(F) \
    F(int, ID) F(std::string, Name) F(std::string, SkillIcon) F(std::string, SkillIntroduce) \
    F(float, ReleaseTime) F(int, AniAction) F(std::string, ReleaseFX) F(int, FXLevel) F(int, Level) \
    F(int, Target) F(int, TargetNum) F(std::string, TriggerCondition) F(bool, AutoRelease) \
    F(float, ReleaseRange) F(float, SkillCD) F(float, SkillMultiplier) F(float, Damage) F(std::string, Buff) \
    F(std::string, SkillBullet) F(std::string, WarningFX) F(int, BulletDelayTime) F(std::string, SkillMoveList) \
    F(bool, CanMove) F(int, SkillConsume)
LUMT_RECORD(SkillCfg, LUMT_SKILL_CFG)

// A movement of the caster during a skill.
#define LUMT_SKILL_MOVE_CFG(F) \
    F(int, ID) F(std::string, Introduce) F(float, MoveTime) F(float, MoveSpeed) F(float, MoveDis) \
    F(int, DelayTime) F(bool, CanController) F(int, AddSpeedType)
LUMT_RECORD(SkillMoveCfg, LUMT_SKILL_MOVE_CFG)

// A bullet (projectile or area) created by a skill.
#define LUMT_SKILL_BULLET_CFG(F) \
    F(int, ID) F(std::string, Introduce) F(std::string, BulletPrefab) F(float, ReleaseRange) F(int, BulletNum) \
    F(int, SkillParent) F(int, Target) F(std::string, Offset) F(int, MoveType) F(float, ContinueTime) \
    F(float, MoveSpeed) F(float, MoveDis) F(std::string, DelayTime) F(int, AddSpeedType) F(int, GetTargetType) \
    F(int, DamageInterval) F(int, DamageType) F(int, Penetrate) F(int, WarningMove) F(std::string, WarningFX) \
    F(int, WarningTime) F(std::string, AddEffect) F(std::string, ButtleEffect) F(float, Damage)
LUMT_RECORD(SkillBulletCfg, LUMT_SKILL_BULLET_CFG)

// A buff; Duration is in seconds. A present ExitCondition (even "") replaces
// the duration rule, so its absence is kept.
#define LUMT_BUFF_CFG(F) \
    F(int, ID) F(std::string, Introduce) F(std::string, TriggerCondition) F(float, Duration) \
    F(std::string, BuffEffect) F(int, EffectInterval) F(std::string, ExtraEffect) F(bool, CanAdd) \
    F(OptionalText, ExitCondition)
LUMT_RECORD(BuffCfg, LUMT_BUFF_CFG)

// A monster kind.
#define LUMT_MONSTER_CFG(F) \
    F(int, ID) F(std::string, Name) F(std::string, Model) F(int, MoveBehavior) F(std::string, Skill) \
    F(int, WarnRange) F(float, MoveSpeed) F(int, MonsterLevelType) F(int, Level) F(int, BigLevel) \
    F(int, LittleLevel)
LUMT_RECORD(MonsterCfg, LUMT_MONSTER_CFG)

// A battle map.
#define LUMT_MAP_CFG(F) \
    F(int, ID) F(std::string, Name) F(int, MapType) F(int, Area) F(int, Floor) F(std::string, SceneName) \
    F(int, MapLevel) F(int, MapMonster) F(int, MonsterLevel) F(int, MapResource) F(std::string, Beizhu) \
    F(std::string, EnterCondition) F(std::string, SuccessCondition) F(std::string, Introduce) \
    F(std::string, Award) F(std::string, FirstAward) F(std::string, PlayPlot)
LUMT_RECORD(MapCfg, LUMT_MAP_CFG)

// A monster group of a map's set.
#define LUMT_MAP_MONSTER_CFG(F) \
    F(int, ID) F(std::string, IDBeiZhu) F(int, MonsterGroupID) F(int, CageID) F(int, MonsterLevel)
LUMT_RECORD(MapMonsterCfg, LUMT_MAP_MONSTER_CFG)

// A monster spawner; the two times are in seconds.
#define LUMT_MAP_MONSTER_CAGE_CFG(F) \
    F(int, ID) F(std::string, IDBeiZhu) F(int, PositionID) F(int, MonsterID) F(std::string, BeiZhu) \
    F(int, MonsterLevel) F(int, MaxCount) F(int, MaxCreatTimes) F(float, CreatMonsterTime) \
    F(float, StartCreatMonsterTime) F(std::string, DropID)
LUMT_RECORD(MapMonsterCageCfg, LUMT_MAP_MONSTER_CAGE_CFG)

// An ore spot.
#define LUMT_MAP_RESOURCE_CFG(F) \
    F(int, ID) F(int, PositionID) F(int, Product) F(std::string, BeiZhu) F(int, BaseCount) F(int, OffsetCount)
LUMT_RECORD(MapResourceCfg, LUMT_MAP_RESOURCE_CFG)

// A trap kind.
#define LUMT_TRAP_CFG(F) \
    F(int, ID) F(std::string, Introduce) F(float, TrapMultiplier) F(std::string, ButtleEffect)
LUMT_RECORD(TrapCfg, LUMT_TRAP_CFG)

// A mechanism placed on a map; the times are in seconds.
#define LUMT_JI_GUAN_CFG(F) \
    F(int, MapID) F(int, TrapPosition) F(std::string, Name) F(int, TrapLevel) F(float, DelayTime) \
    F(float, MoveSpeed) F(float, IntervalTime) F(float, LifeTime)
LUMT_RECORD(JiGuanCfg, LUMT_JI_GUAN_CFG)

// One difficulty of a dungeon; the difficulties of a dungeon share ID.
#define LUMT_FU_BEN_CFG(F) \
    F(std::string, ID) F(std::string, Name) F(int, HardLevel) F(std::string, HardName) F(int, MapID) \
    F(int, LimitLevel) F(int, EquipLevel) F(int, FaBaoCount) F(std::string, Introduce) \
    F(std::string, LimitIntroduce) F(int, ChallengeCount) F(std::string, Award)
LUMT_RECORD(FuBenCfg, LUMT_FU_BEN_CFG)
