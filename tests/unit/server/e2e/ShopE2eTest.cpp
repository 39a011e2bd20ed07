// The shop through the client's own requests against a lumt-server
// process: fetching, buying, selling and the advert reward, then the
// client's store against the server's state read by a fresh login; a
// guard and a robber on two clients, once with the client's requests for
// the robber and once for the guard, who collects its award; and a new
// day's purchase limits on a server whose clock is moved.
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "tests/unit/server/e2e/E2eBench.h"
#include "tests/unit/server/support/ServiceHarness.h"

using namespace NetWork;
using namespace e2e;

namespace {

// Item ids. Prices are written as id_count, so "10010001_200" costs 200 of kStones, the item the
// purchases below are paid with.
constexpr int kStones = 10010001;
constexpr int kHerbs = 10030001;
constexpr int kSword = 40111001;
constexpr int kContribution = 10000011;
// Reward by item id. It includes kStones and kHerbs, which the shop test also buys, sells or
// spends, so their final counts cover all of these together.
const std::map<int, int> kAdvert = {{10010001, 200}, {10040001, 50}, {10030001, 50}};

// The index must be a row of the shipped table, as the lookup's result is dereferenced unchecked.
const ShopRandomCfg& Offer(int index) { return *server_test::ShippedTables().GetShopRandomCfg(index); }

/// What a fresh login of an account finds on the server.
struct ServerState {
    std::map<int, int> Items;
    std::vector<EquipData> Equips;
    ShangDianData Shop;
    // Stays empty when the stall request gets no reply, so a test must check it before looking
    // inside.
    std::optional<ShopSellData> Stall;
};

// The client reads the shipped tables too: the requests look offers and the advert formula up in them.
class ShopE2eTest : public TablesE2eBench {
protected:

    /// The main client registered as account, playing a new character with its records loaded.
    void Play(ServerProcess& server, const std::string& account) {
        // The ASSERT macros return from the function they stand in, so this must return void, and
        // a failure here ends this helper but not the test that called it.
        ASSERT_TRUE(Connect(server)) << server.Log();
        ASSERT_EQ(Register(account, registrationCode), RegisterResult::Success) << server.Log();
        ASSERT_EQ(CreateCharacter(account), true) << server.Log();
        ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetItemData(cb); })), Result::Success);
        ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetEquipData(cb); })), Result::Success);
        ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetShangDianData(cb); })), Result::Success);
        // Buy and the tests dereference the stall's record straight from the store, so it has to
        // be loaded before either runs.
        ASSERT_EQ(First(Await<Result, std::optional<ShopSellData>>(
                      [](auto cb) { ProtocolMgr::GetShopSellData(BuildingType::Role_BS_ZiYuan, 1, cb); })),
                  Result::Success);
    }
    /// A hand-driven client registered as account with a new character.
    void PlayElsewhere(NetManager& client, ServerProcess& server, const std::string& account) {
        ASSERT_TRUE(Connect(client, server)) << server.Log();
        const auto registered = Ask(client, RegistrationOf(account, registrationCode));
        ASSERT_TRUE(registered && registered->Result == RegisterResult::Success) << server.Log();
        // The character takes the account's name, which is how a robber's test later recognises
        // its opponent as "Sentinel".
        MsgCreateCharacter create;
        create.CharacterName = account;
        const auto created = Ask(client, create);
        ASSERT_TRUE(created && created->Result) << server.Log();
    }
    /// account's state as a fresh login on client reads it.
    ServerState ReadBack(NetManager& client, ServerProcess& server, const std::string& account) {
        // Returns a value, so it cannot use ASSERT. A failed connection or login gives back an
        // empty state, and a request without a reply leaves just its own part empty; the caller's
        // comparisons have to catch that.
        ServerState state;
        if (!Connect(client, server)) return state;
        const auto login = Ask(client, server_test::ServiceHarness::PasswordLogin(account, kPassword));
        if (!login || login->Result != LoginResult::Success) return state;
        state.Items = ItemsOn(client);
        if (const auto equips = Ask(client, MsgGetEquipData{}))
            for (const auto& [index, piece] : equips->EquipData) state.Equips.push_back(piece);
        if (const auto shop = Ask(client, MsgGetShangDianData{}); shop && shop->ShangDianData)
            state.Shop = *shop->ShangDianData;
        MsgGetShopSellData stall;
        stall.ShopType = BuildingType::Role_BS_ZiYuan;
        stall.ShopFloor = 1;
        if (const auto sell = Ask(client, stall)) state.Stall = sell->ShopSellData;
        return state;
    }
    /// The fighter the guard window sends: the player's worn pieces and treasures.
    CharacterBattleItem WornGear() {
        CharacterBattleItem gear;
        // Pieces that are owned but not worn are left out. A list the store does not have counts
        // as empty, so the records must be fetched before this is called, the treasures
        // separately, since Play does not load them.
        for (const EquipData& piece : store->GetEquipDataList().value_or(std::vector<EquipData>{}))
            if (piece.EquipBoundState == BoundState::InUse) gear.EquipData.push_back(piece);
        for (const FaBaoData& treasure : store->GetFaBaoDataList().value_or(std::vector<FaBaoData>{}))
            if (treasure.BoundState == BoundState::InUse) gear.FaBaoData.push_back(treasure);
        return gear;
    }
    /// A robbery of the resource stall on floor 1 by a client driven by hand, reported as result: the
    /// defender it met (none for the built-in guard) and the result's reply.
    std::pair<std::optional<CharacterBattleItem>, std::optional<MsgRobShopGameOver>> Rob(NetManager& robber,
                                                                                         bool result) {
        // A robbery takes two messages: the first opens it and names the defender, the second
        // reports how it ended. No battle is fought in between; the outcome is whatever the caller
        // passes. If the opening is refused both halves come back empty, while an empty defender
        // with a reply means the built-in guard.
        MsgRobShop rob;
        rob.ShopFloor = 1;
        rob.ShopType = BuildingType::Role_BS_ZiYuan;
        const auto met = Ask(robber, rob);
        if (!met || met->Result != Result::Success) return {};
        MsgRobShopGameOver over;
        over.BattleResule = result;
        return {met->CharacterBattleItem, Ask(robber, over)};
    }
    std::optional<Result> Buy(int index, int count) {
        // A copy, so an update of the store while the request is under way does not change the
        // record being sent. It is read anew for each purchase and so carries the effect of
        // earlier ones.
        const ShopSellData record = *store->GetShopSellData(BuildingType::Role_BS_ZiYuan, 1);
        return First(Await<Result, std::optional<ProtocolMgr::ItemMap>>(
            [&](auto cb) { ProtocolMgr::BuyShopItem(record, Offer(index), count, cb); }));
    }
};

