// Guarding a floor and robbing its stalls between two players: the guard a
// robbery meets, what a lost or won fight does to both records, the award a
// guard collects, and the built-in guard when no player guards.
#include <gtest/gtest.h>

#include "net/proto/MessageCodec.h"
#include "tables/ConfigTables.h"
#include "tests/unit/server/shop/ShopTestBench.h"

using namespace NetWork;
using namespace shop_test;

namespace {

// Plays a guard and a robber as two characters of one service and checks both shop records after
// their requests. A robbery takes two requests: Rob opens it and returns the guard it meets, and
// Ended closes it with the outcome the robber claims. Later lets the fight's time pass in between,
// because a win reported too early is counted as a loss. On the other side, Guard takes up a floor
// and MsgGetGuardAward pays for the repels and steps down.
constexpr std::int64_t kFightMs = 6'000;  // longer than rob.min_seconds

MsgGuardShop Guard(int floor) {
    MsgGuardShop request;
    request.ShopFloor = floor;
    request.CharacterBattleItem = CharacterBattleItem{};  // what the client sends is not read
    // A false claim on purpose: the characters here are level 1, and the first test expects that
    // level back from the server.
    request.CharacterBattleItem->Level = 72;
    return request;
}

// The default stall is the one whose offers the fixture fetches for the robber, so a win there has
// loot to draw from.
MsgRobShop Rob(int floor, BuildingType type = BuildingType::Role_BS_ZiYuan) {
    MsgRobShop request;
    request.ShopFloor = floor;
    request.ShopType = type;
    return request;
}

MsgRobShopGameOver Ended(bool won) {
    MsgRobShopGameOver request;
    request.BattleResule = won;
    return request;
}

class GuardRobberyTest : public ShopBench {
protected:
    // The stall is fetched for the robber alone, and for floor 1's resources stall alone. Another
    // stall stays without offers, which the test of a win that brings nothing depends on.
    GuardRobberyTest() : guard(NewPlayer("护法")), robber(NewPlayer("大盗")) {
        // The loot comes from the offers the robber's own record holds, as the merchant window fetched them.
        MsgGetShopSellData stall;
        stall.ShopType = BuildingType::Role_BS_ZiYuan;
        stall.ShopFloor = 1;
        h.Ask(robber.Session, stall);
    }

    /// A robbery of floor 1's resources stall by robber, fought for fightMs and reported as won or lost.
    std::unique_ptr<MsgRobShopGameOver> Robbery(bool won, std::int64_t fightMs = kFightMs) {
        const auto started = h.Ask(robber.Session, Rob(1));
        // This throws because a fatal gtest assertion cannot be used in a function that returns a
        // value.
        if (!started || started->Result != Result::Success) throw std::runtime_error("the robbery did not start");
        Later(fightMs);
        return h.Ask(robber.Session, Ended(won));
    }
    // A column name cannot be bound as a parameter, so it is joined into the statement; pass fixed
    // names only.
    std::int64_t Shop(const std::string& column, const Player& p) {
        return Column("SELECT " + column + " FROM shop_record WHERE cid = ?", p);
    }

