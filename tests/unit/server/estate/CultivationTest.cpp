// Realm progress: pills within the satiety cap pass sub-levels, the top
// sub-level waits for a tribulation, and a tribulation spends its pills on
// either outcome with the chance the window shows.
#include <gtest/gtest.h>

#include <map>

#include "tests/unit/server/estate/EstateFixture.h"

using namespace NetWork;
using estate_test::EstateTest;
using estate_test::Player;

namespace {

constexpr int kJuQiDan = 20200011;    // +40 points, +10 satiety, realm 1
constexpr int kZhuJiDan = 20200021;   // realm 2
constexpr int kDuJieDan = 20300011;   // +10 % at realm 1
constexpr int kZhuJiDuJie = 20300021; // realm 2

MsgUseXiuWeiDan Eat(int itemId) {
    MsgUseXiuWeiDan request;
    request.ItemID = itemId;
    return request;
}

MsgDuJie Tribulation(std::map<int, int> pills = {}) {
    MsgDuJie request;
    request.DuJieDanDic = std::move(pills);
    return request;
}

using CultivationTest = EstateTest;

// Level 8 (练气八重) needs 366 points; its sub-level is 8, so the points pass it.
TEST_F(CultivationTest, GivenPointsNearTheLevel_WhenEatingAPill_ThenTheLevelRisesAndTheRestCarriesOver) {
    const Player p = NewPlayer();
    SetCharacter(p, "level = 8, xiuwei = 350, baoshidu = 99");
    Give(p, kJuQiDan, 2);
    CharacterData mirror = Character(p);
    ASSERT_EQ(h.Ask(p.Session, Eat(kJuQiDan))->Result, Result::Success);
    mirror.Level = 9;
    mirror.XiuWeiZhi = 350 + 40 - 366;
    mirror.BaoShiDu = 109;  // below the cap by any amount allows one more
    EXPECT_EQ(Character(p), mirror);
    EXPECT_EQ(Held(p, kJuQiDan), 1);
    EXPECT_EQ(h.Ask(p.Session, Eat(kJuQiDan))->Result, Result::Failed) << "satiety 109 of 100";
}

TEST_F(CultivationTest, GivenTheTopSubLevel_WhenThePointsReachIt_ThenPillsAreRefusedUntilTheTribulation) {
    const Player p = NewPlayer();
    SetCharacter(p, "level = 9, xiuwei = 390");
    Give(p, kJuQiDan, 5);
    ASSERT_EQ(h.Ask(p.Session, Eat(kJuQiDan))->Result, Result::Success);
    EXPECT_EQ(Character(p).Level, 9) << "the top sub-level is passed only by a tribulation";
    EXPECT_EQ(Character(p).XiuWeiZhi, 430);
    EXPECT_EQ(h.Ask(p.Session, Eat(kJuQiDan))->Result, Result::Failed);
    EXPECT_EQ(Held(p, kJuQiDan), 4);
}

TEST_F(CultivationTest, GivenPillsThatDoNotFit_ThenEachIsRefusedAndNothingChanges) {
    const Player p = NewPlayer();
    Give(p, kZhuJiDan, 1);
    Give(p, kDuJieDan, 1);
    const CharacterData before = Character(p);
    for (const int item : {kJuQiDan /* not held */, kZhuJiDan /* a higher realm */, kDuJieDan /* not eaten */, 99})
        EXPECT_EQ(h.Ask(p.Session, Eat(item))->Result, Result::Failed) << item;
    EXPECT_EQ(Character(p), before);
    EXPECT_EQ(Held(p, kZhuJiDan), 1);
}

// Level 9: Rate 80, RateIncrease 10, 400 points, 3 pills; level 10 raises the energy cap from 100 to 110.
TEST_F(CultivationTest, GivenACertainChance_WhenTheTribulationPasses_ThenTheLevelEnergyAndRecipesFollow) {
    const Player p = NewPlayer();
    SetCharacter(p, "level = 9, xiuwei = 430, dujie_times = 1, energy = 70");
    Give(p, kDuJieDan, 3);
    // 80 + 1 x 10 (one pill) + 1 x 10 (one failure before) = 100 %.
    const auto reply = h.Ask(p.Session, Tribulation({{kDuJieDan, 1}}));
    ASSERT_EQ(reply->Result, DuJieResult::Success);
    const CharacterData after = Character(p);
    EXPECT_EQ(after.Level, 10);
    EXPECT_EQ(after.XiuWeiZhi, 30);
    EXPECT_EQ(after.DuJieTimes, 0);
    EXPECT_EQ(after.Energy, 80);
    EXPECT_EQ(Held(p, kDuJieDan), 2);
    MsgLianDan refine;  // level 10 knows recipe 2
    refine.PeiFangID = 2;
    refine.LianDanCount = 1;
    Give(p, 10030001, 10);
    Give(p, 10040001, 5);
    EXPECT_EQ(h.Ask(p.Session, refine)->Result, Result::Success);
}

// Level 63 (合体九重) starts at 32 %: a seeded run sees both outcomes, each with its own change.
TEST_F(CultivationTest, GivenAnUncertainChance_ThenAFailureCountsAndSpendsThePillsAndASuccessResetsTheCount) {
    const Player p = NewPlayer();
    SetCharacter(p, "level = 63, xiuwei = 19600, energy = 100");
    int failures = 0;
    for (int attempt = 0; attempt < 10 && Character(p).Level == 63; ++attempt) {
        Give(p, 20300071, 1);
        const auto reply = h.Ask(p.Session, Tribulation({{20300071, 1}}));
        ASSERT_NE(reply->Result, DuJieResult::Failed);
        EXPECT_EQ(Held(p, 20300071), 0) << "spent either way";
        if (reply->Result == DuJieResult::DuJieFailed) {
            ++failures;
            EXPECT_EQ(Character(p).DuJieTimes, failures);
            EXPECT_EQ(Character(p).XiuWeiZhi, 19600) << "no loss of points: the client would not mirror it";
        }
    }
    const CharacterData after = Character(p);
    EXPECT_EQ(after.Level, 64) << "the chance reaches 100 % after 6 failures";
    EXPECT_EQ(after.DuJieTimes, 0);
    EXPECT_EQ(after.XiuWeiZhi, 0);
    EXPECT_GT(failures, 0) << "with this seed at least one attempt fails";
}

TEST_F(CultivationTest, GivenBadTribulations_ThenEachGetsItsResultAndNothingChanges) {
    const Player p = NewPlayer();
    Give(p, kDuJieDan, 5);
    Give(p, kZhuJiDuJie, 1);
    Give(p, kJuQiDan, 1);
    SetCharacter(p, "level = 8, xiuwei = 400");
    EXPECT_EQ(h.Ask(p.Session, Tribulation())->Result, DuJieResult::Failed) << "not the top sub-level";
    SetCharacter(p, "level = 9, xiuwei = 399");
    EXPECT_EQ(h.Ask(p.Session, Tribulation())->Result, DuJieResult::XiuWeiBuGou);
    SetCharacter(p, "xiuwei = 400");
    const std::map<int, int> bad[] = {
        {{kDuJieDan, 4}},                   // more than 3 pills
        {{kZhuJiDuJie, 1}},                 // another realm's pill
        {{kJuQiDan, 1}},                    // not a tribulation pill
        {{kDuJieDan, 0}},                   // a count of 0
        {{kDuJieDan, 2}, {kZhuJiDuJie, 1}}, // one bad kind of two
    };
    for (const auto& pills : bad) EXPECT_EQ(h.Ask(p.Session, Tribulation(pills))->Result, DuJieResult::Failed);
    SetCharacter(p, "level = 72, xiuwei = 25600");
    EXPECT_EQ(h.Ask(p.Session, Tribulation())->Result, DuJieResult::Failed) << "no realm above the last";
    EXPECT_EQ(Held(p, kDuJieDan), 5);
    EXPECT_EQ(Character(p).DuJieTimes, 0);
}

}  // namespace