TEST_F(ShopE2eTest, GivenAPlayer_WhenBuyingSellingAndWatchingAnAdvert_ThenAFreshLoginFindsWhatTheClientHolds) {
    ServerProcess server(Options(
        {{"character", {{"starter_items", {{std::to_string(kStones), 1000}, {std::to_string(kSword), 1}}}}}}));
    Play(server, "Merchant");
    ASSERT_EQ(store->GetShopSellData(BuildingType::Role_BS_ZiYuan, 1)->CurrentShopItemDic.size(), 4u);

    // Two of offer 1 at 30 stones each leave 940 of the 1000.
    ASSERT_EQ(Buy(1, 2), Result::Success) << server.Log();
    EXPECT_EQ(store->GetItemNum(kStones), 1000 - 2 * 30);
    EXPECT_EQ(store->GetItemNum(kHerbs), 2 * Offer(1).Num);
    // Four alone would fit the limit, but with the two already bought they make 6, so this also
    // shows that earlier purchases of the day count.
    EXPECT_EQ(Buy(1, 4), Result::Failed) << "over the daily limit of 5";

    ProtocolMgr::EquipMap pieces;
    const std::vector<EquipData> owned = store->GetEquipDataList().value_or(std::vector<EquipData>{});
    // The sale request wants the pieces grouped by item id; the starter sword is the only one,
    // hence a single group.
    for (const EquipData& piece : owned) pieces[piece.ItemID].push_back(piece);
    ASSERT_EQ(pieces.size(), 1u);
    const auto sold = Await<Result, ProtocolMgr::ItemMap>(
        [&](auto cb) { ProtocolMgr::SellItem({{kHerbs, 5}}, pieces, cb); });
    ASSERT_TRUE(sold);
    EXPECT_EQ(std::get<0>(*sold), Result::Success) << server.Log();
    // Without these two steps the store would still hold the sold goods and differ from the server
    // in the comparison below.
    store->ReduceItem(kHerbs, 5);  // the tray takes them out of the store before the request
    store->ReductEquipData(pieces.begin()->second.front());

    // The same reward is asked for twice in a row. The refused second request must add nothing on
    // either side, which the item comparison below would show.
    EXPECT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::ShowAD(kAdvert, cb); })), Result::Success);
    EXPECT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::ShowAD(kAdvert, cb); })), Result::Failed)
        << "30 s between adverts";

    // Copies, taken before the client shuts down and another connection logs in, so the server is
    // compared with what this client held by itself.
    const std::map<int, int> held = StoreItems();
    const CharacterData hero = *store->CharacterData();
    const ShopSellData stall = *store->GetShopSellData(BuildingType::Role_BS_ZiYuan, 1);
    net.Shutdown();
    NetManager reader;
    const ServerState server_side = ReadBack(reader, server, "Merchant");
    EXPECT_EQ(server_side.Items, held);
    EXPECT_TRUE(server_side.Equips.empty());
    ASSERT_TRUE(server_side.Stall);
    EXPECT_EQ(server_side.Stall->CurrentShopItemDic, stall.CurrentShopItemDic);
    EXPECT_EQ(server_side.Stall->ShopItemDic, stall.ShopItemDic);
    // ServerState does not carry the character's own values, so a further login on the same
    // connection fetches them.
    const auto login = Ask(reader, server_test::ServiceHarness::PasswordLogin("Merchant", kPassword));
    ASSERT_TRUE(login && login->CharacterData);
    EXPECT_EQ(login->CharacterData->Energy, hero.Energy);
    EXPECT_EQ(login->CharacterData->BaoShiDu, hero.BaoShiDu);
    reader.Shutdown();
}

