// The effect queue: damage and healing with their numbers, deaths, summons
// and buffs attached, triggered and ended, on fighters of a real battle.
#include "battle/controller/Controller.h"
#include "battle/damage/SplitTexts.h"
#include "battle/entity/EntityMonster.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "tests/unit/battle/BattleBench.h"

namespace battletest {
namespace {

// Exercises the battle's effect queue by pushing effect texts and reading back what they did to
// the fighters. A push changes nothing by itself: the effects take hold when a frame runs, so the
// tests push, advance, and only then look at hit points, floating numbers and buff lists. Effects
// pushed before the same frame are handled together, and several tests depend on that. Rows for
// test buffs have to be added before an effect names them.
class DamageQueueTest : public BattleBench {
protected:
    /// Queues `text` (an effect list) from `attacker` on `defender`.
    void Push(EntityBase& attacker, EntityBase& defender, const char* text, float multiplier) {
        // Effects are separated by ";" and their fields by "_": "1;1" queues two hits, while
        // "10001_90001" is code 10001 with parameter 90001. All effects of one text share the
        // attacker, the defender and the multiplier.
        for (const SplitTexts::Effect& e : SplitTexts::Effects(text))
            Damage().PushDamagerInfo({&attacker, &defender, e.code, e.parameters, multiplier});
    }
    /// Texts of the defender's floating numbers shown now.
    static std::vector<std::string> Numbers(EntityBase& e) {
        std::vector<std::string> shown;
        // The numbers hang below the fighter's own view, so this may only be called while Object()
        // still returns one, not after a dead fighter's view is gone.
        engine::Node* group = e.Object()->Find("Canvas/DamageGroup");
        // Inactive children are skipped, so a number that is no longer showing does not count.
        for (size_t i = 0; i < group->ChildCount(); ++i)
            if (engine::Node* n = group->Child(i); n->ActiveSelf())
                shown.push_back(n->GetInChildren<engine::Text>()->GetText());
        return shown;
    }
};

TEST_F(DamageQueueTest, DamageIsAttackMinusDefenceTimesTheMultiplierAndNeverNegative) {
    struct Case {
        int attack, defense;
        float multiplier, hpLeft;
        const char* number;
    };
    // Worked through: (100 - 40) x 1.5 = 90 leaves 910; 40 - 100 is below zero, so nothing is lost
    // and the number reads "-0"; (100 - 33) x 0.99 = 66.33 keeps its fraction in both the hit
    // points and the text.
    for (const Case c : {Case{100, 40, 1.5f, 910, "<color=#ff0000>-90</color>"},
                         Case{40, 100, 1.0f, 1000, "<color=#ff0000>-0</color>"},
                         Case{100, 33, 0.99f, 933.67f, "<color=#ff0000>-66.33</color>"}}) {
        // Each case gets a new pair of fighters, so neither lost hit points nor floating numbers
        // carry over from the case before.
        auto& a = Monster(EntityType::Teammate, {-2, 0});
        auto& d = Monster(EntityType::Enemy, {2, 0});
        Stats(a, c.attack, 0, 1000);
        Stats(d, 0, c.defense, 1000);
        Push(a, d, "1", c.multiplier);
        Frames(1);
        EXPECT_NEAR(d.damageUnit.CurrentHp, c.hpLeft, 0.01f) << c.attack << " vs " << c.defense;
        EXPECT_EQ(Numbers(d), std::vector<std::string>{c.number});
        EXPECT_EQ(Damage().QueuedCount(), 0u);
    }
}

TEST_F(DamageQueueTest, AHealStopsAtTheBaseButItsNumberShowsTheWholeHeal) {
    auto& healer = Monster(EntityType::Teammate, {-2, 0});
    auto& hurt = Monster(EntityType::Teammate, {2, 0});
    Stats(healer, 100, 0, 1000);
    Stats(hurt, 0, 0, 1000);
    // Set after Stats, which fills the hit points to the base. The heal is 100 x 1.2 = 120, and
    // 950 + 120 would be 1070, so the base of 1000 cuts it while the number still says 120.
    hurt.damageUnit.CurrentHp = 950;
    Push(healer, hurt, "2", 1.2f);
    Frames(1);
    EXPECT_EQ(hurt.damageUnit.CurrentHp, 1000);
    EXPECT_EQ(Numbers(hurt), std::vector<std::string>{"<color=#00dc32>120</color>"});
    // A flat heal has no cap and no number.
    Push(healer, hurt, "4_300", 1.0f);
    Frames(1);
    // The amount comes from the parameter, 1000 + 300, and ends above the base of 1000.
    EXPECT_EQ(hurt.damageUnit.CurrentHp, 1300);
}

TEST_F(DamageQueueTest, TwoKillingHitsInOneFrameKillOnceAndTheDeadLeaveEveryList) {
    auto& a = Monster(EntityType::Teammate, {-2, 0});
    auto& d = Monster(EntityType::Enemy, {2, 0});
    Stats(a, 500, 0, 1000);
    Stats(d, 0, 0, 100);
    // Either hit of 500 would kill a fighter with 100 hit points, so the second effect meets one
    // that is already dead and must not count another kill.
    Push(a, d, "1;1", 1);
    Frames(1);
    EXPECT_EQ(d.currentAniState, AniState::Die);
    EXPECT_EQ(Battle().m_KillMonsterCount, 1);
    EXPECT_EQ(SideCount(EntityType::Enemy), 0u);
    // The view still exists at this point, yet looking it up finds no fighter: unregistering
    // happens at death, ahead of the view's removal.
    EXPECT_EQ(Battle().GetEntity(d.Object()), nullptr);
    EXPECT_EQ(a.GetTarget(), nullptr);
    Seconds(1.1);
    // The entity is read here after its view has gone, so it has to outlive that view.
    EXPECT_EQ(d.Object(), nullptr) << "the view goes a second after death";
}

TEST_F(DamageQueueTest, ASummonJoinsTheSideOfTheFighterItAppearsBeside) {
    auto& caster = Monster(EntityType::Teammate, {0, 0});
    // Code 5 takes the monster's ID and its level: 20014 at level 30. The caster is attacker and
    // defender at once, so the summon joins its side.
    Push(caster, caster, "5_20014_30", 1);
    Frames(1);
    ASSERT_EQ(SideCount(EntityType::Teammate), 2u);
    // The caster was listed first, so the summon is the second entry.
    auto* fox = dynamic_cast<EntityZhaoHuanMonster*>(Battle().EntityList(EntityType::Teammate)[1]);
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(fox->Level, 30);
    EXPECT_EQ(fox->FollowEntity, &caster);
    EXPECT_EQ(fox->FollowRange, 5.0f);
    EXPECT_EQ(fox->controller->NameText->GetText(), "灵狐(友)");
    EXPECT_EQ(SideCount(EntityType::Enemy), 0u);
}

// Buffs of the test: a timed bonus, one that ends on its first trigger and
// leaves a child, one waiting for low health, and one whose exit text is empty.
const ExtraRows kBuffs = {
    {"BuffCfg",
     {R"({"ID": 90001, "Duration": 0.5, "BuffEffect": "10003_0", "CanAdd": false})",
      R"({"ID": 90002, "Duration": 0.5, "BuffEffect": "10003_0", "CanAdd": true})",
      R"({"ID": 90003, "TriggerCondition": "", "Duration": 9, "BuffEffect": "10001_90001", "CanAdd": false, "ExitCondition": "1_1"})",
      R"({"ID": 90004, "TriggerCondition": "1_30", "Duration": 9, "BuffEffect": "10003_0", "CanAdd": false, "ExitCondition": "1_1"})",
      R"({"ID": 90005, "Duration": 9, "BuffEffect": "10003_0", "CanAdd": false, "ExitCondition": ""})"}}};

TEST_F(DamageQueueTest, ATimedBuffRaisesAttackOnceAndItsEndTakesTheBonusBack) {
    AddRows(kBuffs);
    auto& e = Monster(EntityType::Enemy, {0, 0});
    Stats(e, 100, 0, 1000);
    // The multiplier travels with the effect into the buff and becomes the bonus: 0.3 on an attack
    // of 100 gives 130.
    Push(e, e, "10001_90001", 0.3f);
    Frames(1);
    ASSERT_NE(Damage().BuffsOf(&e), nullptr);
    Frames(10);  // triggering every frame does not pile the bonus up
    EXPECT_FLOAT_EQ(e.CalAttribute(BattleAttributeType::Attack), 130);
    // The duration is 0.5 seconds. The eleven frames before this must stay shorter than that, or
    // the check of 130 would find the buff already ended.
    Seconds(0.5);
    EXPECT_EQ(Damage().BuffsOf(&e), nullptr) << "the owner's key goes with its last buff";
    EXPECT_FLOAT_EQ(e.damageUnit.AttackBonus, 0);
}

TEST_F(DamageQueueTest, StackingIsRefusedOnlyAgainstAnActiveCopy) {
    AddRows(kBuffs);
    auto& e = Monster(EntityType::Enemy, {0, 0});
    // Two non-stacking copies in one frame both attach: neither was active yet.
    Push(e, e, "10001_90001;10001_90001", 0.1f);
    Frames(1);
    ASSERT_EQ(Damage().BuffsOf(&e)->size(), 2u);
    Push(e, e, "10001_90001", 0.1f);
    // The earlier push of 90001 is refused because active copies exist and its CanAdd is false.
    // Both copies of 90002 may stack, so the count goes from 2 to 4 and the bonus to 4 x 0.1 =
    // 0.4.
    Push(e, e, "10001_90002;10001_90002", 0.1f);
    Frames(1);
    EXPECT_EQ(Damage().BuffsOf(&e)->size(), 4u) << "a third copy is refused, a stacking one is not";
    EXPECT_NEAR(e.damageUnit.AttackBonus, 0.4f, 1e-5f);
}

TEST_F(DamageQueueTest, ACountExitEndsInItsTriggerFrameAndAChildBuffAttachesTheFrameAfter) {
    AddRows(kBuffs);
    auto& e = Monster(EntityType::Enemy, {0, 0});
    // The effect of 90003 is itself a buff effect. Its one trigger asks for 90001 and its exit
    // condition then removes it, so after the first frame the owner has no buff, but one is
    // pending.
    Push(e, e, "10001_90003", 0.2f);
    Frames(1);
    EXPECT_EQ(Damage().BuffsOf(&e), nullptr) << "1_1: triggered once and removed in the same frame";
    EXPECT_EQ(Damage().PendingBuffCount(), 1u);
    Frames(1);
    ASSERT_NE(Damage().BuffsOf(&e), nullptr);
    EXPECT_EQ(Damage().BuffsOf(&e)->front().BuffID, 90001);
}

TEST_F(DamageQueueTest, AHealthConditionHoldsTheBuffUntilTheOwnerFallsLowEnough) {
    AddRows(kBuffs);
    auto& e = Monster(EntityType::Enemy, {0, 0});
    Stats(e, 100, 0, 1000);
    e.damageUnit.CurrentHp = 500;
    Push(e, e, "10001_90004", 0.5f);
    // Two seconds are well within the duration of 9, so a trigger count of zero is due to the
    // condition: 500 of 1000 is 50 %, above the 30 asked for.
    Seconds(2);
    ASSERT_NE(Damage().BuffsOf(&e), nullptr);
    EXPECT_EQ(Damage().BuffsOf(&e)->front().TriggerCount, 0);
    EXPECT_FLOAT_EQ(e.damageUnit.AttackBonus, 0);
    // Exactly 30 % already counts as low enough. The buff then triggers and its exit condition 1_1
    // removes it in the same frame.
    e.damageUnit.CurrentHp = 300;  // 30 %: the condition holds
    Frames(1);
    EXPECT_EQ(Damage().BuffsOf(&e), nullptr);
    EXPECT_FLOAT_EQ(e.damageUnit.AttackBonus, 0) << "its removal took back what its one trigger gave";
}

TEST_F(DamageQueueTest, AnEmptyExitTextEndsTheBuffAtOnceWhileAnAbsentOneWaitsForItsDuration) {
    AddRows(kBuffs);
    auto& e = Monster(EntityType::Enemy, {0, 0});
    Push(e, e, "10001_90005", 0.5f);
    Frames(1);
    EXPECT_EQ(Damage().BuffsOf(&e), nullptr);
    // The row of 90001 has no ExitCondition at all, so after one frame it is still running its 0.5
    // seconds.
    Push(e, e, "10001_90001", 0.5f);
    Frames(1);
    EXPECT_NE(Damage().BuffsOf(&e), nullptr);
}

TEST_F(DamageQueueTest, TheEndOfABattleDropsQueuedEffectsPendingAndActiveBuffs) {
    AddRows(kBuffs);
    auto& e = Monster(EntityType::Enemy, {0, 0});
    Stats(e, 100, 0, 1000);
    Push(e, e, "10001_90001", 0.5f);
    Frames(1);
    // Queued but not yet applied when the battle ends, next to a buff that is already active. Had
    // the hit gone through, it would have taken 100 hit points and the last check would fail.
    Push(e, e, "1;10001_90002", 1);
    Battle().GameOver();
    Frames(1);
    EXPECT_EQ(Damage().BuffsOf(&e), nullptr);
    EXPECT_EQ(Damage().PendingBuffCount(), 0u);
    EXPECT_EQ(e.damageUnit.CurrentHp, 1000);
}

TEST_F(DamageQueueTest, AnEffectNamingAMissingRowIsReportedAndTheRestOfTheQueueStillApplies) {
    auto& a = Monster(EntityType::Teammate, {-2, 0});
    auto& d = Monster(EntityType::Enemy, {2, 0});
    Stats(a, 100, 0, 1000);
    Stats(d, 0, 0, 1000);
    // The bad effect stands first on purpose: the hit behind it must still land, 1000 - 100 = 900.
    Push(a, d, "10001_99999;1", 1);
    Frames(1);
    EXPECT_EQ(d.damageUnit.CurrentHp, 900);
    bool reported = false;
    for (const auto& line : log.Lines()) reported |= line.text.find("BuffCfg") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace battletest
