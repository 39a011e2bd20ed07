// The decision steps in real frames: monsters closing in to their skill's
// reach, summons keeping to their master, the shop battle's wandering
// fighters, the player's automatic casting and joystick, and one fighter's
// failure not stopping the others.
#include "battle/controller/Controller.h"
#include "battle/entity/EntitySoloPlayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "res/ResSvc.h"
#include "tests/unit/battle/BattleBench.h"

namespace battletest {
namespace {

using engine::Vec2;

// Lets the fighters' decision steps run in real frames and checks where they end up, whom they
// target and what they lose. Tests of the decisions place the fighters and set their stats first,
// then start the AI and let time pass. These rows give them a close-range attacker, a fighter
// without skills that serves as a passive target, and one whose skill cannot be carried out. Hit
// points of a million keep fighters alive for as long as they are being measured.
const ExtraRows kRows = {
    {"SkillCfg",
     {R"({"ID": 90000301, "Target": 2, "ReleaseTime": 100, "ReleaseRange": 2, "SkillCD": 100, "SkillMultiplier": 1,
          "AutoRelease": true, "CanMove": true, "SkillBullet": ""})",
      R"({"ID": 90000302, "Target": 2, "ReleaseTime": 100, "ReleaseRange": 2, "SkillCD": 1, "SkillMultiplier": 1,
          "AutoRelease": true, "CanMove": true, "SkillBullet": "99999999"})"}},
    {"MonsterCfg",
     {R"({"ID": 90301, "Name": "近身妖", "Model": "m_wolf", "Skill": "90000301", "WarnRange": 10, "MoveSpeed": 150,
          "MonsterLevelType": 1, "Level": 1})",
      R"({"ID": 90302, "Name": "木桩", "Model": "m_wolf", "Skill": "", "WarnRange": 10, "MoveSpeed": 150,
          "MonsterLevelType": 1, "Level": 1})",
      R"({"ID": 90303, "Name": "坏妖", "Model": "m_wolf", "Skill": "90000302", "WarnRange": 10, "MoveSpeed": 150,
          "MonsterLevelType": 1, "Level": 1})"}}};

class FighterAiTest : public BattleBench {
protected:
    // The bench has to be set up before rows can be added, and the rows must be in place before a
    // test creates a monster from them.
    void SetUp() override {
        BattleBench::SetUp();
        AddRows(kRows);
    }
    // Measured against the base, so it relies on the fighter having started with full hit points,
    // as Stats leaves it.
    static float Lost(const EntityBase& e) { return e.damageUnit.HpBase - e.damageUnit.CurrentHp; }
};

TEST_F(FighterAiTest, AMonsterWalksUpToItsShortestSkillRangeAndOneWithoutSkillsStaysPut) {
    auto& target = Monster(EntityType::Teammate, {0, 0}, 90302);
    auto& closer = Monster(EntityType::Enemy, {8, 0}, 90301);
    auto& post = Monster(EntityType::Enemy, {0, 6}, 90302);
    // The casts give the list a single element type; the order of the three does not matter.
    for (EntityBase* e :
         {static_cast<EntityBase*>(&target), static_cast<EntityBase*>(&closer), static_cast<EntityBase*>(&post)})
        Stats(*e, 0, 0, 1e6f);
    StartAI();
    Seconds(4);
    const float gap = Vec2::Distance(closer.Position(), target.Position());
    // The skill reaches 2, with 0.05 of slack. The lower bound shows that the monster stops at its
    // reach instead of walking on into the target.
    EXPECT_LE(gap, 2.05f);
    EXPECT_GE(gap, 1.5f);
    // The skill's cooldown of 100 has not run out after these four seconds, so the flag still
    // shows that a cast took place.
    EXPECT_TRUE(closer.skillDataList[0].IsSkillCD) << "it cast once it was within reach";
    EXPECT_EQ(closer.currentAniState, AniState::Idle);
    // With a reach that large, the target 6 away already counts as close enough, so there is no
    // reason to take a step.
    EXPECT_NEAR(post.Position().y, 6, 0.01f) << "without skills its shortest range is 99999";
}

