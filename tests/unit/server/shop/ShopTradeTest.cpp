// Fetching a stall's offers, buying under the limits of the period and of
// all time, the advert stall, selling goods and pieces, and the advert
// reward with its shared daily budget.
#include <gtest/gtest.h>

#include "server/game/gear/Plans.h"
#include "server/game/player/GameDay.h"
#include "tables/ConfigTables.h"
#include "tests/unit/server/shop/ShopTestBench.h"

using namespace NetWork;
using namespace shop_test;

namespace {

// Sends fetch, buy, sell and advert requests through the running service, then checks the replies
// and what the database file holds afterwards. Bags, pieces and levels are set up and read back
// over the bench's second connection to that file. Tests fetch a stall before buying from it,
// because a purchase from an unfetched stall is refused. The clock is frozen, so the advert gap
// and the turn of the day pass when a test moves it on. Rewards are mostly computed from the
// shipped tables, while prices and limits stand here as plain numbers that must agree with them.
MsgGetShopSellData Fetch(BuildingType type, int floor) {
    MsgGetShopSellData request;
    request.ShopType = type;
    request.ShopFloor = floor;
    return request;
}

MsgBuyShopItem Buy(BuildingType type, int floor, int index, int count) {
    MsgBuyShopItem request;
    request.ShopType = type;
    request.ShopFloor = floor;
    request.ShopIndex = index;
    request.BuyCount = count;
    return request;
}

// The index must exist in the shipped table, since the row pointer is dereferenced unchecked.
const ShopRandomCfg& Offer(int index) { return *server_test::ShippedTables().GetShopRandomCfg(index); }

class ShopTradeTest : public ShopBench {
protected:
    // Buys on floor 1. The result is null when no reply of this kind arrives, so callers that read
    // its fields need one to have come.
    std::unique_ptr<MsgBuyShopItem> BuyOne(const Player& p, BuildingType type, int index, int count) {
        return h.Ask(p.Session, Buy(type, 1, index, count));
    }
    // False covers a missing reply as well as a refusal.
    bool Bought(const Player& p, BuildingType type, int index, int count) {
        const auto reply = BuyOne(p, type, index, count);
        return reply && reply->Result == Result::Success;
    }
    // Fetching also opens the stall for buying, so several tests call this for that effect and
    // drop the result. It throws because a gtest ASSERT cannot be used in a function that returns
    // a value.
    ShopSellData Record(const Player& p, BuildingType type, int floor = 1) {
        const auto reply = h.Ask(p.Session, Fetch(type, floor));
        if (!reply || reply->Result != Result::Success || !reply->ShopSellData) throw std::runtime_error("no record");
        return *reply->ShopSellData;
    }
};

TEST_F(ShopTradeTest, GivenANewPlayer_WhenAStallIsFetched_ThenEveryOfferOfItsFloorIsOnSaleWithNothingBought) {
    const Player p = NewPlayer("行者");
    const ShopSellData record = Record(p, BuildingType::Role_BS_ZiYuan);
    EXPECT_EQ(record.ShopType, BuildingType::Role_BS_ZiYuan);
    EXPECT_EQ(record.ShopFloor, 1);
    EXPECT_EQ(record.CharacterID, p.Id);
    EXPECT_EQ(record.CurrentShopItemDic, (std::map<int, int>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));  // group "100101"
    EXPECT_TRUE(record.ShopItemDic.empty());
    // The frozen clock stands about twelve hours into the game day, so a record stamped with the
    // time of the fetch instead of the day's start would fail here.
    EXPECT_EQ(record.RefreshTimeDate, GameDayStart(GameDayOf(h.Clock().NowMs(), 0), 0));
}

TEST_F(ShopTradeTest, GivenStallsAndFloors_WhenFetched_ThenOnlyStallsOnAFloorOfTheRealmAnswer) {
    const Player p = NewPlayer("行者");
    // 1000 and 1007 lie just outside the served types and floors 0 and 2 just outside the one open
    // floor, so an error of one at either end shows up.
    const struct {
        int type;
        int floor;
        bool served;
    } cases[] = {{1001, 1, true}, {1006, 1, true}, {1000, 1, false}, {1007, 1, false},
                 {1001, 0, false}, {1001, 2, false}};  // level 1 stands on floor 1 only
    for (const auto& c : cases) {
        const auto reply = h.Ask(p.Session, Fetch(static_cast<BuildingType>(c.type), c.floor));
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(reply->Result == Result::Success, c.served) << c.type << "/" << c.floor;
        EXPECT_EQ(reply->ShopSellData.has_value(), c.served);
    }
    // Floor 2 was refused at level 1 in the list above. The same session gets it once the row says
    // level 9, so the new level must count without a new login.
    Peek().Execute("UPDATE character SET level = 9 WHERE id = ?", {p.Id});
    EXPECT_EQ(h.Ask(p.Session, Fetch(BuildingType::Role_BS_ZiYuan, 2))->Result, Result::Success);
}

TEST_F(ShopTradeTest, GivenAnOffer_WhenBought_ThenThePriceIsPaidTheGoodsGivenAndBothCountsRise) {
    const Player p = NewPlayer("行者");
    Give(p, kStones, 100);
    Record(p, BuildingType::Role_BS_ZiYuan);
    const int herbs = Offer(1).ItemID;
    const auto reply = BuyOne(p, BuildingType::Role_BS_ZiYuan, 1, 2);
    ASSERT_NE(reply, nullptr);
    ASSERT_EQ(reply->Result, Result::Success);
    EXPECT_EQ(reply->ShopIndex, 1);
    ASSERT_TRUE(reply->ItemList);
    // The whole map is compared, so an extra item in the reply fails as well as a wrong amount.
    EXPECT_EQ(reply->ItemList->Items, (std::map<int, int>{{herbs, 2 * Offer(1).Num}}));
    EXPECT_EQ(Held(p, kStones), 100 - 2 * 30);  // "10010001_30"
    EXPECT_EQ(Held(p, herbs), 2 * Offer(1).Num);
    const ShopSellData record = Record(p, BuildingType::Role_BS_ZiYuan);
    // The first dictionary counts the current day and the second counts all time. On the first day
    // both stand at 2; they part once the day turns.
    EXPECT_EQ(record.CurrentShopItemDic.at(1), 2);
    EXPECT_EQ(record.ShopItemDic.at(1), 2);
}

TEST_F(ShopTradeTest, GivenARefusedPurchase_ThenNothingIsPaidOrCounted) {
    const Player p = NewPlayer("行者");
    Give(p, kStones, 100);
    Record(p, BuildingType::Role_BS_ZiYuan);
    // With 100 stones at 30 a unit, three units cost 90 and four cost 120. Four is within the
    // daily limit of 5, so that row can be refused for its price alone. Offer 5 is tried at two
    // stalls: the first does not list it, and the second has not been fetched.
    const struct {
        const char* why;
        MsgBuyShopItem request;
    } cases[] = {
        {"over the daily limit of 5", Buy(BuildingType::Role_BS_ZiYuan, 1, 1, 6)},
        {"no units", Buy(BuildingType::Role_BS_ZiYuan, 1, 1, 0)},
        {"a negative count", Buy(BuildingType::Role_BS_ZiYuan, 1, 1, -3)},
        {"more than the stones pay for", Buy(BuildingType::Role_BS_ZiYuan, 1, 1, 4)},
        {"an offer of another stall", Buy(BuildingType::Role_BS_ZiYuan, 1, 5, 1)},
        {"a stall never fetched", Buy(BuildingType::Role_BS_DaoJu, 1, 5, 1)},
        {"a floor above the realm", Buy(BuildingType::Role_BS_ZiYuan, 2, 1, 1)},
    };
    // A refusal must still be answered: a null reply ends the test, so silence does not pass for
    // Failed.
    for (const auto& c : cases) {
        const auto reply = h.Ask(p.Session, c.request);
        ASSERT_NE(reply, nullptr) << c.why;
        EXPECT_EQ(reply->Result, Result::Failed) << c.why;
    }
    // Checked once after all the requests, so a payment or count leaked by any one of them shows
    // here.
    EXPECT_EQ(Held(p, kStones), 100);
    EXPECT_EQ(Record(p, BuildingType::Role_BS_ZiYuan).CurrentShopItemDic.at(1), 0);
}

TEST_F(ShopTradeTest, GivenTheDailyLimitReached_WhenTheDayTurns_ThenTheSameOffersSellAgainWithoutAFetch) {
    const Player p = NewPlayer("行者");
    Give(p, kStones, 1000);
    Record(p, BuildingType::Role_BS_ZiYuan);
    ASSERT_TRUE(Bought(p, BuildingType::Role_BS_ZiYuan, 1, 5));
    // 850 of the 1000 stones are left after five units at 30, so the limit is what refuses this
    // one.
    EXPECT_FALSE(Bought(p, BuildingType::Role_BS_ZiYuan, 1, 1));
    // No fetch may be put between this step and the next purchase: the purchase itself has to
    // notice the new day and start the daily count again from 0.
    Later(kDayMs);
    EXPECT_TRUE(Bought(p, BuildingType::Role_BS_ZiYuan, 1, 5)) << "yesterday's offers, today's counts";
    const ShopSellData record = Record(p, BuildingType::Role_BS_ZiYuan);
    EXPECT_EQ(record.CurrentShopItemDic.at(1), 5);
    // The all-time count runs on over the day change, 5 + 5 = 10, while the daily one shows
    // today's 5.
    EXPECT_EQ(record.ShopItemDic.at(1), 10);
    EXPECT_EQ(record.RefreshTimeDate, GameDayStart(GameDayOf(h.Clock().NowMs(), 0), 0));
}

TEST_F(ShopTradeTest, GivenAPermanentLimit_WhenReached_ThenANewDayDoesNotLiftIt) {
    const Player p = NewPlayer("行者");
    const int sword = 12;  // one piece ever, "10010001_500"
    // Guards the premise of the test: if the table allowed more pieces, the refusal at the end
    // would mean nothing.
    ASSERT_EQ(Offer(sword).LimitBuyCount, 1);
    Give(p, kStones, 2000);
    Record(p, BuildingType::Role_BS_ZhuangBei);
    const auto reply = BuyOne(p, BuildingType::Role_BS_ZhuangBei, sword, 1);
    ASSERT_EQ(reply->Result, Result::Success);
    // Equipment arrives as separate pieces in EquipDatas, not as a count in Items.
    ASSERT_EQ(reply->ItemList->EquipDatas.size(), 1u);
    EXPECT_EQ(reply->ItemList->EquipDatas[0].ItemID, Offer(sword).ItemID);
    EXPECT_EQ(LoadEquips(Peek(), p.Id).size(), 1u);
    Later(kDayMs);
    // The new day clears the daily count, and 1500 stones would cover another 500. That leaves the
    // all-time count as the reason for the refusal that follows.
    EXPECT_EQ(Record(p, BuildingType::Role_BS_ZhuangBei).CurrentShopItemDic.at(sword), 0);
    EXPECT_FALSE(Bought(p, BuildingType::Role_BS_ZhuangBei, sword, 1));
    EXPECT_EQ(Held(p, kStones), 1500);
}

TEST_F(ShopTradeTest, GivenTheAdvertStall_WhenBought_ThenOneUnitIsFreeAndAdvertsKeepTheirGap) {
    const Player p = NewPlayer("行者");
    const int stones = 17;  // 100 stones, three a day
    Record(p, BuildingType::Role_BS_AD);
    // The refused try must not start the gap between adverts: the clock does not move before the
    // next purchase, which has to succeed.
    EXPECT_FALSE(Bought(p, BuildingType::Role_BS_AD, stones, 2)) << "one unit per advert";
    ASSERT_TRUE(Bought(p, BuildingType::Role_BS_AD, stones, 1));
    EXPECT_EQ(Held(p, kStones), Offer(stones).Num) << "nothing paid";
    EXPECT_FALSE(Bought(p, BuildingType::Role_BS_AD, stones, 1)) << "within 30 s of the last advert";
    // Exactly 30,000 ms is enough, so the end of the gap is inclusive.
    Later(30'000);
    EXPECT_TRUE(Bought(p, BuildingType::Role_BS_AD, stones, 1));
    // Two successful purchases are counted; the two refused ones use up none of the budget.
    EXPECT_EQ(Column("SELECT count FROM ad_budget WHERE cid = ?", p), 2);
}

TEST_F(ShopTradeTest, GivenGoodsAndPieces_WhenSold_ThenTheyGoAndTheStonesAndContributionOfTheTablesArePaid) {
    const Player p = NewPlayer("行者");
    const ConfigTables& tables = server_test::ShippedTables();
    const int herb = 10030001;
    const int swordItem = Offer(12).ItemID;
    const ItemCfg& herbRow = *tables.GetItemCfg(herb);
    const ItemCfg& swordRow = *tables.GetItemCfg(swordItem);
    // The expected sums below hold only for items the tables allow to be sold.
    ASSERT_TRUE(herbRow.IsCanSell && swordRow.IsCanSell);
    Give(p, herb, 10);
    const EquipData piece = AddEquipPiece(Peek(), p.Id, swordItem);

    MsgSellItem sell;
    sell.SellPropDic = {{herb, 4}, {kStones, 0}};  // a zero left on the tray is skipped
    // Pieces are listed under their item id, and each is sent back as it was stored, with the
    // index that tells it from others of the same item.
    sell.SellEquipDic[swordItem] = {piece};
    ASSERT_EQ(h.Ask(p.Session, sell)->Result, Result::Success);
    EXPECT_EQ(Held(p, herb), 6);
    EXPECT_TRUE(LoadEquips(Peek(), p.Id).empty());
    // Goods pay per unit and a piece pays once, so four herbs and one sword give four times the
    // herb's price plus the sword's. Contribution adds up the same way.
    EXPECT_EQ(Held(p, kStones), 4 * herbRow.SellNum + swordRow.SellNum);
    EXPECT_EQ(Held(p, kContribution), 4 * herbRow.ShangDianGongXian + swordRow.ShangDianGongXian);
}

TEST_F(ShopTradeTest, GivenARefusedSale_ThenNothingLeavesTheBag) {
    const Player p = NewPlayer("行者");
    const int herb = 10030001;
    const int swordItem = Offer(12).ItemID;
    Give(p, herb, 10);
    const EquipData free = AddEquipPiece(Peek(), p.Id, swordItem);
    const EquipData locked = AddEquipPiece(Peek(), p.Id, swordItem);
    const EquipData worn = AddEquipPiece(Peek(), p.Id, swordItem);
    // The two states are written straight into the rows, so the test needs no lock or equip
    // request to reach them.
    Peek().Execute("UPDATE equip SET locked = 1 WHERE cid = ? AND idx = ?", {p.Id, std::int64_t{locked.Index}});
    Peek().Execute("UPDATE equip SET bound_state = 2 WHERE cid = ? AND idx = ?", {p.Id, std::int64_t{worn.Index}});
    // Copies a real piece in all but its index, so the index alone can show that the player does
    // not have it.
    EquipData stranger = free;
    stranger.Index = 999;

    const auto sale = [](std::map<int, int> goods, std::vector<EquipData> pieces, int key) {
        MsgSellItem sell;
        sell.SellPropDic = std::move(goods);
        // With no pieces the key is ignored and no empty list is sent, which is why the goods-only
        // cases can pass 0.
        if (!pieces.empty()) sell.SellEquipDic[key] = std::move(pieces);
        return sell;
    };
    // The locked-piece row also carries a herb and a free piece that could be sold by themselves.
    // One bad entry must refuse the whole sale, with nothing taken for the good ones.
    const struct {
        const char* why;
        MsgSellItem request;
    } cases[] = {
        {"more than held", sale({{herb, 11}}, {}, 0)},
        {"a negative count", sale({{herb, -1}}, {}, 0)},
        {"an unknown item", sale({{1, 1}}, {}, 0)},
        {"a piece as a count", sale({{swordItem, 1}}, {}, 0)},
        {"a locked piece", sale({{herb, 1}}, {free, locked}, swordItem)},
        {"a worn piece", sale({}, {worn}, swordItem)},
        {"a piece twice", sale({}, {free, free}, swordItem)},
        {"a piece the player lacks", sale({}, {stranger}, swordItem)},
        {"a piece under another item", sale({}, {free}, herb)},
        {"nothing at all", sale({{herb, 0}}, {}, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(h.Ask(p.Session, c.request)->Result, Result::Failed) << c.why;
    // All ten herbs and all three pieces remain and no stones were paid, after every case has run
    // against the same bag.
    EXPECT_EQ(Held(p, herb), 10);
    EXPECT_EQ(Held(p, kStones), 0);
    EXPECT_EQ(LoadEquips(Peek(), p.Id).size(), 3u);
}

TEST_F(ShopTradeTest, GivenAPieceInAPlan_WhenSold_ThenNoPlanNamesItAnyMore) {
    const Player p = NewPlayer("行者");
    const int swordItem = Offer(12).ItemID;
    const EquipData piece = AddEquipPiece(Peek(), p.Id, swordItem);
    // The plan row points at the piece by its index. If the sale left it behind, the plan would
    // name a piece that no longer exists.
    Peek().Execute(
        "INSERT INTO fangan_equip(cid, fuben_id, hard_level, plan_index, seq, equip_idx) VALUES (?, 'x', 1, 0, 0, ?)",
        {p.Id, std::int64_t{piece.Index}});
    MsgSellItem sell;
    sell.SellEquipDic[swordItem] = {piece};
    ASSERT_EQ(h.Ask(p.Session, sell)->Result, Result::Success);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM fangan_equip WHERE cid = ?", p), 0);
}

// The request itself names the reward. The default map is one the server accepts; the budget test
// shows a different amount being refused.
MsgShowAD Advert(std::map<int, int> items = {{10010001, 200}, {10040001, 50}, {10030001, 50}}) {
    MsgShowAD request;
    request.ItemDic = std::move(items);
    return request;
}

TEST_F(ShopTradeTest, GivenAWatchedAdvert_WhenRewarded_ThenTheMapIsGivenWithTheClientsEnergyAndSatietyFormulas) {
    const Player p = NewPlayer("行者");
    const ConfigTables& tables = server_test::ShippedTables();
    const int cap = tables.GetCharacterAttributeCfg(1).Energy;
    const int satiety = tables.GetXiuLianCfg(1)->BaoShiDu;
    // Energy gained is 5% of the cap and satiety lost is a tenth, both rounded up in whole
    // numbers. A cap of 101 gives (505 + 99) / 100 = 6, and a satiety of 95 loses (95 + 9) / 10 =
    // 10 and ends at 85.
    const struct {
        int energy;
        int baoshidu;
        int energyAfter;
        int baoshiduAfter;
    } cases[] = {
        {0, satiety, (cap * 5 + 99) / 100, satiety - (satiety + 9) / 10},
        {cap - 1, 1, cap, 0},      // never past the cap, never below 0
        {cap + 7, 0, cap + 7, 0},  // above the cap: nothing gained, nothing taken
    };
    for (const auto& c : cases) {
        // Both values are overwritten each round, so no case depends on the result of the one
        // before.
        Peek().Execute("UPDATE character SET energy = ?, baoshidu = ? WHERE id = ?",
                       {std::int64_t{c.energy}, std::int64_t{c.baoshidu}, p.Id});
        ASSERT_EQ(h.Ask(p.Session, Advert())->Result, Result::Success);
        EXPECT_EQ(Column("SELECT energy FROM character WHERE id = ?", p), c.energyAfter) << c.energy;
        EXPECT_EQ(Column("SELECT baoshidu FROM character WHERE id = ?", p), c.baoshiduAfter) << c.energy;
        // Without this step the next case would fall within the 30 seconds after the last advert
        // and be refused.
        Later(30'000);
    }
    // The items come in full all three times, even in the round where energy was above the cap and
    // did not rise.
    EXPECT_EQ(Held(p, 10010001), 3 * 200);
    EXPECT_EQ(Held(p, 10040001), 3 * 50);
}

TEST_F(ShopTradeTest, GivenTheAdvertBudget_WhenSpent_ThenFurtherRewardsWaitForTheNextDay) {
    const Player p = NewPlayer("行者");
    // This refusal must cost neither budget nor waiting time: the stall purchase below succeeds at
    // the same clock time, and nine more rewards still fit.
    EXPECT_EQ(h.Ask(p.Session, Advert({{10010001, 2000}}))->Result, Result::Failed) << "not the configured reward";
    Record(p, BuildingType::Role_BS_AD);
    ASSERT_TRUE(Bought(p, BuildingType::Role_BS_AD, 17, 1));  // the stall spends the same budget
    // Nine rewards after the one stall purchase make ten adverts. The steps add up to a few
    // minutes from noon, so they stay within one game day.
    for (int i = 1; i < 10; ++i) {
        Later(30'000);
        ASSERT_EQ(h.Ask(p.Session, Advert())->Result, Result::Success) << i;
    }
    // The gap is waited out first, so the spent budget is what refuses this advert.
    Later(30'000);
    EXPECT_EQ(h.Ask(p.Session, Advert())->Result, Result::Failed) << "the eleventh of the day";
    EXPECT_EQ(Held(p, 10010001), Offer(17).Num + 9 * 200);
    Later(kDayMs);
    EXPECT_EQ(h.Ask(p.Session, Advert())->Result, Result::Success);
}

}  // namespace
