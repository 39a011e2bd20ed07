// The dice hall through the client's own requests against a lumt-server
// process: three players fill a room of the first level (one through
// ProtocolMgr and its push listener, two by hand), the server throws every
// round and pays out stakes and rewards, and each player's items then equal
// what a fresh login reads; a stake the player lacks and a second seat are refused.
#include <map>

#include "tests/unit/server/e2e/E2eBench.h"
#include "tests/unit/server/support/ServiceHarness.h"

using namespace NetWork;
using namespace e2e;

namespace {

constexpr int kStones = 10010001;
constexpr int kHerbs = 10030001;
constexpr int kPill = 20200011;     // a reward of the first room's higher ranks
constexpr int kEnergy = 20400011;  // its top rank's chance
constexpr int kSeats = 3;
constexpr int kRounds = 2;

using Items = std::map<int, int>;

/// The items of list, those above 0.
Items Positive(const Items& items) {
    Items kept;
    for (const auto& [id, count] : items)
        if (count > 0) kept[id] = count;
    return kept;
}

/// items less taken plus given.
Items Moved(Items items, const Items& taken, const ItemList& given) {
    for (const auto& [id, count] : taken) items[id] -= count;
    for (const auto& [id, count] : given.Items) items[id] += count;
    return Positive(items);
}

ItemList Stakes(Items items) { return {std::move(items), {}, {}}; }

MsgBoBingPePei Match(const Items& stakes) {
    MsgBoBingPePei request;
    request.RoomLevel = 0;
    request.ItemList = Stakes(stakes);
    request.Name = "ignored";
    return request;
}

class DiceE2eTest : public E2eBench {
protected:
    /// A short game: three seats, two rounds, a throw every 50 ms; a room starts only when full.
    ServerOptions DiceOptions() {
        return Options({{"dice",
                         {{"seats", kSeats},
                          {"throw_ms", 50},
                          {"max_rounds", kRounds},
                          {"first_wait_ms", 3600000},
                          {"second_wait_ms", 3600000}}},
                        {"character",
                         {{"starter_items", {{std::to_string(kStones), 1000}, {std::to_string(kHerbs), 20}}}}}});
    }

