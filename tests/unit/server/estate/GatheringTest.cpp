// The gathering bound: hand-ins within what the fields and trees could have
// grown pass and are counted; more is refused with a cheat signal, and the
// buckets refill by time and by estate entries, within their caps. The
// service's clock is frozen so that the refill is exact.
#include <gtest/gtest.h>

#include <map>

#include "tests/unit/server/estate/EstateFixture.h"

using namespace NetWork;
using estate_test::EstateTest;
using estate_test::Player;

namespace {

// The tests drain a bucket with an accepted hand-in, cause one kind of refill, and then probe the
// new level with one hand-in that should fit and one that should not. Accepted both asks and
// spends, so the order of the calls is part of each test. Counter and Audits read what the service
// stored about accepted and refused requests. Since time stands still unless a test moves it, a
// refill after an entry, a login or an unlock can only come from that event.
constexpr int kHerb = 10030001;
constexpr int kWood = 10040001;
constexpr std::int64_t kStartMs = 1'700'000'000'000;

MsgAddResItem HandIn(int itemId, int count) {
    MsgAddResItem request;
    request.ItemDic[itemId] = count;
    return request;
}

class GatheringTest : public EstateTest {
protected:
    // Freezing happens in the constructor, before a test creates its player, so no real time can
    // leak into the bucket.
    GatheringTest() { h.Clock().Freeze(kStartMs); }

