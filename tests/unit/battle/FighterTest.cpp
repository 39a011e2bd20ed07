// Fighters: sides and targeting queries, the state machine, cooldowns and
// the automatic choice of skill.
#include "battle/entity/EntityMonster.h"
#include "battle/state/StateMgr.h"
#include "res/ResSvc.h"
#include "tests/unit/battle/BattleBench.h"

namespace battletest {
namespace {

using engine::Vec2;

// Puts fighters on the battle bench, asks them questions or gives them commands directly, and
// compares the answers and the state left behind. Few tests need simulated time: cooldowns are
// ticked by hand, and only the cast test lets the battle run on. Tests about skills first add
// kSkills to the tables, because Skills and GetSkillCfg look the rows up by ID. A fighter's own
// lists, mana and state flags are then read or overwritten in place between calls.
class FighterTest : public BattleBench {};

// The rows differ in what the automatic choice weighs: whom the skill is for (2 needs a foe in
// range, 1 is the caster itself), reach, mana and the automatic flag. The cooldown of 3.5 is
// fractional on purpose for the countdown test, which needs both whole-second steps and a last
// half second.
const ExtraRows kSkills = {
    {"SkillCfg",
     {R"({"ID": 90000001, "Target": 2, "ReleaseRange": 3, "SkillCD": 3.5, "SkillMultiplier": 1, "AutoRelease": true, "SkillBullet": "", "SkillConsume": 0})",
      R"({"ID": 90000002, "ReleaseTime": 100, "Target": 2, "ReleaseRange": 8, "SkillCD": 1, "SkillMultiplier": 1, "AutoRelease": true, "SkillBullet": "", "SkillConsume": 30})",
      R"({"ID": 90000003, "Target": 1, "ReleaseRange": 0, "SkillCD": 1, "SkillMultiplier": 1, "AutoRelease": true, "SkillBullet": "", "SkillConsume": 0})",
      R"({"ID": 90000004, "Target": 2, "ReleaseRange": 8, "SkillCD": 1, "SkillMultiplier": 1, "AutoRelease": false, "SkillBullet": "", "SkillConsume": 0})"}}};

TEST_F(FighterTest, SidesAreAnsweredRelativeToTheAskingFighter) {
    auto& friendA = Monster(EntityType::Teammate, {0, 0});
    auto& friendB = Monster(EntityType::Teammate, {2, 0});
    auto& foe = Monster(EntityType::Enemy, {4, 0});
    engine::Node stranger("Stranger");
    struct Case {
        EntityBase* asker;
        engine::Node* other;
        EntityType asked;
        bool expected;
    };
    // A foe asked about itself as Teammate answers true, so the side is relative and the asker
    // counts as its own mate. A node that is no registered fighter, and a null node, answer false
    // instead of failing.
    for (const Case c :
         {Case{&friendA, friendB.Object(), EntityType::Teammate, true},
          Case{&friendA, foe.Object(), EntityType::Enemy, true},
          Case{&friendA, foe.Object(), EntityType::Teammate, false},
          Case{&foe, friendA.Object(), EntityType::Enemy, true}, Case{&foe, foe.Object(), EntityType::Teammate, true},
          Case{&foe, friendB.Object(), EntityType::Teammate, false},
          Case{&friendA, friendB.Object(), EntityType::Pet, false}, Case{&friendA, &stranger, EntityType::Enemy, false},
          Case{&friendA, nullptr, EntityType::Enemy, false}})
        EXPECT_EQ(c.asker->GetEntityType(c.other, c.asked), c.expected)
            << (c.other ? c.other->Name() : "none") << " asked " << static_cast<int>(c.asked);
}

TEST_F(FighterTest, TheNearestFoeWinsAndATieGoesToTheOneRegisteredFirst) {
    auto& me = Player({0, 0});
    // This one and the next both stand 3 units away, so only the order of creation can decide
    // between them. The later one at 2.5 then wins by distance despite being newest.
    auto& first = Monster(EntityType::Enemy, {3, 0});
    Monster(EntityType::Enemy, {-3, 0});
    EXPECT_EQ(me.GetTarget(), &first);
    auto& nearer = Monster(EntityType::Enemy, {0, 2.5f});
    EXPECT_EQ(me.GetTarget(), &nearer);
    // Out of the player's reach of 10, nobody.
    auto& far = Monster(EntityType::Teammate, {30, 0});
    // The question is put to the distant monster itself: the nearest enemy, at x = 3, is 27 units
    // from it.
    EXPECT_EQ(far.GetTarget(), nullptr);
}

TEST_F(FighterTest, AMonsterLooksOnlyWithinItsWarningRangeAndIsItsOwnNearestMate) {
    auto& player = Player({0, 0});
    auto& wolf = Monster(EntityType::Enemy, {9, 0});  // warning range 8
    EXPECT_EQ(wolf.GetTarget(), nullptr);
    // The search does not leave out the asker, so a fighter alone on its side gets itself rather
    // than null.
    EXPECT_EQ(wolf.GetTeammate(), &wolf);
    wolf.Object()->SetWorldPosition({7, 0, 0});
    EXPECT_EQ(wolf.GetTarget(), &player);
}

TEST_F(FighterTest, BulletTargetsArePickedByDistanceOrHealthWithinRange) {
    auto& me = Player({0, 0});
    auto& near = Monster(EntityType::Enemy, {2, 0});
    auto& mid = Monster(EntityType::Enemy, {4, 0});
    auto& far = Monster(EntityType::Enemy, {6, 0});
    // Health is ordered differently from distance, so each criterion has its own winner: nearest
    // 300, middle 100, farthest 900. A mix-up of distance and health would pick the wrong fighter.
    Stats(near, 0, 0, 300);
    Stats(mid, 0, 0, 100);
    Stats(far, 0, 0, 900);
    const Vec2 from{0, 0};
    using G = GetTargetType;
    EXPECT_EQ(me.GetBulletTarget(from, SkillTargetType::Enemy, G::DisMin, 10), &near);
    EXPECT_EQ(me.GetBulletTarget(from, SkillTargetType::Enemy, G::DisMax, 10), &far);
    EXPECT_EQ(me.GetBulletTarget(from, SkillTargetType::Enemy, G::HpMin, 10), &mid);
    // Within 5 only 300 and 100 are left to compare, so the 900 at distance 6 must not count.
    EXPECT_EQ(me.GetBulletTarget(from, SkillTargetType::Enemy, G::HpMax, 5), &near) << "the far one is out of range";
    EXPECT_EQ(me.GetBulletTarget(from, SkillTargetType::Enemy, G::None, 10), nullptr);
    EXPECT_EQ(me.GetBulletTarget(from, SkillTargetType::Teammate, G::DisMin, 1), &me);
    EXPECT_EQ(me.GetBulletTarget(from, SkillTargetType::Random, G::DisMin, 10), nullptr);
}

TEST_F(FighterTest, TheCountdownTicksWholeSecondsThenTenthsAndTheSkillIsReadyJustAfterItsCooldown) {
    AddRows(kSkills);
    auto& me = Player({0, 0});
    Skills(me, {90000001});
    SkillData& s = me.skillDataList[0];
    me.SetSkillStage(s);
    std::vector<float> shown{s.SkillsCount};
    double t = 0;
    // The limit of 5 seconds ends the loop if the cooldown should fail to finish.
    while (s.IsSkillCD && t < 5) {
        me.CalcSkillCD(0.02f);
        t += 0.02;
        // Only changes are kept, so the list after its starting value reads 2.5, 1.5, 0.5, 0.4 and
        // so on, however many ticks each value stays.
        if (s.SkillsCount != shown.back()) shown.push_back(s.SkillsCount);
    }
    ASSERT_GE(shown.size(), 5u);
    EXPECT_FLOAT_EQ(shown[1], 2.5f);
    EXPECT_FLOAT_EQ(shown[2], 1.5f);
    EXPECT_FLOAT_EQ(shown[3], 0.5f);
    EXPECT_NEAR(shown[4], 0.4f, 1e-4f);
    // 175 ticks of 0.02 make 3.5; the skill must still be cooling then and be ready one tick
    // later, with 0.001 for rounding.
    EXPECT_GT(t, 3.5);
    EXPECT_LT(t, 3.5 + 0.021);
}

TEST_F(FighterTest, AutomaticChoiceTakesTheLastReadyAffordableAutomaticSkillWithATarget) {
    AddRows(kSkills);
    auto& me = Player({0, 0});
    Monster(EntityType::Enemy, {5, 0});
    Skills(me, {90000002, 90000001, 90000003, 90000004});
    me.damageUnit.CurrentMp = 100;
    // 90000001 has no target within 3; 90000004 is not automatic: the self skill wins.
    EXPECT_EQ(me.ReleaseSkillLogic(), &me.skillDataList[2]);
    // Raising the number takes the self skill out of the choice. Slot 1 still reaches only 3 of
    // the 5 units to the foe, so slot 0 is left, with reach 8 and a cost of 30 from 100 mana.
    me.skillDataList[2].Priority = 9999;
    EXPECT_EQ(me.ReleaseSkillLogic(), &me.skillDataList[0]);
    me.damageUnit.CurrentMp = 20;  // too little mana for 90000002
    EXPECT_EQ(me.ReleaseSkillLogic(), nullptr);
    me.skillDataList[2].IsYiJian = true;  // manual: no longer automatic, still castable by hand
    // The priority is put back so that the manual flag alone explains why nothing is chosen next.
    me.skillDataList[2].Priority = 1;
    EXPECT_EQ(me.ReleaseSkillLogic(), nullptr);
    EXPECT_TRUE(me.ReleaskSkill(2));
    EXPECT_TRUE(me.skillDataList[2].IsSkillCD);
    EXPECT_FALSE(me.ReleaskSkill(2)) << "cooling down";
    EXPECT_FALSE(me.ReleaskSkill(7)) << "no skill has slot 7";
}

TEST_F(FighterTest, ChangingToTheCurrentStateDoesNothingAndNothingLeavesDeath) {
    auto& wolf = Monster(EntityType::Enemy, {0, 0});
    ASSERT_EQ(wolf.currentAniState, AniState::None);
    wolf.Idle();
    EXPECT_EQ(wolf.currentAniState, AniState::Idle);
    wolf.Move();
    EXPECT_EQ(wolf.currentAniState, AniState::Move);
    wolf.Die();
    // The second death must not run the entry into the state again, or the kill would be counted
    // twice.
    wolf.Die();
    EXPECT_EQ(Battle().m_KillMonsterCount, 1);
    wolf.Idle();
    EXPECT_EQ(wolf.currentAniState, AniState::Die);
}

TEST_F(FighterTest, ACastSpendsManaAndRefusesToMoveUntilItsReleaseTimeEnds) {
    AddRows(kSkills);
    auto& me = Player({0, 0});
    Stats(me, 10, 0, 100, 50);
    // Attack takes the row directly, so the fighter needs no skill list yet. It pays 30 of its 50
    // mana at once.
    me.Attack(ResSvc::Instance->GetSkillCfg(90000002));
    EXPECT_EQ(me.damageUnit.CurrentMp, 20);
    EXPECT_EQ(me.currentAniState, AniState::Attack);
    EXPECT_TRUE(me.isAction);
    me.Move();
    EXPECT_EQ(me.currentAniState, AniState::Attack) << "Move is refused while the skill plays";
    Skills(me, {90000002});
    EXPECT_FALSE(me.ReleaskSkill(0)) << "a second cast is refused while one plays";
    EXPECT_EQ(me.damageUnit.CurrentMp, 20) << "and costs nothing";
    EXPECT_FALSE(me.skillDataList[0].IsSkillCD);
    // The row's release time is 100 ms; this goes one step of 0.02 s beyond it.
    Seconds(0.12);
    EXPECT_EQ(me.currentAniState, AniState::Idle) << "the release time is up";
    EXPECT_FALSE(me.isAction);
}

}  // namespace
}  // namespace battletest