    /// A hand-driven client registered as account with a new character whose room pushes go to pushes;
    /// the items it starts with.
    Items PlayElsewhere(NetManager& client, ServerProcess& server, const std::string& account,
                        std::shared_ptr<std::vector<BoBingRoom>> pushes) {
        if (!Connect(client, server)) return {};
        client.AddProtoListener(ProtocolEnum::MsgBoBingStartGame, [pushes](MsgBase& push) {
            pushes->push_back(static_cast<MsgBoBingStartGame&>(push).BoBingRoom.value_or(BoBingRoom{}));
        });
        const auto registered = Ask(client, RegistrationOf(account, registrationCode));
        if (!registered || registered->Result != RegisterResult::Success) return {};
        MsgCreateCharacter create;
        create.CharacterName = account;
        const auto created = Ask(client, create);
        if (!created || !created->Result) return {};
        return ReadItems(client);
    }
    Items ReadItems(NetManager& client) {
        Items items;
        if (const auto reply = Ask(client, MsgGetItemData{}))
            for (const ItemData& item : reply->ItemData) items[item.ItemID] = item.Num;
        return Positive(items);
    }
    /// account's items as a fresh login on reader finds them.
    Items ReadBack(NetManager& reader, ServerProcess& server, const std::string& account) {
        if (!Connect(reader, server)) return {};
        const auto login = Ask(reader, server_test::ServiceHarness::PasswordLogin(account, kPassword));
        if (!login || login->Result != LoginResult::Success) return {};
        return ReadItems(reader);
    }
    Items StoreItems() {
        Items items;
        for (const auto& [id, item] : *store->GetItemDataList()) items[id] = item.Num;
        return Positive(items);
    }
    std::optional<Result> PePei(const Items& stakes) {
        return First(Await<Result>([&](auto cb) { ProtocolMgr::BoBingPePei(0, Stakes(stakes), "Alpha", cb); }));
    }
};

TEST_F(DiceE2eTest, GivenThreePlayers_WhenTheirRoomFillsAndIsThrownToTheEnd_ThenEveryStoreMatchesAFreshLogin) {
    ServerProcess server(DiceOptions());
    ASSERT_TRUE(Connect(server)) << server.Log();
    ASSERT_EQ(Register("Alpha", registrationCode), RegisterResult::Success) << server.Log();
    ASSERT_EQ(CreateCharacter("Alpha"), true) << server.Log();
    ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetItemData(cb); })), Result::Success);
    int refreshes = 0;
    ProtocolMgr::BoBingStartGame([&refreshes] { ++refreshes; });

    const Items alphaStakes = {{kStones, 60}};                // 10 stones for each of the six grades
    const Items betaStakes = {{kStones, 40}, {kHerbs, 10}};   // four grades in stones, two in herbs
    const Items gammaStakes = {{kStones, 30}, {kHerbs, 15}};  // three and three
    EXPECT_EQ(PePei({{kHerbs, 30}}), Result::Failed) << "six grades of herbs are 30; Alpha holds 20";
    EXPECT_EQ(store->GetBoBingRoom(), nullptr);
    ASSERT_EQ(PePei(alphaStakes), Result::Success) << server.Log();
    for (const auto& [id, count] : alphaStakes) store->ReduceItem(id, count);  // the dice window takes them
    ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::BoBingEnterRoom(cb); })), Result::Success);

    NetManager beta;
    NetManager gamma;
    const auto betaPushes = std::make_shared<std::vector<BoBingRoom>>();
    const auto gammaPushes = std::make_shared<std::vector<BoBingRoom>>();
    const Items betaStart = PlayElsewhere(beta, server, "Beta", betaPushes);
    const Items gammaStart = PlayElsewhere(gamma, server, "Gamma", gammaPushes);
    ASSERT_EQ(betaStart.at(kStones), 1000) << server.Log();
    ASSERT_EQ(gammaStart.at(kStones), 1000) << server.Log();
    const auto betaSeat = Ask(beta, Match(betaStakes));
    ASSERT_TRUE(betaSeat && betaSeat->Result == Result::Success) << server.Log();
    const auto second = Ask(beta, Match(betaStakes));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Result, Result::Failed) << "one seat at a time";
    EXPECT_FALSE(second->BoBingRoom);
    const auto betaReady = Ask(beta, MsgBoBingEnterRoom{});
    ASSERT_TRUE(betaReady && betaReady->Result == Result::Success);
    // The third player fills the room, which starts at once; it does not wait to be marked ready.
    const auto gammaSeat = Ask(gamma, Match(gammaStakes));
    ASSERT_TRUE(gammaSeat && gammaSeat->Result == Result::Success) << server.Log();
    ASSERT_TRUE(gammaSeat->BoBingRoom);
    const int roomId = gammaSeat->BoBingRoom->RoomID;

    ASSERT_TRUE(server.WaitForCount("event=dice_finished", 1)) << server.Log();
    // A reply comes after every push sent before it: once the room is closed each client holds the last one.
    EXPECT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::BoBingEnterRoom(cb); })), Result::Failed);
    for (NetManager* client : {&beta, &gamma}) {
        const auto closed = Ask(*client, MsgBoBingEnterRoom{});
        ASSERT_TRUE(closed);
        EXPECT_EQ(closed->Result, Result::Failed) << "the room has closed";
    }

    // Pushes: Alpha hears her ready, Beta's seat and ready, Gamma's seat with the start, every throw but the
    // last and the end; Beta from his ready on; Gamma from the start on.
    const int throwPushes = kSeats * kRounds - 1;
    EXPECT_EQ(refreshes, 4 + throwPushes + 1);
    EXPECT_EQ(betaPushes->size(), static_cast<std::size_t>(2 + throwPushes + 1));
    EXPECT_EQ(gammaPushes->size(), static_cast<std::size_t>(1 + throwPushes + 1));
    ASSERT_NE(store->GetBoBingRoom(), nullptr);
    const BoBingRoom last = *store->GetBoBingRoom();
    ASSERT_FALSE(betaPushes->empty());
    ASSERT_FALSE(gammaPushes->empty());
    EXPECT_EQ(betaPushes->back(), last);
    EXPECT_EQ(gammaPushes->back(), last);
    EXPECT_EQ(last.RoomID, roomId);
    ASSERT_EQ(last.BoBingCharacterData.size(), static_cast<std::size_t>(kSeats));
    const Items* staked[] = {&alphaStakes, &betaStakes, &gammaStakes};
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    Items total;
    for (std::size_t seat = 0; seat < last.BoBingCharacterData.size(); ++seat) {
        const BoBingPlayerData& player = last.BoBingCharacterData[seat];
        EXPECT_EQ(player.PositionIndex, static_cast<int>(seat));
        EXPECT_EQ(player.Name, names[seat]);
        ASSERT_TRUE(player.AddItemList && player.GetItemList);
        EXPECT_EQ(player.AddItemList->Items, *staked[seat]) << names[seat];
        for (const auto& [id, count] : player.GetItemList->Items) total[id] += count;
    }
    // Every stake was paid out or returned; beyond them the throws won only the first room's rewards.
    EXPECT_EQ(total[kHerbs], 25) << "no reward gives herbs";
    EXPECT_GT(total[kStones], 130) << "the stakes and every judged throw's stones";
    for (const auto& [id, count] : total)
        EXPECT_TRUE(id == kStones || id == kHerbs || id == kPill || id == kEnergy) << "item " << id;

    // What the last room says each player got is what the server stored: a fresh login finds it.
    store->AddItemList(*last.BoBingCharacterData[0].GetItemList);  // as the client's next start would find it
    const Items alpha = StoreItems();
    net.Shutdown();
    beta.Shutdown();
    gamma.Shutdown();
    NetManager readers[kSeats];
    const Items read[] = {ReadBack(readers[0], server, "Alpha"), ReadBack(readers[1], server, "Beta"),
                          ReadBack(readers[2], server, "Gamma")};
    EXPECT_EQ(read[0], alpha);
    EXPECT_EQ(read[1], Moved(betaStart, betaStakes, *last.BoBingCharacterData[1].GetItemList));
    EXPECT_EQ(read[2], Moved(gammaStart, gammaStakes, *last.BoBingCharacterData[2].GetItemList));
    for (const int id : {kStones, kHerbs}) {
        int sum = 0;
        for (const Items& items : read) sum += items.count(id) ? items.at(id) : 0;
        EXPECT_EQ(sum, kSeats * (id == kStones ? 1000 : 20) + (total[id] - (id == kStones ? 130 : 25)))
            << "what they started with and what the throws won, item " << id;
    }
    for (NetManager& reader : readers) reader.Shutdown();
}

}  // namespace
