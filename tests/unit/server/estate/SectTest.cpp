// The sect: promotion on contribution and achievement points without
// spending them, with the new post's award; achievement steps claimed once
// their counter is reached, one step at a time.
#include <gtest/gtest.h>

#include "tests/unit/server/estate/EstateFixture.h"

using namespace NetWork;
using estate_test::EstateTest;
using estate_test::Player;

namespace {

// Checks promotion and achievement claims by comparing item counts, rank and chain step before and
// after a request. Promotion treats contribution and achievement points as thresholds, so they
// stay in the bag while the award is added. A claim compares a stored counter with the need of the
// chain's current step, pays that step and moves the chain on by one. Tests write counters and
// rank straight into the database to reach a state without playing up to it.
constexpr int kGongXian = 10000011;
constexpr int kChengJiu = 10000012;
constexpr int kStone = 10010001;
constexpr int kLingShi = 10020001;

MsgGetChengJiuAward Claim(TaskType type) {
    MsgGetChengJiuAward request;
    request.TaskType = type;
    return request;
}

class SectTest : public EstateTest {
protected:
    // Puts the counter where a claim looks for it, under param_key '-1'. The value is the total
    // reached, not an amount to add.
    void SetCounter(const Player& p, TaskType type, int progress) {
        Db().Execute("INSERT OR REPLACE INTO task_counter(cid, task_type, param_key, progress) VALUES (?, ?, '-1', ?)",
                     {p.Id, std::int64_t{static_cast<int>(type)}, std::int64_t{progress}});
    }
    // The step stored is the next one to claim, so it reads 2 after the first claim. value() fails
    // the test if the player has no row for that chain.
    std::int64_t Step(const Player& p, TaskType type) {
        return Db()
            .QueryInt("SELECT step FROM chengjiu_order WHERE cid = ? AND task_type = ?",
                      {p.Id, std::int64_t{static_cast<int>(type)}})
            .value();
    }
};

// 杂役 (1) needs 100 contribution and 10 achievement points; 外门弟子 (2) awards 500 stones and 5 spirit jade.
TEST_F(SectTest, GivenTheNeedsOfThePost_WhenPromoted_ThenTheRankRisesNothingIsSpentAndTheAwardIsGiven) {
    const Player p = NewPlayer();
    Give(p, kGongXian, 100);
    Give(p, kChengJiu, 10);
    ASSERT_EQ(h.Ask(p.Session, MsgUpZhiWuLevel{})->Result, Result::Success);
    EXPECT_EQ(Character(p).ZhiWu, ZhiWuType::WaiMen);
    EXPECT_EQ(Held(p, kGongXian), 100);
    EXPECT_EQ(Held(p, kChengJiu), 10);
    EXPECT_EQ(Held(p, kStone), 500);
    EXPECT_EQ(Held(p, kLingShi), 5);
    // The unspent 100 and 10 still count here, but they are short of the next post's needs.
    EXPECT_EQ(h.Ask(p.Session, MsgUpZhiWuLevel{})->Result, Result::Failed) << "外门弟子 needs 300 and 30";
}

TEST_F(SectTest, GivenShortNeedsOrTheTopPost_ThenPromotionFails) {
    const Player p = NewPlayer();
    Give(p, kGongXian, 99);
    Give(p, kChengJiu, 10);
    EXPECT_EQ(h.Ask(p.Session, MsgUpZhiWuLevel{})->Result, Result::Failed) << "contribution short";
    // Give adds to what is held, so 99 + 1 meets the contribution need exactly. The achievement
    // points then have to be lowered in the database, from 10 to 9, to be the one thing short.
    Give(p, kGongXian, 1);
    Db().Execute("UPDATE item SET num = 9 WHERE cid = ? AND item_id = ?", {p.Id, std::int64_t{kChengJiu}});
    EXPECT_EQ(h.Ask(p.Session, MsgUpZhiWuLevel{})->Result, Result::Failed) << "achievement points short";
    SetCharacter(p, "zhiwu = 6");
    // Points far above any need shown here leave the rank itself as the reason for the refusal.
    Give(p, kGongXian, 1'000'000);
    Give(p, kChengJiu, 1'000'000);
    EXPECT_EQ(h.Ask(p.Session, MsgUpZhiWuLevel{})->Result, Result::Failed) << "峰主 is the top post";
    EXPECT_EQ(Held(p, kStone), 0);
}

// 勤耕不辍: 5 herb hand-ins, then 20, each awarding achievement points and stones.
TEST_F(SectTest, GivenAReachedCounter_WhenClaimed_ThenTheAwardIsGivenAndTheChainMovesOneStep) {
    const Player p = NewPlayer();
    EXPECT_EQ(h.Ask(p.Session, Claim(TaskType::GetLingCaoTimes))->Result, Result::Failed) << "0 of 5";
    // 20 covers the first two steps at once, yet a claim pays for a single step, so it takes two
    // requests to collect both.
    SetCounter(p, TaskType::GetLingCaoTimes, 20);
    ASSERT_EQ(h.Ask(p.Session, Claim(TaskType::GetLingCaoTimes))->Result, Result::Success);
    EXPECT_EQ(Step(p, TaskType::GetLingCaoTimes), 2);
    EXPECT_EQ(Held(p, kChengJiu), 10);
    EXPECT_EQ(Held(p, kStone), 100);
    ASSERT_EQ(h.Ask(p.Session, Claim(TaskType::GetLingCaoTimes))->Result, Result::Success) << "20 of 20";
    // The first step gave 10 and the second 20 more. The counter is compared and not used up, so
    // the same 20 serves both.
    EXPECT_EQ(Held(p, kChengJiu), 30);
    EXPECT_EQ(h.Ask(p.Session, Claim(TaskType::GetLingCaoTimes))->Result, Result::Failed) << "20 of 50";
    // The refused claim for 50 leaves the chain waiting at step 3.
    EXPECT_EQ(Step(p, TaskType::GetLingCaoTimes), 3);
    EXPECT_EQ(h.Ask(p.Session, Claim(TaskType::KillMonster))->Result, Result::Failed) << "no such chain";
}

}  // namespace