TEST_F(ShopE2eTest, GivenAGuardOnFloorOne_WhenTheRobberLosesThenWins_ThenBothRecordsChangeTogether) {
    // Each robbery below is reported as over straight after it begins, hence a minimum of 0
    // seconds.
    ServerProcess server(Options({{"rob", {{"min_seconds", 0}}}}));
    NetManager guard;
    // The guard's account exists from the start but signs up only after the first robbery, which
    // needs an unguarded floor.
    PlayElsewhere(guard, server, "Sentinel");
    Play(server, "Bandit");

    // Nobody guards yet: the built-in guard defends.
    const auto alone = Await<Result, std::optional<CharacterBattleItem>>(
        [](auto cb) { ProtocolMgr::RobShop(1, BuildingType::Role_BS_ZiYuan, cb); });
    ASSERT_TRUE(alone);
    EXPECT_EQ(std::get<0>(*alone), Result::Success) << server.Log();
    EXPECT_FALSE(std::get<1>(*alone)) << "no record: the client builds 商店守卫";
    EXPECT_EQ(First(Await<Result, std::optional<ProtocolMgr::ItemMap>>(
                  [](auto cb) { ProtocolMgr::RobShopGameOver(false, cb); })),
              Result::Success);

    MsgGuardShop signUp;
    signUp.ShopFloor = 1;
    // The fighter sent is empty, yet the robber meets one named "Sentinel", so the name does not
    // come from this message.
    signUp.CharacterBattleItem = CharacterBattleItem{};
    const auto guarding = Ask(guard, signUp);
    ASSERT_TRUE(guarding && guarding->Result == Result::Success) << server.Log();

    const auto met = Await<Result, std::optional<CharacterBattleItem>>(
        [](auto cb) { ProtocolMgr::RobShop(1, BuildingType::Role_BS_ZiYuan, cb); });
    ASSERT_TRUE(met && std::get<1>(*met));
    EXPECT_EQ(std::get<1>(*met)->Name, "Sentinel");
    EXPECT_EQ(First(Await<Result, std::optional<ProtocolMgr::ItemMap>>(
                  [](auto cb) { ProtocolMgr::RobShopGameOver(false, cb); })),
              Result::Success);
    const auto afterLoss = Ask(guard, MsgGetShangDianData{});
    ASSERT_TRUE(afterLoss && afterLoss->ShangDianData);
    // The robber has lost twice by now, but the first loss was to the built-in guard, before the
    // sign-up, and does not count for this one.
    EXPECT_EQ(afterLoss->ShangDianData->RepelCount, 1);
    EXPECT_EQ(afterLoss->ShangDianData->FloorMaxRepelTimes.at(1), 1);

    ASSERT_EQ(std::get<0>(*Await<Result, std::optional<CharacterBattleItem>>(
                  [](auto cb) { ProtocolMgr::RobShop(1, BuildingType::Role_BS_ZiYuan, cb); })),
              Result::Success);
    // Reported as a win, this robbery both pays the robber and ends the guard's watch, after the
    // one repel that its award is reckoned from.
    const auto won = Await<Result, std::optional<ProtocolMgr::ItemMap>>(
        [](auto cb) { ProtocolMgr::RobShopGameOver(true, cb); });
    ASSERT_TRUE(won && std::get<1>(*won));
    EXPECT_EQ(std::get<1>(*won)->size(), 1u) << "one purchase of an offer on sale";
    const auto beaten = Ask(guard, MsgGetShangDianData{});
    ASSERT_TRUE(beaten && beaten->ShangDianData);
    EXPECT_EQ(beaten->ShangDianData->GuardShopType, GuardShopType::BeRepel);
    const auto award = Ask(guard, MsgGetGuardAward{});
    ASSERT_TRUE(award && award->Result == Result::Success);
    EXPECT_EQ(award->ItemList->Items.at(kStones), 200) << "ShopGuardCfg(1, 1): 10010001_200";
    guard.Shutdown();

    const ShangDianData mine = *store->GetShangDianData();
    const std::map<int, int> held = StoreItems();
    net.Shutdown();
    NetManager reader;
    const ServerState server_side = ReadBack(reader, server, "Bandit");
    EXPECT_EQ(server_side.Shop.RodCount, mine.RodCount);
    EXPECT_EQ(server_side.Shop.CurrentRodCount, mine.CurrentRodCount);
    // -1 stands for no robbery under way; reporting the result must reset it on the server and in
    // the client's store alike.
    EXPECT_EQ(server_side.Shop.RobShopFloor, -1);
    EXPECT_EQ(mine.RobShopFloor, -1);
    EXPECT_EQ(server_side.Items, held);
    reader.Shutdown();
}

