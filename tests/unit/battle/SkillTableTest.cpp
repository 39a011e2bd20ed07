// Every skill of the shipped tables, cast once through the same fixture:
// each effect its bullets carry must show on the fighters it is meant for.
#include "battle/controller/Controller.h"
#include "battle/damage/SplitTexts.h"
#include "res/ResSvc.h"
#include "tests/unit/battle/BattleBench.h"

namespace battletest {
namespace {

using engine::Vec2;

class SkillTableTest : public BattleBench {};

/// What a skill's bullets do, gathered from their effect lists.
struct Expected {
    bool damage = false, heal = false, summon = false, buff = false;
};

Expected ExpectedOf(const SkillCfg& skill) {
    Expected e;
    for (const auto& group : SplitTexts::Groups(skill.SkillBullet)) {
        const SkillBulletCfg& row = ResSvc::Instance->GetSkillBulletCfg(group[0]);
        for (const SplitTexts::Effect& effect : SplitTexts::Effects(row.ButtleEffect)) {
            e.damage |= effect.code == BulletEffect::ReduceHp;
            e.heal |= effect.code == BulletEffect::AddHp || effect.code == BulletEffect::AddHpCount;
            e.summon |= effect.code == BulletEffect::ZhaoHuan;
            e.buff |= effect.code == BulletEffect::AddBuff;
        }
    }
    return e;
}

TEST_F(SkillTableTest, EverySkillReachesTheFightersItsEffectsAreFor) {
    int cases = 0;
    for (const SkillCfg& skill : ResSvc::Instance->SkillCfg.Rows()) {
        Battle().InitBase(BattleType::Challenge, -1);
        const Vec2 at{static_cast<float>(cases++) * 100.0f, 0};  // each case on its own ground
        // Monster skills are cast by a monster (their dashes are per physics step), the rest by the player.
        const bool monsterSkill = skill.ID / 100000 == 403;
        EntityBase& caster = monsterSkill ? static_cast<EntityBase&>(Monster(EntityType::Teammate, at))
                                          : static_cast<EntityBase&>(Player(at));
        Stats(caster, 300, 0, 1000, 100);
        caster.damageUnit.CurrentHp = 500;  // room to heal
        Skills(caster, {skill.ID});
        auto& foe = Monster(EntityType::Enemy, at + Vec2{1.2f, 0.3f});
        Stats(foe, 0, 0, 1e6f);
        caster.controller->Dir({1, 0});
        caster.controller->SetDir();

        const Expected expected = ExpectedOf(skill);
        bool buffed = false;
        caster.Attack(skill);
        for (int i = 0; i < 30; ++i) {
            Seconds(0.1);
            buffed |= Damage().BuffsOf(&caster) != nullptr;
        }
        const std::string name = std::to_string(skill.ID) + " " + skill.Name;
        EXPECT_EQ(foe.damageUnit.CurrentHp < 1e6f, expected.damage) << name;
        EXPECT_EQ(caster.damageUnit.CurrentHp > 500, expected.heal) << name;
        EXPECT_EQ(SideCount(EntityType::Teammate) > 1, expected.summon) << name;
        EXPECT_EQ(buffed, expected.buff) << name;
        EXPECT_EQ(caster.currentAniState, AniState::Idle) << name << ": the cast ended";
    }
    EXPECT_GT(cases, 25);
}

}  // namespace
}  // namespace battletest