TEST_F(FighterAiTest, ASummonTooFarFromItsMasterWalksBackEvenWithAFoeBesideIt) {
    auto& master = Monster(EntityType::Teammate, {0, 0}, 90302);
    auto* fox = Battle().LoadZhaoHuanMonster(20014, 30, master, 5);
    // Six from the master is beyond the follow range of 5, while the foe placed next is only about
    // 1.1 from the summon. Returning must therefore win over fighting.
    fox->Object()->SetWorldPosition({6, 0, 0});
    auto& foe = Monster(EntityType::Enemy, {6.5f, 1}, 90302);
    Stats(master, 0, 0, 1e6f);
    Stats(foe, 0, 0, 1e6f);
    StartAI();
    // Kept short so that the direction is read while the summon is still on its way back.
    Seconds(0.15);
    EXPECT_EQ(fox->currentAniState, AniState::Move);
    EXPECT_LT(fox->controller->Dir().x, 0) << "toward its master, not the foe";
    Seconds(2);
    // The summon need not reach its master, only come back inside the range of 5, with a little
    // slack.
    EXPECT_LT(Vec2::Distance(fox->Position(), master.Position()), 5.2f);
}

TEST_F(FighterAiTest, ShopBattleFightersWanderAboutTheCentreAndStrikeWhenInReach) {
    NetWork::CharacterBattleItem own;
    own.Level = 10;
    own.Name = "守店人";
    NetWork::CharacterBattleItem robber = own;
    robber.Name = "劫掠者";
    auto& mine = Battle().LoadSoloPlayer(own, EntityType::Teammate, true);
    auto& theirs = Battle().LoadSoloPlayer(robber, EntityType::Enemy, false);
    Stats(mine, 50, 0, 1e6f);
    Stats(theirs, 50, 0, 1e6f);
    StartAI();
    float farthest = 0;
    // Ten seconds in all, sampled every quarter second, so that the distance is checked along the
    // way and not just at the end.
    for (int i = 0; i < 40; ++i) {
        Seconds(0.25);
        for (EntitySoloPlayer* f : {&mine, &theirs}) farthest = std::max(farthest, f->Position().Length());
    }
    EXPECT_LT(farthest, 3.6f) << "wander points lie within 3 of the origin";
    // Summed because it does not matter which of the two landed a strike.
    EXPECT_GT(Lost(mine) + Lost(theirs), 0) << "they met and struck";
}

TEST_F(FighterAiTest, ThePlayerCastsItsAutomaticSkillsByItselfAndTheJoystickMovesAndStopsIt) {
    auto& me = Player({0, 0});
    auto& foe = Monster(EntityType::Enemy, {2.5f, 0}, 90302);
    Stats(me, 100, 0, 1e6f);
    Stats(foe, 0, 0, 1e6f);
    StartAI();
    Seconds(0.5);
    EXPECT_GT(Lost(foe), 0) << "the bare-hand sword qi, cast by itself";
    foe.Object()->SetWorldPosition({30, 0, 0});  // out of reach: no more casts holding the stick off
    Seconds(0.5);
    Battle().SetSelfPlayerMoveDir({-1, 0});
    // No frame has run since the call, so the stick changes the state at once, and so does letting
    // go of it below.
    EXPECT_EQ(me.currentAniState, AniState::Move);
    Seconds(0.5);
    EXPECT_LT(me.Position().x, -1);
    Battle().SetSelfPlayerMoveDir({});
    EXPECT_EQ(me.currentAniState, AniState::Idle);
    const float stopped = me.Position().x;
    Frames(5);
    // An exact comparison is right here: a fighter that stands still keeps the very same
    // coordinate.
    EXPECT_EQ(me.Position().x, stopped);
    EXPECT_TRUE(me.controller->SpriteView->FlipX) << "it keeps facing left once stopped";
    me.canControl = false;  // a skill has taken control: the stick is ignored
    Battle().SetSelfPlayerMoveDir({1, 0});
    EXPECT_EQ(me.currentAniState, AniState::Idle);
}