    Player guard;
    Player robber;
};

TEST_F(GuardRobberyTest, GivenAPlayer_WhenGuarding_ThenTheFloorHoldsTheServersCopyOfTheWornGear) {
    // Both pieces are the same item, so only the index tells them apart. The update below puts on
    // the first, and the snapshot must hold that one and not the second.
    const EquipData worn = AddEquipPiece(Peek(), guard.Id, server_test::ShippedTables().GetShopRandomCfg(12)->ItemID);
    AddEquipPiece(Peek(), guard.Id, server_test::ShippedTables().GetShopRandomCfg(12)->ItemID);  // in the bag only
    Peek().Execute("UPDATE equip SET bound_state = 2 WHERE cid = ? AND idx = ?", {guard.Id, std::int64_t{worn.Index}});
    ASSERT_EQ(h.Ask(guard.Session, Guard(1))->Result, Result::Success);
    EXPECT_EQ(Shop("guard_state", guard), 1);
    EXPECT_EQ(Shop("guard_floor", guard), 1);
    EXPECT_EQ(Shop("can_guard_count", guard), h.Settings().Shop.GuardPerDay - 1);

    const auto met = h.Ask(robber.Session, Rob(1));
    ASSERT_EQ(met->Result, Result::Success);
    ASSERT_TRUE(met->CharacterBattleItem);
    EXPECT_EQ(met->CharacterBattleItem->CharacterId, guard.Id);
    EXPECT_EQ(met->CharacterBattleItem->Name, "护法");
    EXPECT_EQ(met->CharacterBattleItem->Level, 1) << "the server's level, not the client's";
    ASSERT_EQ(met->CharacterBattleItem->EquipData.size(), 1u);
    EXPECT_EQ(met->CharacterBattleItem->EquipData[0].Index, worn.Index);
    // The turn is spent when the robbery opens, before its outcome is known.
    EXPECT_EQ(Shop("rod_count", robber), h.Settings().Shop.RobPerDay - 1);
    EXPECT_EQ(Shop("rob_floor", robber), 1);
}

TEST_F(GuardRobberyTest, GivenRefusedGuardRequests_ThenTheRecordStays) {
    EXPECT_EQ(h.Ask(guard.Session, Guard(2))->Result, Result::Failed) << "a floor above the realm";
    EXPECT_EQ(h.Ask(guard.Session, MsgGetGuardAward{})->Result, Result::Failed) << "never guarded";
    ASSERT_EQ(h.Ask(guard.Session, Guard(1))->Result, Result::Success);
    EXPECT_EQ(h.Ask(guard.Session, Guard(1))->Result, Result::Failed) << "one guard at a time";
    // The state is set to 0 together with the count, so that the missing turns are the only thing
    // left to refuse.
    Peek().Execute("UPDATE shop_record SET guard_state = 0, can_guard_count = 0 WHERE cid = ?", {robber.Id});
    EXPECT_EQ(h.Ask(robber.Session, Guard(1))->Result, Result::Failed) << "no turns left";
    EXPECT_EQ(Shop("guard_state", robber), 0);
}

TEST_F(GuardRobberyTest, GivenAGuard_WhenTheRobberLosesThenWins_ThenTheGuardCountsARepelAndIsThenBeaten) {
    ASSERT_EQ(h.Ask(guard.Session, Guard(1))->Result, Result::Success);
    // A lost fight pays the robber nothing but still answers with Success and an empty list, since
    // the request itself was in order.
    const auto lost = Robbery(false);
    ASSERT_EQ(lost->Result, Result::Success);
    EXPECT_TRUE(lost->ItemList && lost->ItemList->Items.empty());
    EXPECT_EQ(Shop("repel_count", guard), 1);
    EXPECT_EQ(Column("SELECT times FROM floor_max_repel WHERE cid = ? AND floor = 1", guard), 1);
    // The robbery is closed: -1 stands for no floor, where an open one would show 1.
    EXPECT_EQ(Shop("rob_floor", robber), -1);
    EXPECT_EQ(Shop("current_rod_count", robber), 0);

    const auto won = Robbery(true);
    ASSERT_EQ(won->Result, Result::Success);
    EXPECT_EQ(Shop("guard_state", guard), static_cast<int>(GuardShopType::BeRepel));
    // The count stays at 1 from the first fight; being beaten neither adds a repel nor wipes those
    // already earned.
    EXPECT_EQ(Shop("repel_count", guard), 1);
    // This column counts wins: it was 0 after the lost robbery and is 1 now, although two turns
    // have been spent.
    EXPECT_EQ(Shop("current_rod_count", robber), 1);
    ASSERT_EQ(won->ItemList->Items.size(), 1u) << "one purchase of an offer on sale at the stall";
    const auto [item, count] = *won->ItemList->Items.begin();
    bool anOffer = false;
    // The loot must equal one offer in both item and number; the right item in another quantity
    // does not pass.
    for (int index = 1; index <= 4; ++index) {
        const ShopRandomCfg& offer = *server_test::ShippedTables().GetShopRandomCfg(index);
        anOffer = anOffer || (offer.ItemID == item && offer.Num == count);
    }
    EXPECT_TRUE(anOffer) << item << " x" << count;
    EXPECT_EQ(Held(robber, item), count);

    const auto next = h.Ask(robber.Session, Rob(1));
    EXPECT_FALSE(next->CharacterBattleItem) << "a beaten guard leaves the floor";
}

TEST_F(GuardRobberyTest, GivenAGuardWithRepels_WhenTheAwardIsCollected_ThenTheRowOfItsRepelsIsPaidAndItStepsDown) {
    ASSERT_EQ(h.Ask(guard.Session, Guard(1))->Result, Result::Success);
    // Two lost robberies give two repels, which select the row for floor 1 and count 2 below.
    Robbery(false);
    Robbery(false);
    const auto award = h.Ask(guard.Session, MsgGetGuardAward{});
    ASSERT_EQ(award->Result, Result::Success);
    const ShopGuardCfg& row = *server_test::ShippedTables().GetShopGuardCfg(1, 2);
    std::map<int, int> expected;
    for (const auto& [itemId, n] : BillOf(row.RandomID)) expected[itemId] = static_cast<int>(n);
    // The whole maps are compared, so an extra item fails as much as a missing one.
    EXPECT_EQ(award->ItemList->Items, expected);
    EXPECT_EQ(Held(guard, kStones), expected.at(kStones));
    EXPECT_EQ(Shop("guard_state", guard), 0);
    EXPECT_EQ(Shop("guard_floor", guard), -1);
    EXPECT_EQ(Shop("repel_count", guard), 0);
    // The stored gear is cleared along with the state and floor, while the best count per floor is
    // kept in its own table.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM shop_record WHERE cid = ? AND guard_snapshot IS NULL", guard), 1);
    EXPECT_EQ(Column("SELECT times FROM floor_max_repel WHERE cid = ? AND floor = 1", guard), 2) << "kept";
    EXPECT_EQ(h.Ask(guard.Session, MsgGetGuardAward{})->Result, Result::Failed) << "collected once";
}

TEST_F(GuardRobberyTest, GivenAGuardAtTheMostRepels_WhenItRepelsOnceMore_ThenItRetiresFromTheFloor) {
    // The limit is read from the table as the highest repel count among floor 1's rows, so the
    // test follows a change of the data.
    int most = 0;
    for (const ShopGuardCfg& row : server_test::ShippedTables().ShopGuardCfg)
        if (row.ShopFloor == 1) most = std::max(most, row.GuardCount);
    ASSERT_EQ(h.Ask(guard.Session, Guard(1))->Result, Result::Success);
    // Starting one below the limit lets a single lost robbery reach it: with a highest count of 5,
    // the record would go from 4 to 5.
    Peek().Execute("UPDATE shop_record SET repel_count = ? WHERE cid = ?", {std::int64_t{most - 1}, guard.Id});
    Robbery(false);
    EXPECT_EQ(Shop("guard_state", guard), static_cast<int>(GuardShopType::MaxGuard));
    EXPECT_EQ(Shop("repel_count", guard), most);
    EXPECT_FALSE(h.Ask(robber.Session, Rob(1))->CharacterBattleItem) << "retired guards defend no more";
}

TEST_F(GuardRobberyTest, GivenNoOtherGuard_WhenRobbing_ThenTheBuiltInGuardDefendsAndAWinIsStillPaid) {
    // The floor does have a guard, but it is the robber itself, so the search for an opponent must
    // pass it over and find none.
    ASSERT_EQ(h.Ask(robber.Session, Guard(1))->Result, Result::Success);  // robbers never meet their own guard
    const auto met = h.Ask(robber.Session, Rob(1));
    ASSERT_EQ(met->Result, Result::Success);
    EXPECT_FALSE(met->CharacterBattleItem);
    // The open robbery is stored with no defender, so its end has no other player's record to
    // change.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM rob_session WHERE cid = ? AND defender_cid IS NULL", robber), 1);
    Later(kFightMs);
    const auto won = h.Ask(robber.Session, Ended(true));
    EXPECT_EQ(won->Result, Result::Success);
    EXPECT_EQ(won->ItemList->Items.size(), 1u);
    EXPECT_EQ(Shop("repel_count", robber), 0);
}

TEST_F(GuardRobberyTest, GivenARobberWithoutOffersAtTheStall_WhenWinning_ThenTheWinCountsButBringsNothing) {
    const auto started = h.Ask(robber.Session, Rob(1, BuildingType::Role_BS_DaoJu));  // never fetched
    ASSERT_EQ(started->Result, Result::Success);
    Later(kFightMs);
    const auto won = h.Ask(robber.Session, Ended(true));
    ASSERT_EQ(won->Result, Result::Success);
    // Loot is drawn from the robber's stored offers, and there are none for this stall, so the
    // list is present but empty.
    EXPECT_TRUE(won->ItemList->Items.empty());
    EXPECT_EQ(Shop("current_rod_count", robber), 1);
}

TEST_F(GuardRobberyTest, GivenAWinClaimedTooSoon_ThenItCountsAsLostForBothSides) {
    ASSERT_EQ(h.Ask(guard.Session, Guard(1))->Result, Result::Success);
    // One second is below the minimum fight time, so the claimed win is overruled: no loot and no
    // win for the robber, a repel for the guard, who stays on duty.
    const auto claimed = Robbery(true, 1'000);
    ASSERT_EQ(claimed->Result, Result::Success) << "an open robbery always ends";
    EXPECT_TRUE(claimed->ItemList->Items.empty());
    EXPECT_EQ(Shop("current_rod_count", robber), 0);
    EXPECT_EQ(Shop("repel_count", guard), 1);
    EXPECT_EQ(Shop("guard_state", guard), 1);
}

TEST_F(GuardRobberyTest, GivenRefusedRobberies_ThenNoTurnIsSpent) {
    EXPECT_EQ(h.Ask(robber.Session, Ended(true))->Result, Result::Failed) << "no robbery open";
    EXPECT_EQ(h.Ask(robber.Session, Rob(1, BuildingType::Role_BS_AD))->Result, Result::Failed) << "the advert stall";
    EXPECT_EQ(h.Ask(robber.Session, Rob(2))->Result, Result::Failed) << "a floor above the realm";
    // Three refusals have gone by and the full daily number is still there.
    EXPECT_EQ(Shop("rod_count", robber), h.Settings().Shop.RobPerDay);
    ASSERT_EQ(h.Ask(robber.Session, Rob(1))->Result, Result::Success);
    EXPECT_EQ(h.Ask(robber.Session, Rob(1))->Result, Result::Failed) << "one robbery at a time";
    // The open robbery is removed first, as it would refuse the next request by itself and hide
    // the check of the turns.
    Peek().Execute("DELETE FROM rob_session WHERE cid = ?", {robber.Id});
    Peek().Execute("UPDATE shop_record SET rod_count = 0 WHERE cid = ?", {robber.Id});
    EXPECT_EQ(h.Ask(robber.Session, Rob(1))->Result, Result::Failed) << "no turns left today";
    // The count was forced to 0, so the success below shows that the new day refilled it.
    Later(kDayMs);
    EXPECT_EQ(h.Ask(robber.Session, Rob(1))->Result, Result::Success) << "a new day's turns";
}

TEST_F(GuardRobberyTest, GivenAGuardThatCollectedAndGuardsAgain_WhenAnOlderDuelEnds_ThenTheNewGuardIsUntouched) {
    ASSERT_EQ(h.Ask(guard.Session, Guard(1))->Result, Result::Success);
    // This duel is opened against the first spell of guarding. The guard then collects, with no
    // repels yet, and takes up the same floor again before the duel ends.
    ASSERT_TRUE(h.Ask(robber.Session, Rob(1))->CharacterBattleItem);
    ASSERT_EQ(h.Ask(guard.Session, MsgGetGuardAward{})->Result, Result::Success);
    ASSERT_EQ(h.Ask(guard.Session, Guard(1))->Result, Result::Success);
    Later(kFightMs);
    ASSERT_EQ(h.Ask(robber.Session, Ended(true))->Result, Result::Success);
    // Still on duty: a win against the earlier spell must not mark the new one as beaten, though
    // player and floor are the same.
    EXPECT_EQ(Shop("guard_state", guard), 1);
}

}  // namespace
