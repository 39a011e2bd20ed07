// Unlocking plots: paying toward the next plot across visits, the unlock
// taking what is still owed, and the refusals that leave bag and record as
// they were.
#include <gtest/gtest.h>

#include <map>

#include "tests/unit/server/estate/EstateFixture.h"

using namespace NetWork;
using estate_test::EstateTest;
using estate_test::Player;

namespace {

// Sends feed and unlock requests for one player and checks the stored plot record and the bag
// after them against sums worked out from the price. A test first sets the character's level or
// rank in the database and gives items, since the service judges a request by that stored state.
// Feeding takes items from the bag at once and notes them on the plot; a later unlock takes the
// rest, clears the note and moves on to the next position. A refusal has to leave record and bag
// as they were, so the failure tests read both back after the replies.
constexpr int kStone = 10010001;  // spirit stones
constexpr int kWood = 10040001;
constexpr int kHerb = 10030001;
constexpr int kGongXian = 10000011;

MsgUnLockConsumePlot Feed(BaseResType type, std::map<int, int> items) {
    MsgUnLockConsumePlot request;
    request.BaseResType = type;
    request.AddItemDic = std::move(items);
    return request;
}

MsgUnLockPlot Unlock(BaseResType type) {
    MsgUnLockPlot request;
    request.BaseResType = type;
    return request;
}

class PlotsTest : public EstateTest {
protected:
    // Reads the stored record afresh at the time of the call. A player without a record for the
    // family ends the test at value() instead of yielding a default one.
    PlotData Plot(const Player& p, BaseResType type) { return LoadPlot(Db(), p.Id, type).value(); }
};

// The second herb field asks 200 stones and 20 wood at realm level 3.
TEST_F(PlotsTest, GivenTwoVisits_WhenFedThenUnlocked_ThenThePlotOpensAndExactlyThePriceIsTaken) {
    const Player p = NewPlayer();
    SetCharacter(p, "level = 3");
    Give(p, kStone, 500);
    Give(p, kWood, 30);
    // The record as it stood before any request, edited by hand below the way the service should
    // change it. Comparing whole records also catches a change in a field the test never names.
    PlotData mirror = Plot(p, BaseResType::LingCao);
    ASSERT_EQ(mirror.CurrentUnLockPosition, 1);

    ASSERT_EQ(h.Ask(p.Session, Feed(BaseResType::LingCao, {{kStone, 50}}))->Result, Result::Success);
    ASSERT_EQ(h.Ask(p.Session, Feed(BaseResType::LingCao, {{kStone, 30}, {kWood, 5}}))->Result, Result::Success);
    // The visits add up per item: 50 + 30 = 80 stones and 5 wood. They have left the bag already,
    // so 500 - 80 = 420 stones remain.
    mirror.ConsumeItemDic = {{kStone, 80}, {kWood, 5}};
    EXPECT_EQ(Plot(p, BaseResType::LingCao), mirror);
    EXPECT_EQ(Held(p, kStone), 420);

    const auto unlocked = h.Ask(p.Session, Unlock(BaseResType::LingCao));
    ASSERT_EQ(unlocked->Result, Result::Success);
    EXPECT_EQ(unlocked->BaseResType, BaseResType::LingCao);
    // What was paid is cleared on unlocking, otherwise it would count toward the plot after this
    // one.
    mirror.ConsumeItemDic.clear();
    mirror.PlotItemLockDic[1] = true;
    mirror.CurrentUnLockPosition = 2;
    EXPECT_EQ(Plot(p, BaseResType::LingCao), mirror);
    // 200 - 80 = 120 stones were still owed, so 420 - 120 = 300. For wood, 30 - 5 fed - 15 owed =
    // 10.
    EXPECT_EQ(Held(p, kStone), 300) << "the unlock takes the 120 stones still owed";
    EXPECT_EQ(Held(p, kWood), 10);
}

TEST_F(PlotsTest, GivenBadFeeds_ThenEachFailsAndNothingChanges) {
    const Player p = NewPlayer();
    SetCharacter(p, "level = 3");
    Give(p, kStone, 300);
    Give(p, kWood, 10);
    Give(p, kHerb, 100);
    // With 150 of 200 stones paid, 50 are owed, so 51 is the smallest count past the price. The
    // bag still holds 150, so that case cannot fail for want of stones.
    ASSERT_EQ(h.Ask(p.Session, Feed(BaseResType::LingCao, {{kStone, 150}}))->Result, Result::Success);
    const PlotData before = Plot(p, BaseResType::LingCao);
    const struct {
        const char* why;
        MsgUnLockConsumePlot request;
    } cases[] = {
        {"nothing fed", Feed(BaseResType::LingCao, {})},
        {"not in the price", Feed(BaseResType::LingCao, {{kHerb, 1}})},
        {"a count of 0", Feed(BaseResType::LingCao, {{kWood, 0}})},
        {"past the price", Feed(BaseResType::LingCao, {{kStone, 51}})},
        {"not held", Feed(BaseResType::LingCao, {{kWood, 15}})},
        {"one bad entry of two", Feed(BaseResType::LingCao, {{kWood, 5}, {kHerb, 1}})},
        {"no such family", Feed(static_cast<BaseResType>(7), {{kStone, 1}})},
    };
    // The wood in the mixed request would be accepted alone. Finding 10 wood afterwards shows that
    // one bad entry refuses the whole request.
    for (const auto& c : cases) {
        const auto reply = h.Ask(p.Session, c.request);
        ASSERT_TRUE(reply) << c.why;
        EXPECT_EQ(reply->Result, Result::Failed) << c.why;
    }
    EXPECT_EQ(Plot(p, BaseResType::LingCao), before);
    EXPECT_EQ(Held(p, kStone), 150);
    EXPECT_EQ(Held(p, kWood), 10);
    EXPECT_EQ(Held(p, kHerb), 100);
}

TEST_F(PlotsTest, GivenUnmetConditionsOrShortItems_WhenUnlocking_ThenNothingIsTaken) {
    const Player p = NewPlayer();
    Give(p, kStone, 1000);
    Give(p, kWood, 10);
    EXPECT_EQ(h.Ask(p.Session, Unlock(BaseResType::LingCao))->Result, Result::Failed) << "realm level 1 of 3";
    // Raising the level leaves the wood as the one unmet need, and the 1000 stones must stay whole
    // although they alone would cover their part.
    SetCharacter(p, "level = 3");
    EXPECT_EQ(h.Ask(p.Session, Unlock(BaseResType::LingCao))->Result, Result::Failed) << "10 wood of 20";
    EXPECT_EQ(Held(p, kStone), 1000);
    EXPECT_EQ(Plot(p, BaseResType::LingCao).CurrentUnLockPosition, 1);
}

TEST_F(PlotsTest, GivenTheSectRankCondition_ThenTheRankNotTheRealmDecides) {
    const Player p = NewPlayer();
    // The fourth herb field asks sect rank 2; the fields before it are taken as open.
    Db().Execute("UPDATE plot SET current_unlock_position = 3 WHERE cid = ? AND res_type = 1", {p.Id});
    SetCharacter(p, "level = 50");
    // Exactly the price is in the bag, so both counts reach 0 on success. The level is high and
    // the items suffice, which leaves the rank to explain the first refusal.
    Give(p, kStone, 800);
    Give(p, kGongXian, 50);
    EXPECT_EQ(h.Ask(p.Session, Unlock(BaseResType::LingCao))->Result, Result::Failed);
    SetCharacter(p, "zhiwu = 2");
    EXPECT_EQ(h.Ask(p.Session, Unlock(BaseResType::LingCao))->Result, Result::Success);
    EXPECT_EQ(Held(p, kStone), 0);
    EXPECT_EQ(Held(p, kGongXian), 0);
}

TEST_F(PlotsTest, GivenEveryPlotOfAFamilyOpen_WhenUnlockingAgain_ThenItFails) {
    const Player p = NewPlayer();
    SetCharacter(p, "level = 4");
    Give(p, kStone, 1000);
    Give(p, kHerb, 100);
    // This family has a single plot left to buy. After it there is no next price, so a further
    // unlock and a feed of one stone both fail.
    ASSERT_EQ(h.Ask(p.Session, Unlock(BaseResType::LingMu))->Result, Result::Success);
    EXPECT_EQ(h.Ask(p.Session, Unlock(BaseResType::LingMu))->Result, Result::Failed);
    EXPECT_EQ(h.Ask(p.Session, Feed(BaseResType::LingMu, {{kStone, 1}}))->Result, Result::Failed);
    // 1000 - 300 for the one unlock; the stone offered afterwards was not taken.
    EXPECT_EQ(Held(p, kStone), 700);
}

}  // namespace