TEST_F(FighterAiTest, AFighterWhoseStepFailsStopsOnlyItselfAndTheBattleGoesOn) {
    auto& target = Monster(EntityType::Teammate, {0, 0}, 90302);
    // This fighter stands as close to the target as the sound one, so its cast is attempted and
    // fails while the other is fighting.
    Monster(EntityType::Enemy, {1, 1}, 90303);  // its skill names a bullet row that does not exist
    auto& sound = Monster(EntityType::Enemy, {1, -1}, 20001);
    Stats(target, 0, 0, 1e6f);
    Stats(sound, 100, 0, 1e6f);
    StartAI();
    Seconds(2);
    EXPECT_GT(Lost(target), 0) << "the sound monster still bites";
    bool reported = false;
    // Once a matching line is found the flag stays set, whatever is logged after it.
    for (const auto& line : log.Lines()) reported |= line.text.find("failed") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(FighterAiTest, DeathUnregistersTheFighterSoTheAiLooksPastIt) {
    auto& me = Player({0, 0});
    auto& first = Monster(EntityType::Enemy, {2, 0}, 90302);
    auto& second = Monster(EntityType::Enemy, {2.8f, 0}, 90302);
    Stats(me, 1000, 0, 1e6f);
    // One hit of the player's 1000 attack is more than enough for 10 hit points, so the nearer
    // enemy dies early and leaves time to turn to the second.
    Stats(first, 0, 0, 10);
    Stats(second, 0, 0, 1e6f);
    StartAI();
    Seconds(2);
    EXPECT_EQ(first.currentAniState, AniState::Die);
    // Had the dead fighter stayed registered, it would still be the nearest enemy, at 2 against
    // 2.8.
    EXPECT_EQ(me.GetTarget(), &second);
    EXPECT_GT(Lost(second), 0);
}

TEST_F(FighterAiTest, PickUpsScatteredByADropFlyToThePlayerWhoTouchesThemAndAreCollected) {
    auto& me = Player({0, 0});
    // Each entry is an item ID and a count; a count of zero puts nothing on the ground.
    Battle().CreatItem({3, 0}, {{10000011, 2}, {10000012, 0}});
    engine::Node* group = Battle().AwardItemGroup.Get();
    ASSERT_EQ(group->ChildCount(), 2u) << "two of the first item, none of the second";
    for (size_t i = 0; i < group->ChildCount(); ++i) {
        const Vec2 at = group->Child(i)->WorldPosition().xy();
        // Pick-ups scatter by at most 0.7 on each axis around the drop point, so none lies nearer
        // to the waiting player than 2.3 along x.
        EXPECT_LE(std::abs(at.x - 3), 0.7f);
        EXPECT_LE(std::abs(at.y), 0.7f);
    }
    Seconds(1);
    EXPECT_TRUE(Battle().GetItemDataDic.empty()) << "nobody touched them yet";
    // The first child is always the next one to fetch, as collected pick-ups leave the group. Two
    // tries could do; the limit of four ends the loop if one is never collected.
    for (int tries = 0; tries < 4 && group->ChildCount() > 0; ++tries) {
        const Vec2 at = group->Child(0)->WorldPosition().xy();
        // The body's centre lies 0.45 above the object's position, hence the shift downward.
        me.Object()->SetWorldPosition({at.x, at.y - 0.45f, 0});  // its body's centre on the pick-up
        Seconds(0.8);
    }
    // Comparing the whole map also shows that the item with a count of zero left no entry.
    EXPECT_EQ(Battle().GetItemDataDic, (std::map<int, int>{{10000011, 2}}));
    EXPECT_EQ(group->ChildCount(), 0u);
}

}  // namespace
}  // namespace battletest