TEST_F(ShopE2eTest, GivenTheDailyLimitReached_WhenTheServerClockReachesTheNextDay_ThenTheOfferSellsAgain) {
    // Enough for both days: six purchases at 200 take 1200 of the 2000 stones.
    ServerProcess server(Options({{"character", {{"starter_items", {{std::to_string(kStones), 2000}}}}}}));
    Play(server, "Trader");
    // The sum at the end rests on a price of 200, so a changed table fails here first, with a
    // plain reason.
    ASSERT_EQ(Offer(4).Price, "10010001_200");
    ASSERT_EQ(Buy(4, 3), Result::Success) << server.Log();  // 破封石: three a day
    // 1400 stones are left, so it is the daily limit that refuses this and not the price.
    EXPECT_EQ(Buy(4, 1), Result::Failed);
    // The next server opens the same data folder, so this one must be gone first. Status 0 means
    // it ended by itself; a forced kill would give 137.
    ASSERT_EQ(server.Stop(), 0);

    ServerOptions nextDay = Options();
    // The folder may be a temporary one that is removed with the first ServerProcess, so server
    // has to outlive tomorrow; being declared earlier, it is destroyed later.
    nextDay.DataDir = server.DataDir();
    // 86400 seconds are exactly 24 hours, so the server's clock lands on the next day at whatever
    // hour the test runs.
    nextDay.Args.insert(nextDay.Args.end(), {"--clock-offset", "86400"});
    ServerProcess tomorrow(nextDay);
    net.Shutdown();
    ASSERT_TRUE(Connect(tomorrow)) << tomorrow.Log();
    ASSERT_EQ(Login(LoginType::Account, "Trader", kPassword), LoginResult::Success) << tomorrow.Log();
    // The client still holds yesterday's record; the server counts the new day from 0 without a fetch.
    EXPECT_EQ(Buy(4, 3), Result::Success) << tomorrow.Log();
    EXPECT_EQ(Buy(4, 1), Result::Failed);
    ASSERT_EQ(First(Await<Result, std::optional<ShopSellData>>(
                  [](auto cb) { ProtocolMgr::GetShopSellData(BuildingType::Role_BS_ZiYuan, 1, cb); })),
              Result::Success);
    const ShopSellData* record = store->GetShopSellData(BuildingType::Role_BS_ZiYuan, 1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->CurrentShopItemDic.at(4), 3) << "today's purchases outlive the new draw";
    // This count runs over both days, 3 + 3, while CurrentShopItemDic above holds only today's 3.
    EXPECT_EQ(record->ShopItemDic.at(4), 6);
    EXPECT_EQ(store->GetItemNum(kStones), 2000 - 6 * 200);
}

