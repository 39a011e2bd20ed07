// Casts, bullets and warning areas in real frames: every movement type
// reaching or missing its target, the damage types against sides, warning
// areas delaying their bullets, bullet series, dashes, and bullets whose
// target or caster dies.
#include <cmath>

#include "battle/controller/Controller.h"
#include "battle/skill/BulletItem.h"
#include "engine/scene/Node.h"
#include "res/ResSvc.h"
#include "tests/unit/battle/BattleBench.h"

namespace battletest {
namespace {

using engine::Vec2;

// Builds skill, bullet and dash rows as JSON text, loads them into the config tables and casts
// them in a running battle. A test places fighters, casts by skill ID, lets frames or seconds
// pass, then reads the outcome from lost health and from the bullets still alive. Nothing is
// mocked in between, so the speeds, distances and times in the rows decide when a check may be
// made. Battle and tables are shared by the helpers, so the rows must be loaded before a cast
// looks them up.
std::string SkillRow(int id, const std::string& bullets, const std::string& extra = "") {
    // `extra` lands right behind the last value, so it has to start with a comma. It may repeat a
    // key written here: skill 90000120 sends ReleaseTime 900 after the 200, and its test counts on
    // the later value.
    return R"({"ID": )" + std::to_string(id) + R"(, "Target": 2, "ReleaseTime": 200, "ReleaseRange": 20, "SkillCD": 1,
              "SkillMultiplier": 1, "AutoRelease": true, "CanMove": true, "SkillBullet": ")" +
           bullets + "\"" + extra + "}";
}

// As in SkillRow, `extra` starts with a comma and may override a key. Row 90108 repeats BulletNum
// as 3 after the fixed 1, and the fan test expects three bullets. `pick`, `target` and `parent`
// default to what most rows share; the orbiting row 90103 changes the last two so that its bullet
// belongs to the caster.
std::string BulletRow(int id, const std::string& prefab, int move, int damage, const std::string& extra, int pick = 1,
                      int target = 2, int parent = 2) {
    return R"({"ID": )" + std::to_string(id) + R"(, "BulletPrefab": ")" + prefab + R"(", "ReleaseRange": 20,
              "BulletNum": 1, "ButtleEffect": "1", "SkillParent": )" +
           std::to_string(parent) + R"(, "Target": )" + std::to_string(target) + R"(, "GetTargetType": )" +
           std::to_string(pick) + R"(, "MoveType": )" + std::to_string(move) + R"(, "DamageType": )" +
           std::to_string(damage) + extra + "}";
}

// Skills 900001xx cast bullet 901xx; the areas use bl_fire (radius 3), the flying ones bl_arrow.
const ExtraRows kRows = {
    {"SkillCfg",
     {SkillRow(90000101, "90101"), SkillRow(90000102, "90102"), SkillRow(90000103, "90103"),
      SkillRow(90000104, "90104"), SkillRow(90000105, "90105"), SkillRow(90000106, "90106"),
      SkillRow(90000107, "90107"), SkillRow(90000108, "90108"), SkillRow(90000109, "90109"),
      SkillRow(90000110, "90110"), SkillRow(90000111, "90111"), SkillRow(90000112, "90112"),
      SkillRow(90000113, "90113"), SkillRow(90000114, "90114"), SkillRow(90000115, "90115"),
      SkillRow(90000120, "", R"(, "SkillMoveList": "90201;90202", "CanMove": false, "ReleaseTime": 900)")}},
    {"SkillBulletCfg",
     {BulletRow(90101, "bl_arrow", 2, 3, R"(, "MoveSpeed": 10, "MoveDis": 6, "ContinueTime": 500)"),
      BulletRow(90102, "bl_arrow", 1, 1, R"(, "MoveSpeed": 10)", 2),
      BulletRow(90103, "bl_arrow", 3, 3, R"(, "MoveSpeed": 180, "MoveDis": 2, "ContinueTime": 3000)", 1, 1, 1),
      BulletRow(90104, "bl_arrow", 5, 1, R"(, "ContinueTime": 100)"),
      BulletRow(90105, "bl_arrow", 6, 3, R"(, "ContinueTime": 300)"),
      BulletRow(90106, "bl_fire", 0, 3, R"(, "ContinueTime": 2500, "DamageInterval": 1)"),
      BulletRow(90107, "bl_fire", 0, 3, R"(, "ContinueTime": 200, "WarningFX": "warn_circle", "WarningTime": 500)"),
      BulletRow(90108, "bl_arrow", 2, 3, R"(, "MoveSpeed": 1, "MoveDis": 9, "BulletNum": 3, "Offset": "0;30;-30")"),
      BulletRow(90109, "bl_arrow", 2, 3, R"(, "MoveSpeed": 1, "MoveDis": 9, "BulletNum": 3, "DelayTime": "100;250")"),
      BulletRow(90110, "bl_fire", 0, 1, R"(, "ContinueTime": 200)"),
      BulletRow(90111, "bl_fire", 0, 2, R"(, "ContinueTime": 200)"),
      BulletRow(90112, "bl_fire", 0, 3, R"(, "ContinueTime": 200)"),
      BulletRow(90113, "bl_fire", 0, 4, R"(, "ContinueTime": 200)"),
      BulletRow(90114, "bl_fire", 0, 5, R"(, "ContinueTime": 200)"),
      BulletRow(90115, "bl_arrow", 1, 1, R"(, "MoveSpeed": 2)")}},
    {"SkillMoveCfg",
     {R"({"ID": 90201, "MoveTime": 300, "MoveDis": 3, "DelayTime": 0, "CanController": false})",
      R"({"ID": 90202, "MoveTime": 300, "MoveDis": 3, "DelayTime": 200, "CanController": false})"}}};

// Attack 100 against 1000 health makes one hit cost 100, so the tests can read a loss as a number
// of hits.
class SkillBulletTest : public BattleBench {
protected:
    // The rows go in before the test body runs, because Cast looks its skill up by ID.
    void SetUp() override {
        BattleBench::SetUp();
        AddRows(kRows);
    }
    /// A caster of the player's side with attack 100 at `pos`.
    EntityMonster& Caster(Vec2 pos = {0, 0}) {
        auto& c = Monster(EntityType::Teammate, pos);
        Stats(c, 100, 0, 1000);
        return c;
    }
    // An enemy with attack 0, so whatever health the others lose comes from the bullet under test.
    EntityMonster& Foe(Vec2 pos) {
        auto& f = Monster(EntityType::Enemy, pos);
        Stats(f, 0, 0, 1000);
        return f;
    }
    // Starts the cast and returns without advancing time; the caller runs frames before it looks
    // at bullets or damage.
    void Cast(EntityBase& caster, int skill) { caster.Attack(ResSvc::Instance->GetSkillCfg(skill)); }
    // Zero means untouched, and healing above the base would make it negative.
    static float Lost(const EntityBase& e) { return e.damageUnit.HpBase - e.damageUnit.CurrentHp; }
    /// The bullets now in the map's bullet group.
    std::vector<BulletItem*> Bullets() {
        // A snapshot of raw pointers, good until the bullets are destroyed; take a new one after
        // time has passed. Bullets parented to the caster, like the orbiting one, are looked up
        // under the caster's object instead.
        std::vector<BulletItem*> out;
        engine::Node* group = Battle().BulletGroupObj.Get();
        for (size_t i = 0; i < group->ChildCount(); ++i)
            if (auto* b = group->Child(i)->Get<BulletItem>(); b && !group->Child(i)->DestroyPending()) out.push_back(b);
        // Bullets already marked for destruction were skipped, since they can still be children of
        // the group after they have ended.
        return out;
    }
};

TEST_F(SkillBulletTest, ATranslatingBulletHitsEveryFoeOnItsLineOnceAndLingersStillHitting) {
    auto& caster = Caster();
    auto& a = Foe({2, 0});
    auto& b = Foe({3, 0});
    auto& c = Foe({4, 0});
    auto& late = Foe({7.5f, 0});  // beyond its 6 units, reached while it lingers
    auto& aside = Foe({3, 3});
    Cast(caster, 90000101);
    // At 10 units a second the flight takes 0.6 s and the 500 ms of lingering end near 1.1 s. So
    // 0.7 s falls inside the lingering and 1.3 s after it.
    Seconds(0.7);
    EXPECT_EQ(Bullets().size(), 1u) << "ended after 6 units, still there for half a second";
    Seconds(0.6);
    EXPECT_TRUE(Bullets().empty());
    // Exactly 100 also rules out a second hit while the bullet passes or lingers.
    for (EntityBase* hit : {&a, &b, &c, &late}) EXPECT_FLOAT_EQ(Lost(*hit), 100);
    EXPECT_FLOAT_EQ(Lost(aside), 0);
    EXPECT_FLOAT_EQ(Lost(caster), 0);
}

TEST_F(SkillBulletTest, AFollowingBulletReachesItsTargetAndEndsThere) {
    auto& caster = Caster();
    auto& target = Foe({4, 3});    // the farthest: this bullet picks by largest distance
    auto& other = Foe({2, 1.5f});  // on the way, but the bullet hits only its target
    Cast(caster, 90000102);
    // The target is 5 units away, half a second at speed 10; the rest is slack. The other foe
    // stands at exactly half that path, so the bullet must fly through it.
    Seconds(0.8);
    EXPECT_FLOAT_EQ(Lost(target), 100);
    EXPECT_FLOAT_EQ(Lost(other), 0);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(SkillBulletTest, AFollowingBulletWhoseTargetDiesGoesWithoutHarmingAnyone) {
    auto& caster = Caster();
    auto& target = Foe({6, 0});
    auto& other = Foe({6, 1.2f});
    Cast(caster, 90000115);  // slow: 2 units a second
    // About 1 of the 6 units is flown, so the target dies with the bullet well on its way.
    Seconds(0.5);
    ASSERT_EQ(Bullets().size(), 1u);
    target.damageUnit.CurrentHp = 0;
    target.Die();
    // With the first half second this makes 3.5 s, longer than the 3 s the whole flight would
    // need, so a hit still to come would have landed.
    Seconds(3);
    EXPECT_TRUE(Bullets().empty()) << "it ends at the latest when the dead target's object goes";
    EXPECT_FLOAT_EQ(Lost(other), 0);
    EXPECT_EQ(target.damageUnit.CurrentHp, 0) << "a dead fighter takes no more hits";
}

TEST_F(SkillBulletTest, AFallenCastersBulletFliesOnHarmlessAndItsDelayedOnesNeverCome) {
    auto& caster = Caster();
    auto& foe = Foe({6, 0});
    Cast(caster, 90000115);  // slow: 2 units a second
    Seconds(0.5);
    caster.damageUnit.CurrentHp = 0;
    caster.Die();
    EXPECT_EQ(Bullets().size(), 1u) << "its bullet stays";
    // Past the 3 s the bullet needs for 6 units, so it had time to arrive and would have shown any
    // damage.
    Seconds(3);
    EXPECT_FLOAT_EQ(Lost(foe), 0);
    auto& archer = Caster({0, 4});
    Cast(archer, 90000109);  // three arrows, 0, 100 and 250 ms apart
    Frames(1);
    // One frame in, the first arrow is out and those due at 100 and 250 ms are not. Waiting 0.4 s
    // passes both times, while the first arrow, at 1 unit a second over 9 units, is still flying.
    archer.Die();
    Seconds(0.4);
    EXPECT_EQ(Bullets().size(), 1u) << "only the one shot before the fall";
}

TEST_F(SkillBulletTest, AnOrbitingBulletCirclesItsCasterAtItsRadiusHittingWhatItPasses) {
    auto& caster = Caster();
    auto& foe = Foe({0, 2});  // a quarter turn away on the orbit
    Cast(caster, 90000103);   // aimed at the caster itself, moved out 2 units
    Frames(1);
    BulletItem* bullet = caster.Object()->GetInChildren<BulletItem>();
    ASSERT_NE(bullet, nullptr);
    const Vec2 start = bullet->node().WorldPosition().xy();
    EXPECT_NEAR(Vec2::Distance(start, caster.Position()), 2, 0.05f);
    EXPECT_FLOAT_EQ(Lost(foe), 0);
    Seconds(0.5);  // 90 degrees at 180 a second
    const Vec2 now = bullet->node().WorldPosition().xy();
    EXPECT_NEAR(Vec2::Distance(now, caster.Position()), 2, 0.05f);
    // A quarter turn at radius 2 moves it 2 * sqrt(2), about 2.83 units in a straight line; 2.5
    // leaves room for frame steps yet still needs over 77 degrees.
    EXPECT_GT(Vec2::Distance(now, start), 2.5f);
    EXPECT_FLOAT_EQ(Lost(foe), 100);
}

TEST_F(SkillBulletTest, ATeleportingBulletHitsItsTargetAtOnceAndALookingOneTurnsToIt) {
    auto& caster = Caster();
    auto& target = Foe({3, 4});
    Cast(caster, 90000104);
    Frames(1);
    EXPECT_FLOAT_EQ(Lost(target), 100);
    Cast(caster, 90000105);
    Frames(1);
    // The teleporting bullet may still be in the group, so the newest child is taken. It should
    // face the target at (3, 4), about 53.1 degrees.
    BulletItem* looking = Bullets().back();
    EXPECT_NEAR(looking->node().WorldRotation(), std::atan2(4.0f, 3.0f) * engine::kRadToDeg, 0.5f);
}

TEST_F(SkillBulletTest, ALingeringAreaHitsOnEnteringThenOncePerInterval) {
    auto& caster = Caster();
    auto& foe = Foe({1.5f, 0});
    Cast(caster, 90000106);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(Lost(foe), 100) << "on entering";
    Seconds(1.0);
    EXPECT_FLOAT_EQ(Lost(foe), 200);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(Lost(foe), 300);
    // Hits fall near 0, 1 and 2 s; the next would be due at 3 s, after the area's 2.5 s are over.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(Lost(foe), 300) << "gone after 2.5 s";
}

TEST_F(SkillBulletTest, AWarningAreaShowsOnTheCasterAndDelaysItsBullet) {
    auto& caster = Caster();
    auto& foe = Foe({1.5f, 0});
    Cast(caster, 90000107);
    Seconds(0.3);
    EXPECT_NE(caster.Object()->FindChild("bl_fire"), nullptr) << "the warning, named after its bullet";
    EXPECT_FLOAT_EQ(Lost(foe), 0);
    EXPECT_TRUE(Bullets().empty());
    // Now 0.65 s in: the warning ended at 0.5 s and the area has struck. The area shares the
    // warning's name but goes to the bullet group, so the search under the caster finds nothing.
    Seconds(0.35);
    EXPECT_FLOAT_EQ(Lost(foe), 100);
    EXPECT_EQ(caster.Object()->FindChild("bl_fire"), nullptr) << "the warning lasts exactly its time";
}

TEST_F(SkillBulletTest, AFanSpawnsAtOnceAndASeriesWaitsEachBulletsOwnDelay) {
    auto& caster = Caster();
    Foe({5, 0});
    Cast(caster, 90000108);
    Frames(1);
    std::vector<float> angles;
    for (BulletItem* b : Bullets()) angles.push_back(std::round(b->node().WorldRotation()));
    // The foe lies along +x, so the aim is 0 degrees and the rotations equal the offsets, in spawn
    // order. Rounding drops float noise.
    EXPECT_EQ(angles, (std::vector<float>{0, 30, -30}));
    // Clears the fan so that the counts below belong to the series alone.
    for (BulletItem* b : Bullets()) b->Remove();
    Seconds(0.25);  // the first cast's release time
    Cast(caster, 90000109);
    Frames(1);
    EXPECT_EQ(Bullets().size(), 1u);
    Seconds(0.11);
    EXPECT_EQ(Bullets().size(), 2u);
    // About 0.21 s after the cast, still short of 250 ms. The next check, near 0.27 s, would be
    // too early if the delays added up to 350 ms.
    Seconds(0.10);
    EXPECT_EQ(Bullets().size(), 2u);
    Seconds(0.06);
    EXPECT_EQ(Bullets().size(), 3u) << "the third 250 ms after the first, not after the second";
}

TEST_F(SkillBulletTest, TheCastsFirstBulletWithoutATargetGoesAndLaterOnesAimWhereTheCastLastAimed) {
    auto& caster = Caster();
    Cast(caster, 90000109);  // nobody within 20
    Frames(1);
    EXPECT_TRUE(Bullets().empty());
    Seconds(0.3);
    EXPECT_EQ(Bullets().size(), 2u) << "later ones aim at the map origin";
}

TEST_F(SkillBulletTest, DamageTypesAdmitFightersBySideRelativeToTheCaster) {
    // The flags tell who must lose health. Damage types 1 and 3 look alike here because the single
    // foe is also the target; the following and translating bullets show them apart.
    struct Case {
        int skill;
        bool caster, mate, foe;
    };
    for (const Case c :
         {Case{90000110, false, false, true}, Case{90000111, false, true, true}, Case{90000112, false, false, true},
          Case{90000113, true, true, false}, Case{90000114, true, true, true}}) {
        AddRows(kRows);  // fresh tables: the fighters of the case before go with the new battle
        Battle().InitBase(BattleType::Challenge, -1);
        auto& caster = Caster({0, 0});
        auto& mate = Monster(EntityType::Teammate, {1.2f, 0});
        Stats(mate, 0, 0, 1000);
        auto& foe = Foe({-1.2f, 0});
        Cast(caster, c.skill);
        Seconds(0.3);
        EXPECT_EQ(Lost(caster) > 0, c.caster) << c.skill;
        EXPECT_EQ(Lost(mate) > 0, c.mate) << c.skill;
        EXPECT_EQ(Lost(foe) > 0, c.foe) << c.skill;
    }
}

TEST_F(SkillBulletTest, DashesRunOneAfterAnotherAlongTheLastDirection) {
    auto& caster = Player({0, 0});  // players dash in units per second; monsters per physics step
    caster.controller->Dir({1, 0});
    caster.controller->SetDir();
    Cast(caster, 90000120);
    EXPECT_FALSE(caster.canControl);
    EXPECT_TRUE(caster.IsSkill);
    struct Check {
        double at;
        bool dashing;
    };
    double t = 0;
    // The first dash runs from 0 to 0.3 s, the 200 ms delay lasts until 0.5 s and the second dash
    // ends at 0.8 s; the checks fall inside each stretch.
    for (const Check c : {Check{0.1, true}, Check{0.35, false}, Check{0.55, true}, Check{0.85, false}}) {
        // Seconds takes a duration, so the time already run is subtracted.
        Seconds(c.at - t);
        t = c.at;
        EXPECT_EQ(caster.controller->SkillMove(), c.dashing) << c.at;
    }
    EXPECT_GT(caster.Position().x, 5) << "two dashes of 3 units along +x";
    // Brings the time to 0.95 s, past the skill's ReleaseTime of 900 ms, when control returns.
    Seconds(0.1);
    EXPECT_TRUE(caster.canControl);
    EXPECT_FALSE(caster.IsSkill);
}

}  // namespace
}  // namespace battletest