    // A true result has side effects: the items are added and the bucket is lowered by count.
    bool Accepted(const Player& p, int itemId, int count) {
        return h.Ask(p.Session, HandIn(itemId, count))->Result == Result::Success;
    }
    std::int64_t Counter(const Player& p, TaskType type) {
        return Db()
            .QueryInt("SELECT progress FROM task_counter WHERE cid = ? AND task_type = ?",
                      {p.Id, std::int64_t{static_cast<int>(type)}})
            .value_or(0);
    }
    std::int64_t Audits(const Player& p) { return Count("SELECT count(*) FROM audit WHERE cid = ? AND kind = 'gather_bound'", p); }
    void EnterEstate(const Player& p) {
        MsgChangeStayScene request;
        request.StayScene = StayScene::DongFu;
        ASSERT_EQ(h.Ask(p.Session, request)->Result, Result::Success);
    }
};

// A new character has one herb field: 16 plants, taken 1.5 times, so 24 herbs and 0.96 a second.
TEST_F(GatheringTest, GivenANewCharacter_WhenHandingInHerbs_ThenTheFieldsCropIsAcceptedAndCountedAndMoreIsNot) {
    const Player p = NewPlayer();
    // 16 x 1.5 = 24 empties the bucket exactly, so even 1 more herb is refused below.
    ASSERT_TRUE(Accepted(p, kHerb, 24));
    EXPECT_EQ(Held(p, kHerb), 24);
    EXPECT_EQ(Counter(p, TaskType::GetLingCaoTimes), 1);
    EXPECT_EQ(Counter(p, TaskType::GetLingCaoNum), 24);

    EXPECT_FALSE(Accepted(p, kHerb, 1));
    EXPECT_EQ(Held(p, kHerb), 24) << "a refused hand-in adds nothing";
    EXPECT_EQ(Counter(p, TaskType::GetLingCaoTimes), 1);
    EXPECT_EQ(Audits(p), 1) << "the cheat signal is kept";

    // Freeze takes an absolute time: 25 seconds at 0.96 a second give back 24 herbs.
    h.Clock().Freeze(kStartMs + 25'000);  // one regrowth: 24 more
    EXPECT_TRUE(Accepted(p, kHerb, 23));
    // Only 1 herb is left after the 23. A request for 2 is refused whole, so the total stays 24 +
    // 23 = 47 over 2 accepted hand-ins.
    EXPECT_FALSE(Accepted(p, kHerb, 2));
    EXPECT_EQ(Counter(p, TaskType::GetLingCaoTimes), 2);
    EXPECT_EQ(Counter(p, TaskType::GetLingCaoNum), 47);
}

// Six trees of 11 pieces, taken 1.5 times: 99 wood a visit; the wood counts only its amount.
TEST_F(GatheringTest, GivenWood_ThenTheTreesBoundItAndOnlyTheAmountIsCounted) {
    const Player p = NewPlayer();
    // 6 x 11 x 1.5 = 99.
    EXPECT_TRUE(Accepted(p, kWood, 99));
    EXPECT_FALSE(Accepted(p, kWood, 1));
    EXPECT_EQ(Held(p, kWood), 99);
    EXPECT_EQ(Counter(p, TaskType::GetLingMuNum), 99);
    EXPECT_EQ(Counter(p, TaskType::GetLingCaoTimes), 0);
}

TEST_F(GatheringTest, GivenManyEstateEntries_ThenEachAddsAVisitsCropUpToTheCap) {
    const Player p = NewPlayer();
    ASSERT_TRUE(Accepted(p, kHerb, 24));
    EnterEstate(p);
    EXPECT_TRUE(Accepted(p, kHerb, 24)) << "an entry restarts the plants nearly ripe";
    // 40 entries of 24 herbs would add 960, well past the cap of 632.
    for (int i = 0; i < 40; ++i) EnterEstate(p);
    // The cap is 2 x (300 + 16) = 632 herbs.
    EXPECT_TRUE(Accepted(p, kHerb, 300));
    EXPECT_TRUE(Accepted(p, kHerb, 300));
    // 600 of the 632 are spent, so 33 is one too many. The refusal must not use up the remaining
    // 32, which the next line takes.
    EXPECT_FALSE(Accepted(p, kHerb, 33));
    EXPECT_TRUE(Accepted(p, kHerb, 32));
}

TEST_F(GatheringTest, GivenALoginOrANewField_ThenTheHerbBucketGrows) {
    const Player p = NewPlayer();
    ASSERT_TRUE(Accepted(p, kHerb, 24));
    const auto session = h.Open();
    // NewPlayer names its accounts by a running number, so the first player of a test is acct1.
    const auto login = h.Ask(session, server_test::ServiceHarness::PasswordLogin("acct1", "secret1"));
    ASSERT_EQ(login->Result, LoginResult::Success);
    // The character is the same but the session is new, so the database helpers work with either
    // Player while requests go through the new one.
    const Player again{session, p.Id};
    EXPECT_TRUE(Accepted(again, kHerb, 24)) << "a login is an estate entry";

    SetCharacter(p, "level = 3");
    Give(p, 10010001, 200);
    // Give writes to the database directly, so this wood does not pass through the gathering
    // bound.
    Give(p, kWood, 20);
    MsgUnLockPlot unlock;
    unlock.BaseResType = BaseResType::LingCao;
    ASSERT_EQ(h.Ask(again.Session, unlock)->Result, Result::Success);
    EXPECT_TRUE(Accepted(again, kHerb, 24)) << "the new field's plants ripen at once";
    EnterEstate(again);
    // One entry now fills 2 x 24 = 48 herbs, and the next line shows that nothing is left over.
    EXPECT_TRUE(Accepted(again, kHerb, 48)) << "two fields now";
    EXPECT_FALSE(Accepted(again, kHerb, 1));
}

// The result window returns the player to the stay scene without a request: from the estate that is an entry.
TEST_F(GatheringTest, GivenABattleReported_ThenOnlyAPlayerWhoStaysInTheEstateEntersItAgain) {
    const Player home = NewPlayer("守园人");
    const Player away = NewPlayer("游方客");
    // Only this player changes scene; the other sends no scene request and keeps the one a new
    // character starts with.
    MsgChangeStayScene toSect;
    toSect.StayScene = StayScene::ZongMen;
    ASSERT_EQ(h.Ask(away.Session, toSect)->Result, Result::Success);
    for (const Player& p : {home, away}) {
        // Empties the bucket before the battle, so that any herbs accepted afterwards must come
        // from the report.
        ASSERT_TRUE(Accepted(p, kHerb, 24));
        MsgGetFuBenData fetch;
        fetch.FuBenID = "FB01";
        ASSERT_EQ(h.Ask(p.Session, fetch)->Result, Result::Success);
        MsgChallengeFuBen challenge;
        challenge.FuBenID = "FB01";
        challenge.ChallengeHardLevel = 1;
        ASSERT_EQ(h.Ask(p.Session, challenge)->Result, Result::Success);
        MsgBattleGameOver report;
        report.MapID = 30101;
        ASSERT_EQ(h.Ask(p.Session, report)->Result, Result::Success);
    }
    EXPECT_TRUE(Accepted(home, kHerb, 24));
    EXPECT_FALSE(Accepted(home, kHerb, 1));
    EXPECT_FALSE(Accepted(away, kHerb, 1)) << "the sect courtyard grows nothing";
}

TEST_F(GatheringTest, GivenMalformedHandIns_ThenEachFailsWithoutACheatSignal) {
    const Player p = NewPlayer();
    MsgAddResItem two;
    two.ItemDic = {{kHerb, 1}, {kWood, 1}};
    // In order: no item, two kinds at once, an item that is not gathered, a count of 0, a negative
    // count, and 301 wood. The last is also above the 99 a new character's trees allow, yet it
    // must fail as malformed and leave no audit row.
    const MsgAddResItem cases[] = {MsgAddResItem{}, two, HandIn(10010001, 1), HandIn(kHerb, 0), HandIn(kHerb, -5),
                                   HandIn(kWood, 301)};
    for (const MsgAddResItem& request : cases) EXPECT_EQ(h.Ask(p.Session, request)->Result, Result::Failed);
    EXPECT_EQ(Held(p, kHerb), 0);
    EXPECT_EQ(Held(p, kWood), 0);
    EXPECT_EQ(Audits(p), 0);
}

}  // namespace