TEST_F(ShopE2eTest, GivenTheClientGuardingInItsGear_WhenRobbedOnAnotherClient_ThenBothRecordsMoveAndTheAwardMatches) {
    const nlohmann::json settings = {{"rob", {{"min_seconds", 0}}},
                                     {"character", {{"starter_items", {{std::to_string(kSword), 1}}}}}};
    ServerProcess server(Options(settings));
    NetManager robber;
    PlayElsewhere(robber, server, "Bandit");
    MsgGetShopSellData stall;  // the robber's loot is one of its own offers at the stall
    stall.ShopType = BuildingType::Role_BS_ZiYuan;
    stall.ShopFloor = 1;
    ASSERT_TRUE(Ask(robber, stall)) << server.Log();
    // Asks the server each time, so the counts compared below are the server's and not a client's
    // copy. Without a reply it gives a default record.
    const auto robberRecord = [&] {
        const auto shop = Ask(robber, MsgGetShangDianData{});
        return shop && shop->ShangDianData ? *shop->ShangDianData : ShangDianData{};
    };
    const ShangDianData before = robberRecord();
    // Sent after the baseline was taken, so a refused result that still changed the counts would
    // upset the sums below.
    const auto noRobbery = Ask(robber, MsgRobShopGameOver{});
    ASSERT_TRUE(noRobbery) << server.Log();
    EXPECT_EQ(noRobbery->Result, Result::Failed) << "a result for no robbery";

    // Nobody guards: the built-in guard defends, and beating it counts for the robber alone.
    const auto [builtIn, lootReply] = Rob(robber, true);
    ASSERT_TRUE(lootReply) << server.Log();
    EXPECT_FALSE(builtIn);
    EXPECT_EQ(lootReply->Result, Result::Success);
    ASSERT_TRUE(lootReply->ItemList);
    EXPECT_EQ(lootReply->ItemList->Items.size(), 1u);
    EXPECT_EQ(robberRecord().CurrentRodCount, before.CurrentRodCount + 1);

    Play(server, "Sentinel");
    // WornGear reads the treasures too, and Play does not fetch them.
    ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetFaBaoData(cb); })), Result::Success);
    const std::vector<EquipData> owned = store->GetEquipDataList().value_or(std::vector<EquipData>{});
    ASSERT_EQ(owned.size(), 1u);
    // Index names this one piece, unlike ItemID, which names its kind; dressing and taking off go
    // by Index.
    const int sword = owned.front().Index;
    ASSERT_EQ(First(Await<Result>([&](auto cb) { ProtocolMgr::DressEquip(sword, cb); })), Result::Success);
    // Read before signing up, as the sign-up uses one of these up.
    const int guards = store->GetShangDianData()->CanGuardCount;
    ASSERT_EQ(First(Await<Result>([&](auto cb) { ProtocolMgr::GuardShop(1, WornGear(), cb); })), Result::Success)
        << server.Log();
    // A copy of the record as it stood at the sign-up. Its fighter is what the robber's opponent
    // is compared with later, after the sword has come off.
    const ShangDianData guarding = *store->GetShangDianData();
    EXPECT_EQ(guarding.GuardFloor, 1);
    EXPECT_EQ(guarding.CanGuardCount, guards - 1);
    EXPECT_EQ(guarding.GuardShopType, GuardShopType::GuardShop);
    ASSERT_TRUE(guarding.CharacterBattleItem);
    EXPECT_EQ(First(Await<Result>([&](auto cb) { ProtocolMgr::GuardShop(1, WornGear(), cb); })), Result::Failed)
        << "one guard at a time";
    // The guard fights as it was when it sat down.
    ASSERT_EQ(First(Await<Result>([&](auto cb) { ProtocolMgr::UnfixEquip(sword, cb); })), Result::Success);

    // The player no longer wears the sword, so finding it on the defender shows that the server
    // kept the gear of the sign-up.
    const auto [defender, repelled] = Rob(robber, false);
    ASSERT_TRUE(defender && repelled) << server.Log();
    EXPECT_EQ(*defender, *guarding.CharacterBattleItem) << "the server's snapshot is the fighter the client sent";
    ASSERT_EQ(defender->EquipData.size(), 1u);
    EXPECT_EQ(defender->EquipData.front().Index, sword);
    // The robber's report changed this player's record on the server, so it is fetched again
    // before the store is read.
    ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetShangDianData(cb); })), Result::Success);
    EXPECT_EQ(store->GetShangDianData()->RepelCount, 1);
    EXPECT_EQ(store->GetShangDianData()->FloorMaxRepelTimes, (std::map<int, int>{{1, 1}}));
    EXPECT_EQ(robberRecord().CurrentRodCount, before.CurrentRodCount + 1) << "a lost robbery wins nothing";

    const auto [again, beaten] = Rob(robber, true);
    ASSERT_TRUE(again && beaten) << server.Log();
    EXPECT_EQ(again->Name, "Sentinel");
    const ShangDianData robbed = robberRecord();
    // Three robberies so far: a win over the built-in guard, a loss and a win over the player.
    // CurrentRodCount goes up with the two wins, while RodCount goes down with all three.
    EXPECT_EQ(robbed.CurrentRodCount, before.CurrentRodCount + 2);
    EXPECT_EQ(robbed.RodCount, before.RodCount - 3);
    EXPECT_EQ(robbed.RobShopFloor, -1);
    ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetShangDianData(cb); })), Result::Success);
    EXPECT_EQ(store->GetShangDianData()->GuardShopType, GuardShopType::BeRepel);

    // A beaten guard still collects the row of the repels it made: ShopGuardCfg(1, 1).
    const auto award = Await<Result, std::optional<ProtocolMgr::ItemMap>>(
        [](auto cb) { ProtocolMgr::GetGuardAward(cb); });
    ASSERT_TRUE(award);
    EXPECT_EQ(std::get<0>(*award), Result::Success) << server.Log();
    EXPECT_EQ(std::get<1>(*award), (ProtocolMgr::ItemMap{{kStones, 200}, {kContribution, 20}}));
    // The first claim ends the guard's turn, so a second one must be refused and bring no items.
    const auto twice = Await<Result, std::optional<ProtocolMgr::ItemMap>>(
        [](auto cb) { ProtocolMgr::GetGuardAward(cb); });
    ASSERT_TRUE(twice);
    EXPECT_EQ(std::get<0>(*twice), Result::Failed);
    EXPECT_FALSE(std::get<1>(*twice));

    // No fetch comes between the claim and this read, so the change from BeRepel to NotGuardShop
    // shows that the claim itself updates the client's store.
    const ShangDianData mine = *store->GetShangDianData();
    EXPECT_EQ(mine.GuardShopType, GuardShopType::NotGuardShop);
    const std::map<int, int> held = StoreItems();
    // The character began with only a sword, which is held as equipment and not among the items,
    // so the award is all there is.
    EXPECT_EQ(held, (std::map<int, int>{{kStones, 200}, {kContribution, 20}}));
    robber.Shutdown();
    net.Shutdown();
    NetManager reader;
    // The fresh login checks that the state the client worked out after the claim is the one the
    // server kept, counters included.
    const ServerState server_side = ReadBack(reader, server, "Sentinel");
    EXPECT_EQ(server_side.Items, held);
    EXPECT_EQ(server_side.Shop.GuardShopType, mine.GuardShopType);
    EXPECT_EQ(server_side.Shop.GuardFloor, mine.GuardFloor);
    EXPECT_EQ(server_side.Shop.RepelCount, mine.RepelCount);
    EXPECT_EQ(server_side.Shop.CanGuardCount, mine.CanGuardCount);
    EXPECT_EQ(server_side.Shop.FloorMaxRepelTimes, mine.FloorMaxRepelTimes);
    EXPECT_FALSE(server_side.Shop.CharacterBattleItem) << "the collected guard leaves no fighter behind";
    reader.Shutdown();
}

}  // namespace
