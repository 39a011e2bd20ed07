// The dice game through the game service: matchmaking with stakes, the
// room's pushes, a whole game thrown by the seeded generator as the frozen
// server clock is moved on, the payout, and the refund of a room a restart
// finds unfinished.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/proto/Messages.h"
#include "tests/unit/server/support/ServiceHarness.h"

using namespace NetWork;
using server_test::ServiceHarness;

namespace {

constexpr int kStone = 10010001;
// The starter bag holds 10 of these, so a stake of 30 is one the player cannot cover.
constexpr int kHerb = 10030001;
constexpr int kJade = 10020001;  // every throw's reward in these tables
constexpr int kSword = 40111001;
constexpr int kGourd = 50100055;
// The frozen clock starts here, and the tests reach each start and throw by adding the delays from
// the settings to it.
constexpr std::int64_t kT0 = 1'700'000'000'000;

/// The shipped tables, with a sword to stake for grade 0 and a gourd for grade 1 at level 0, and every grade
/// of level 0 rewarding one jade in place of the shipped rewards; with topRankOnly every grade of level 0 is of the top award rank.
std::unique_ptr<ConfigTables> BuildDiceTables(bool topRankOnly) {
    std::string error;
    auto loaded = LoadServerTables(server_test::ContentDir(), error);
    if (!loaded) throw std::runtime_error(error);
    // The stake is written as item id, underscore, count. The row is added beside the shipped
    // ones, so ten stones remain a valid stake for the same grade.
    loaded->BoBingConsumeCfg.push_back({9001, 0, 0, std::to_string(kSword) + "_1", "test"});
    loaded->BoBingConsumeCfg.push_back({9002, 0, 1, std::to_string(kGourd) + "_1", "test"});
    // The kept rows are copied into a list of their own first, because Clear below empties the
    // table they come from.
    std::vector<QianKunDaiRandomCfg> groups;
    // rfind with position 0 matches only at the start of the id, so this drops the groups of level
    // 0 and keeps those of the other levels.
    for (const auto& [id, rows] : loaded->QianKunDaiRandomCfg)
        if (id.rfind("BB0_", 0) != 0) groups.insert(groups.end(), rows.begin(), rows.end());
    // Each replacement group has one row with a fixed count of one jade, so a reward never varies
    // in item or amount, whatever grade is thrown.
    for (int grade = 0; grade <= 10; ++grade)
        groups.push_back({"BB0_" + std::to_string(grade), "test", 1, 0, 0, 0, 0, "item", kJade, 1, 1, "jade"});
    loaded->QianKunDaiRandomCfg.Clear();
    loaded->QianKunDaiRandomCfg.Fill(std::move(groups));
    // With every grade in the top rank there is no lower pool that could be emptied, which lets a
    // test play all rounds.
    if (topRankOnly)
        for (BoBingCfg& row : loaded->BoBingCfg)
            if (row.SceneLevel == 0) row.AwardLevel = static_cast<int>(BoBingAwardLevel::ZhuangYuan);
    return loaded;
}

// Built at the first call and shared by the tests after it; the const reference keeps one test
// from changing what another sees.
const ConfigTables& DiceTables() {
    static const std::unique_ptr<ConfigTables> tables = BuildDiceTables(false);
    return *tables;
}

// Needs its own instance, since the top rank variant rewrites rows that the ordinary tables must
// keep.
const ConfigTables& TopRankTables() {
    static const std::unique_ptr<ConfigTables> tables = BuildDiceTables(true);
    return *tables;
}

// The seat count decides how a room starts. With the default of 6, two players must wait for the
// clock; a fixture that passes 2 has its room started by the second player.
ServerSettings DiceSettings(int seats = 6) {
    ServerSettings settings;
    // Every new character gets these, so each test can count from 1000 stones, and the first sword
    // and gourd carry Index 1.
    settings.Character.StarterItems = {{kStone, 1000}, {kHerb, 10}, {kSword, 1}, {kGourd, 1}};
    settings.Dice.Seats = seats;
    return settings;
}

// Empty stakes ask for a seat without stakes. The name is a decoy: the room must show the
// character's own name, which the first test checks.
MsgBoBingPePei Match(int level, ItemList stakes = {}) {
    MsgBoBingPePei request;
    request.RoomLevel = level;
    request.ItemList = std::move(stakes);
    request.Name = "ignored";
    return request;
}

// Item id and Index are enough to point at a piece the character holds; the remaining fields keep
// their defaults.
EquipData Piece(int itemId, int index) {
    EquipData piece;
    piece.ItemID = itemId;
    piece.Index = index;
    return piece;
}

FaBaoData Treasure(int itemId, int index) {
    FaBaoData treasure;
    treasure.ItemID = itemId;
    treasure.Index = index;
    return treasure;
}

/// Stakes for the six grades of level 0: the sword, the gourd and 10 stones for each of the other four.
ItemList PieceStakes() { return {{{kStone, 40}}, {Piece(kSword, 1)}, {Treasure(kGourd, 1)}}; }
/// Stakes of 10 stones for each of the six grades.
ItemList StoneStakes() { return {{{kStone, 60}}, {}, {}}; }

// Tests act through messages and check the result in both the pushes and the database. Time moves
// only when a test freezes the clock at a later moment, so the room takes its steps when the test
// says so. Pushes wait in a queue for each session, and a test must read the earlier ones before
// it can expect a later one.
class DiceGameTest : public ::testing::Test {
protected:
    explicit DiceGameTest(int seats = 6, const ConfigTables& tables = DiceTables()) : h(DiceSettings(seats), tables) {
        // Has to come before the first request, so that the room's times are counted from kT0.
        h.Clock().Freeze(kT0);
    }

    // Session addresses messages, Cid addresses database rows. They are kept apart because a
    // player who reconnects gets a new session for the same character.
    struct Player {
        std::uint64_t Session = 0;
        std::int64_t Cid = 0;
    };
    // Registers an account and creates its character through the service. The id is then looked up
    // by name, so names must differ within a test.
    Player NewPlayer(const std::string& name) {
        // An address of its own: a room of four outnumbers the registrations one address may make.
        const auto session = h.Register("acct_" + name, "secret1", "10.0.1." + std::to_string(++m_Players));
        MsgCreateCharacter create;
        create.CharacterName = name;
        create.Sex = true;
        const auto created = h.Ask(session, create);
        if (!created || !created->Result) throw std::runtime_error("creating " + name + " failed");
        return {session, h.Peek().QueryInt("SELECT id FROM character WHERE name = ?", {name}).value()};
    }

    /// Sends request and returns its reply; the room pushes that came before it go to pushes.
    template <class M>
    std::unique_ptr<M> Exchange(const Player& p, const M& request,
                                std::vector<MsgBoBingStartGame>* pushes = nullptr) {
        h.Send(p.Session, request);
        // Reads the session's queue until the reply turns up. Room pushes met on the way are used
        // up even when pushes is null, so a later NextPush will not see them. Returns null when
        // the queue yields nothing more.
        for (;;) {
            auto message = h.Sink().Next(p.Session);
            if (!message) return nullptr;
            // The kind was compared just before, which makes the cast valid; release hands
            // ownership to the typed pointer.
            if (message->ProtoType == M::kKind) return std::unique_ptr<M>(static_cast<M*>(message.release()));
            if (message->ProtoType == ProtocolEnum::MsgBoBingStartGame && pushes != nullptr)
                pushes->push_back(static_cast<const MsgBoBingStartGame&>(*message));
        }
    }
    /// The next push to p; none when nothing comes.
    std::optional<MsgBoBingStartGame> NextPush(const Player& p) {
        // Takes one message off the queue whatever its kind, so a message that is not a room push
        // is lost and reported as none.
        auto message = h.Sink().Next(p.Session);
        if (!message || message->ProtoType != ProtocolEnum::MsgBoBingStartGame) return std::nullopt;
        return static_cast<const MsgBoBingStartGame&>(*message);
    }

    /// Moves the frozen clock from now one throw at a time until room has closed; the last push watcher got
    /// (each one also to pushes), or none when a throw brought none or the game outlasted its rounds.
    std::optional<MsgBoBingStartGame> ThrowToEnd(const Player& watcher, int roomId, std::int64_t& now,
                                                 std::vector<MsgBoBingStartGame>* pushes = nullptr) {
        const ServerSettings::DiceRules& rules = h.Settings().Dice;
        std::optional<MsgBoBingStartGame> last;
        // The room's row is deleted when the game ends, so its absence ends the loop. Each pass
        // moves the clock by one throw and reads one push. Watcher's older pushes must be read
        // before the call, or the first pass would take one of them for a throw.
        for (int throws = 0; Count("SELECT count(*) FROM dice_room WHERE id = " + std::to_string(roomId)) != 0;
             ++throws) {
            // The bound assumes that every seat is filled, so it is loose for two players in a
            // room of six and exact for a full one. It is tested only while the room still exists,
            // so a game that ends on its very last throw passes.
            if (throws == rules.Seats * rules.MaxRounds) {
                ADD_FAILURE() << "a game ends after its rounds";
                return std::nullopt;
            }
            // now is the caller's variable and keeps the time of the last throw. A test that has
            // already made some throws passes their time in, so that the next one falls due
            // exactly one interval later.
            now += rules.ThrowMs;
            h.Clock().Freeze(now);
            last = NextPush(watcher);
            // The room is optional in the message, and callers use it without asking again.
            if (!last || !last->BoBingRoom) {
                ADD_FAILURE() << "no room pushed after throw " << throws;
                return std::nullopt;
            }
            if (pushes != nullptr) pushes->push_back(*last);
        }
        return last;
    }

    // A missing row counts as 0. Only stackable items are found here; swords and gourds have
    // tables of their own, read through Indexes.
    std::int64_t Held(const Player& p, int itemId) {
        return h.Peek().QueryInt("SELECT num FROM item WHERE cid = ? AND item_id = ?", {p.Cid, std::int64_t{itemId}})
            .value_or(0);
    }
    std::int64_t Count(const std::string& sql) { return h.Peek().QueryInt(sql).value_or(0); }
    /// The Index of every piece and treasure of itemId the character holds.
    std::vector<int> Indexes(const Player& p, const char* table, int itemId) {
        std::vector<int> indexes;
        // A table name cannot be bound as a parameter, so it is joined into the statement; the
        // callers pass the literals equip and fabao. The order makes back() the highest Index.
        h.Peek().Query(std::string("SELECT idx FROM ") + table + " WHERE cid = ? AND item_id = ? ORDER BY idx",
                       {p.Cid, std::int64_t{itemId}}, [&](const SqlRow& row) { indexes.push_back(row.Int32(0)); });
        return indexes;
    }

    ServiceHarness h;

private:
    int m_Players = 0;
};

TEST_F(DiceGameTest, GivenTwoPlayers_WhenTheyMatchAndTheGameIsThrown_ThenStakesAndRewardsEndUpPaidInFull) {
    const Player alice = NewPlayer("Alice");
    const Player bob = NewPlayer("Bob");

    const auto first = Exchange(alice, Match(0, PieceStakes()));
    ASSERT_TRUE(first);
    ASSERT_EQ(first->Result, Result::Success);
    ASSERT_TRUE(first->BoBingRoom);
    EXPECT_EQ(first->BoBingRoom->BoBingCharacterData.size(), 1u);
    // Bob joins Alice's waiting room, since both ask for level 0 and seats are free.
    const auto second = Exchange(bob, Match(0, StoneStakes()));
    ASSERT_TRUE(second && second->Result == Result::Success && second->BoBingRoom);
    // Refers into the reply, which second keeps alive to the end of the test.
    const BoBingRoom& room = *second->BoBingRoom;
    EXPECT_EQ(room.RoomID, first->BoBingRoom->RoomID);
    ASSERT_EQ(room.BoBingCharacterData.size(), 2u);
    EXPECT_EQ(room.BoBingCharacterData[0].CharacterID, alice.Cid);
    EXPECT_EQ(room.BoBingCharacterData[0].Name, "Alice");
    EXPECT_EQ(room.BoBingCharacterData[1].PositionIndex, 1);
    const ItemList& aliceStakes = room.BoBingCharacterData[0].AddItemList.value();
    // The sword and the gourd cover grades 0 and 1, the stones the other four: 4 x 10 = 40.
    EXPECT_EQ(aliceStakes.Items, (std::map<int, int>{{kStone, 40}}));
    ASSERT_EQ(aliceStakes.EquipDatas.size(), 1u);
    EXPECT_EQ(aliceStakes.EquipDatas[0].Index, 1) << "the piece as it was staked";
    ASSERT_EQ(aliceStakes.FaBaoDatas.size(), 1u);
    EXPECT_EQ(aliceStakes.FaBaoDatas[0].ItemID, kGourd);

    // This push has to be read here; left in the queue it would be counted among alicePushes
    // below.
    const auto joined = NextPush(alice);
    ASSERT_TRUE(joined && joined->BoBingRoom);
    EXPECT_EQ(joined->BoBingRoom->BoBingCharacterData.size(), 2u) << "the first player hears of the second";

    // The stakes have left the players.
    EXPECT_EQ(Held(alice, kStone), 960);
    // Six grades at 10 stones: 1000 - 60 = 940.
    EXPECT_EQ(Held(bob, kStone), 940);
    EXPECT_TRUE(Indexes(alice, "equip", kSword).empty());
    EXPECT_TRUE(Indexes(alice, "fabao", kGourd).empty());

    std::vector<MsgBoBingStartGame> alicePushes;
    ASSERT_EQ(Exchange(alice, MsgBoBingEnterRoom{}, &alicePushes)->Result, Result::Success);
    std::vector<MsgBoBingStartGame> bobPushes;
    // Alice readies first, so her push is already in Bob's queue ahead of his own, and
    // bobPushes[1] is the one that shows both ready.
    ASSERT_EQ(Exchange(bob, MsgBoBingEnterRoom{}, &bobPushes)->Result, Result::Success);
    ASSERT_EQ(alicePushes.size(), 1u) << "her own ready";
    ASSERT_EQ(bobPushes.size(), 2u) << "Alice's ready and his own";
    for (const auto& push : {alicePushes[0], bobPushes[1]})
        EXPECT_EQ(push.BoBingRoom->BoBingCharacterData.size(), 2u);
    EXPECT_TRUE(bobPushes[1].BoBingRoom->BoBingCharacterData[1].IsReady);
    ASSERT_TRUE(NextPush(alice));  // Bob's ready
    EXPECT_EQ(Count("SELECT count(*) FROM dice_seat WHERE ready = 1"), 2);

    // 30 s after the second player the room starts; then a throw every 2.5 s until it ends.
    std::int64_t now = kT0 + h.Settings().Dice.SecondWaitMs;
    // Moves straight to the start; the first throw falls due one interval after it, so ThrowToEnd
    // is given this same time.
    h.Clock().Freeze(now);
    ASSERT_TRUE(NextPush(alice)) << "the start";
    const auto last = ThrowToEnd(alice, room.RoomID, now);
    ASSERT_TRUE(last);
    // Neither count can be negative, so a sum of 0 shows that both tables are empty.
    EXPECT_EQ(Count("SELECT count(*) FROM dice_seat") + Count("SELECT count(*) FROM dice_stake"), 0);

    // Nothing was lost or made: every stake went to a winner or back; the jade is what the throws won.
    EXPECT_EQ(Held(alice, kStone) + Held(bob, kStone), 2000);
    EXPECT_EQ(Indexes(alice, "equip", kSword).size() + Indexes(bob, "equip", kSword).size(), 2u)
        << "Bob's own sword and the staked one";
    EXPECT_EQ(Indexes(alice, "fabao", kGourd).size() + Indexes(bob, "fabao", kGourd).size(), 2u);
    ASSERT_TRUE(last->BoBingRoom);
    const auto& players = last->BoBingRoom->BoBingCharacterData;
    ASSERT_EQ(players.size(), 2u);
    // What each player held once the stakes were taken. Adding the winnings from the last push
    // must give the stock in the database, which ties the message to the actual payout.
    const std::int64_t staked[] = {960, 940};
    for (std::size_t i = 0; i < 2; ++i) {
        const Player& p = i == 0 ? alice : bob;
        ASSERT_TRUE(players[i].GetItemList);
        const ItemList& got = *players[i].GetItemList;
        // An item that was not won has no entry in the map, so it is read as 0.
        const auto count = [&](int item) { return got.Items.count(item) ? got.Items.at(item) : 0; };
        EXPECT_EQ(Held(p, kStone), staked[i] + count(kStone)) << "player " << i;
        EXPECT_EQ(Held(p, kJade), count(kJade)) << "player " << i;
        // Only one sword was staked, so whoever receives it holds Index 1 already used: Alice by
        // the piece she gave away, Bob by the one he kept. Either way the next number is 2.
        for (const EquipData& piece : got.EquipDatas) {
            EXPECT_EQ(piece.ItemID, kSword);
            EXPECT_EQ(piece.CharacterID, p.Cid);
            EXPECT_EQ(piece.EquipBoundState, BoundState::UnBound);
            EXPECT_EQ(piece.Index, 2) << "a fresh Index from the receiver's counter";
            EXPECT_EQ(Indexes(p, "equip", kSword).back(), 2);
        }
        for (const FaBaoData& treasure : got.FaBaoDatas) EXPECT_EQ(treasure.Index, 2);
    }
    // Jade is neither a starter item nor staked, so any of it must come from throws.
    EXPECT_GT(Held(alice, kJade) + Held(bob, kJade), 0) << "the seeded throws won something";
    EXPECT_TRUE(Exchange(alice, Match(0))->Result == Result::Success) << "a finished room lets its players go";
}

TEST_F(DiceGameTest, GivenBadMatches_ThenEachFailsAndTakesNothing) {
    const Player alice = NewPlayer("Alice");
    // Locked directly in the database so that the last case fails for this alone; its stones and
    // sword would be accepted.
    h.Peek().Execute("UPDATE fabao SET locked = 1 WHERE cid = ?", {alice.Cid});
    // Each entry spoils one thing in an otherwise complete request. The piece not owned, for
    // example, comes with 50 stones for five grades, so only the unknown Index 9 is wrong; the
    // count of 0 stands beside 60 stones that would be enough by themselves.
    const struct {
        const char* name;
        MsgBoBingPePei request;
    } cases[] = {
        {"level below 0", Match(-1)},
        {"level past the tables", Match(2)},
        {"stakes for only one grade", Match(0, {{{kStone, 10}}, {}, {}})},
        {"herbs not held", Match(0, {{{kHerb, 30}}, {}, {}})},
        {"a count of 0", Match(0, {{{kStone, 60}, {kHerb, 0}}, {}, {}})},
        {"a piece not owned", Match(0, {{{kStone, 50}}, {Piece(kSword, 9)}, {}})},
        {"a piece listed twice", Match(0, {{{kStone, 40}}, {Piece(kSword, 1), Piece(kSword, 1)}, {}})},
        {"a locked treasure", Match(0, PieceStakes())},
    };
    for (const auto& c : cases) {
        const auto reply = Exchange(alice, c.request);
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->Result, Result::Failed) << c.name;
        EXPECT_FALSE(reply->BoBingRoom) << c.name;
    }
    EXPECT_EQ(Held(alice, kStone), 1000);
    EXPECT_EQ(Held(alice, kHerb), 10);
    // Still Index 1. Had a refused match taken the sword and handed it back, it would have
    // returned with Index 2.
    EXPECT_EQ(Indexes(alice, "equip", kSword), std::vector<int>{1});
    EXPECT_EQ(Count("SELECT count(*) FROM dice_room"), 0);
    EXPECT_EQ(Exchange(alice, MsgBoBingEnterRoom{})->Result, Result::Failed) << "not seated";

    const auto free = Exchange(alice, Match(1));
    ASSERT_TRUE(free);
    EXPECT_EQ(free->Result, Result::Success) << "an empty list is a seat without stakes";
    EXPECT_EQ(Held(alice, kStone), 1000);
    // The request is the one that has just succeeded, so nothing but the seat she now holds can
    // make it fail.
    EXPECT_EQ(Exchange(alice, Match(1))->Result, Result::Failed) << "already seated";
}

class FullRoomTest : public DiceGameTest {
protected:
    // With two seats the second player fills the room and the game starts at kT0, without the wait
    // for more players.
    FullRoomTest() : DiceGameTest(2) {}
};

TEST_F(FullRoomTest, GivenARunningRoom_WhenTheServerRestarts_ThenEveryStakeGoesBackToItsOwner) {
    const Player alice = NewPlayer("Alice");
    const Player bob = NewPlayer("Bob");
    ASSERT_EQ(Exchange(alice, Match(0, PieceStakes()))->Result, Result::Success);
    std::vector<MsgBoBingStartGame> pushes;
    // The start is pushed before the reply to the match is sent, so Bob's exchange collects it.
    ASSERT_EQ(Exchange(bob, Match(0, StoneStakes()), &pushes)->Result, Result::Success);
    ASSERT_EQ(pushes.size(), 1u) << "a full room starts at once";
    EXPECT_EQ(Count("SELECT state FROM dice_room"), 1);
    // The room started at kT0, so one interval later exactly one throw is due.
    h.Clock().Freeze(kT0 + h.Settings().Dice.ThrowMs);
    ASSERT_TRUE(NextPush(alice)) << "the start";
    // Read before the restart, so the game is known to have been thrown once and the refund meets
    // a room in progress.
    ASSERT_TRUE(NextPush(alice)) << "the first throw";
    EXPECT_EQ(Count("SELECT throws FROM dice_room"), 1);

    h.Restart();
    EXPECT_EQ(Count("SELECT count(*) FROM dice_room") + Count("SELECT count(*) FROM dice_stake"), 0);
    // Alice had 960 left and gets her 40 back; Bob goes from 940 to 1000 in the same way.
    EXPECT_EQ(Held(alice, kStone), 1000);
    EXPECT_EQ(Held(bob, kStone), 1000);
    EXPECT_EQ(Held(alice, kJade) + Held(bob, kJade), 0) << "rewards of an unfinished game are not paid";
    // Returned stakes are stored as new pieces, so Index 1 is not used again.
    EXPECT_EQ(Indexes(alice, "equip", kSword), std::vector<int>{2});
    EXPECT_EQ(Indexes(alice, "fabao", kGourd), std::vector<int>{2});
}

TEST_F(FullRoomTest, GivenPlayersOfTwoLevels_WhenTheyMatch_ThenEachLevelQueuesApartAndOnlyARoomsPlayersHearOfIt) {
    const Player alice = NewPlayer("Alice");
    const Player bob = NewPlayer("Bob");
    const Player carol = NewPlayer("Carol");
    const Player dave = NewPlayer("Dave");

    // The order of the four matches matters: Alice opens a room at level 0, Bob one at level 1,
    // Carol fills Alice's, and Dave finds no waiting room left at level 0.
    const auto opened = Exchange(alice, Match(0));
    const auto otherLevel = Exchange(bob, Match(1));
    std::vector<MsgBoBingStartGame> carolPushes;
    const auto filled = Exchange(carol, Match(0), &carolPushes);
    const auto next = Exchange(dave, Match(0));
    // The list holds addresses because the replies are unique pointers and cannot be copied into
    // it.
    for (const auto* reply : {&opened, &otherLevel, &filled, &next})
        ASSERT_TRUE(*reply && (*reply)->Result == Result::Success && (*reply)->BoBingRoom);
    const BoBingRoom& first = *opened->BoBingRoom;
    EXPECT_EQ(otherLevel->BoBingRoom->RoomLevel, 1);
    EXPECT_NE(otherLevel->BoBingRoom->RoomID, first.RoomID) << "a level of its own";
    EXPECT_EQ(filled->BoBingRoom->RoomID, first.RoomID) << "the waiting room of level 0";
    ASSERT_EQ(filled->BoBingRoom->BoBingCharacterData.size(), 2u);
    EXPECT_EQ(filled->BoBingRoom->BoBingCharacterData[0].PositionIndex, 0);
    EXPECT_EQ(filled->BoBingRoom->BoBingCharacterData[1].PositionIndex, 1);
    EXPECT_EQ(filled->BoBingRoom->BoBingCharacterData[1].CharacterID, carol.Cid);
    ASSERT_EQ(carolPushes.size(), 1u) << "the full room starts at once, the joiner told too";
    const BoBingRoom& started = *carolPushes[0].BoBingRoom;
    // No throw has been made yet, so the current player is still the one chosen to start; the
    // choice is random, hence either seat below.
    EXPECT_EQ(started.StartPlayerIndex, started.CurrentPlayerIndex);
    EXPECT_TRUE(started.StartPlayerIndex == 0 || started.StartPlayerIndex == 1);
    EXPECT_NE(next->BoBingRoom->RoomID, first.RoomID) << "a running room takes nobody";
    EXPECT_NE(next->BoBingRoom->RoomID, otherLevel->BoBingRoom->RoomID);
    ASSERT_EQ(next->BoBingRoom->BoBingCharacterData.size(), 1u);
    EXPECT_EQ(next->BoBingRoom->BoBingCharacterData[0].PositionIndex, 0);

    // What each player has heard by the reply to its ready: its own room's changes and nothing else.
    const struct {
        const Player& player;
        int roomId;
        std::size_t pushes;
    } heard[] = {
        {alice, first.RoomID, 2},  // Carol's seat and start, her own ready
        {bob, otherLevel->BoBingRoom->RoomID, 1},
        {carol, first.RoomID, 2},  // Alice's ready, her own
        {dave, next->BoBingRoom->RoomID, 1},
    };
    // The counts depend on this order. Carol has already read the start in carolPushes, so she has
    // Alice's ready and her own. If she went before Alice, she would have 1 push and Alice 3.
    for (const auto& expected : heard) {
        std::vector<MsgBoBingStartGame> pushes;
        const auto ready = Exchange(expected.player, MsgBoBingEnterRoom{}, &pushes);
        ASSERT_TRUE(ready && ready->Result == Result::Success);
        EXPECT_EQ(pushes.size(), expected.pushes) << "player " << expected.player.Cid;
        for (const MsgBoBingStartGame& push : pushes) EXPECT_EQ(push.BoBingRoom->RoomID, expected.roomId);
    }
}

TEST_F(FullRoomTest, GivenAPlayerWithoutStakes_WhenTheGameIsThrown_ThenHeWinsRewardsButNoneOfTheStakes) {
    const Player alice = NewPlayer("Alice");
    const Player bob = NewPlayer("Bob");
    const auto room = Exchange(alice, Match(0, PieceStakes()));
    ASSERT_TRUE(room && room->BoBingRoom);
    ASSERT_EQ(Exchange(bob, Match(0))->Result, Result::Success);
    ASSERT_TRUE(NextPush(alice)) << "the start";
    // The full room started when Bob joined, and the clock has not moved since.
    std::int64_t now = kT0;
    const auto last = ThrowToEnd(alice, room->BoBingRoom->RoomID, now);
    ASSERT_TRUE(last);

    const BoBingPlayerData& free = last->BoBingRoom->BoBingCharacterData.at(1);
    ASSERT_EQ(free.CharacterID, bob.Cid);
    ASSERT_TRUE(free.GetItemList);
    // Asks for the entry itself, so a stone entry of 0 would fail as well.
    EXPECT_EQ(free.GetItemList->Items.count(kStone), 0u);
    EXPECT_TRUE(free.GetItemList->EquipDatas.empty());
    EXPECT_TRUE(free.GetItemList->FaBaoDatas.empty());
    EXPECT_EQ(Held(bob, kStone), 1000);
    EXPECT_EQ(Indexes(bob, "equip", kSword), std::vector<int>{1}) << "his own sword only";
    EXPECT_EQ(Indexes(bob, "fabao", kGourd), std::vector<int>{1});
    EXPECT_GT(Held(bob, kJade), 0) << "he plays for the rewards";
    EXPECT_EQ(Held(bob, kJade), free.GetItemList->Items.at(kJade));
    // Alice is the only staker, so this holds however the dice fall: 960 + 40 = 1000.
    EXPECT_EQ(Held(alice, kStone), 1000) << "whatever she did not win back came back";
    EXPECT_EQ(Indexes(alice, "equip", kSword), std::vector<int>{2});
    EXPECT_EQ(Indexes(alice, "fabao", kGourd), std::vector<int>{2});
}

TEST_F(FullRoomTest, GivenAPlayerWhoDisconnects_WhenTheGameGoesOn_ThenHeIsPaidAndMatchesAgainOnlyAfterTheEnd) {
    const Player alice = NewPlayer("Alice");
    const Player bob = NewPlayer("Bob");
    const auto room = Exchange(alice, Match(0, StoneStakes()));
    ASSERT_TRUE(room && room->BoBingRoom);
    ASSERT_EQ(Exchange(bob, Match(0, StoneStakes()))->Result, Result::Success);
    ASSERT_TRUE(NextPush(alice)) << "the start";
    h.Close(bob.Session);
    std::vector<MsgBoBingStartGame> pushes;
    ASSERT_EQ(Exchange(alice, MsgBoBingEnterRoom{}, &pushes)->Result, Result::Success) << "the close is handled";
    // Bob's leaving sends nothing to the room; a push about it would have arrived before her
    // reply.
    EXPECT_EQ(pushes.size(), 1u) << "her ready";

    std::int64_t now = kT0 + h.Settings().Dice.ThrowMs;
    h.Clock().Freeze(now);
    ASSERT_TRUE(NextPush(alice)) << "the first throw";
    // The same character on a new connection; the login below ties the two together.
    const Player back{h.Open(), bob.Cid};
    const auto login = h.Ask(back.Session, ServiceHarness::PasswordLogin("acct_Bob", "secret1"));
    ASSERT_TRUE(login && login->Result == LoginResult::Success);
    EXPECT_EQ(Exchange(back, Match(0, StoneStakes()))->Result, Result::Failed) << "still seated";
    // The refused match must not take a second set of stakes.
    EXPECT_EQ(Held(bob, kStone), 940);

    // now already stands at the first throw, so the loop goes on with the second.
    const auto last = ThrowToEnd(alice, room->BoBingRoom->RoomID, now);
    ASSERT_TRUE(last);
    // The pushes of the throws since his return reach his new connection, the last being the end.
    std::optional<MsgBoBingStartGame> heard;
    // No waiting is needed, since Alice has already received the final push. The loop empties the
    // queue and keeps the last message.
    while (auto push = h.Sink().Next(back.Session, std::chrono::milliseconds(0))) {
        ASSERT_EQ(push->ProtoType, ProtocolEnum::MsgBoBingStartGame);
        heard = static_cast<const MsgBoBingStartGame&>(*push);
    }
    ASSERT_TRUE(heard && heard->BoBingRoom);
    EXPECT_EQ(*heard->BoBingRoom, *last->BoBingRoom);
    // Holds because Bob's match exchange had already read the start from this queue; anything here
    // would have been sent after the close.
    EXPECT_FALSE(h.Sink().Next(bob.Session, std::chrono::milliseconds(0))) << "nothing for the closed connection";

    const ItemList& won = *last->BoBingRoom->BoBingCharacterData.at(1).GetItemList;
    const int stones = won.Items.count(kStone) ? won.Items.at(kStone) : 0;
    EXPECT_EQ(Held(bob, kStone), 940 + stones) << "his throws went on and were paid";
    EXPECT_EQ(Held(alice, kStone) + Held(bob, kStone), 2000);
    EXPECT_EQ(Exchange(back, Match(0))->Result, Result::Success) << "the room has finished";
}

class TopRankTest : public DiceGameTest {
protected:
    // Three seats leave room for two stakers and one player without stakes, so the pools have two
    // possible takers and one who must get nothing.
    TopRankTest() : DiceGameTest(3, TopRankTables()) {}
};

TEST_F(TopRankTest, GivenOnlyTopRankPools_WhenTheGameEnds_ThenOneStakerTakesThemAllAndNobodyBefore) {
    const Player alice = NewPlayer("Alice");
    const Player bob = NewPlayer("Bob");
    const Player carol = NewPlayer("Carol");
    const auto room = Exchange(alice, Match(0, StoneStakes()));
    ASSERT_TRUE(room && room->BoBingRoom);
    ASSERT_EQ(Exchange(bob, Match(0, StoneStakes()))->Result, Result::Success);
    ASSERT_EQ(Exchange(carol, Match(0))->Result, Result::Success);
    ASSERT_TRUE(NextPush(alice));  // Bob's seat
    // The third player fills the room, so seat and start come in one push. Both pushes are read so
    // that the first one ThrowToEnd sees belongs to a throw.
    ASSERT_TRUE(NextPush(alice));  // Carol's seat and the start
    std::int64_t now = kT0;
    std::vector<MsgBoBingStartGame> pushes;
    const auto last = ThrowToEnd(alice, room->BoBingRoom->RoomID, now, &pushes);
    ASSERT_TRUE(last);
    EXPECT_EQ(pushes.size(), static_cast<std::size_t>(3 * h.Settings().Dice.MaxRounds))
        << "no lower pool to empty: every round is thrown";
    // Leaves out the last push, in which the pools are paid. Writing i + 1 on the left avoids the
    // wrap of size() - 1 when there are no pushes.
    for (std::size_t i = 0; i + 1 < pushes.size(); ++i)
        for (const BoBingPlayerData& player : pushes[i].BoBingRoom->BoBingCharacterData)
            EXPECT_EQ(player.GetItemList->Items.count(kStone), 0u) << "the top pools wait for the end";

    // Both stakers threw twelve times: one of them threw the best top-rank throw and takes all 120 stones.
    const std::int64_t held[] = {Held(alice, kStone), Held(bob, kStone)};
    // Which staker wins depends on the throws, so the two stocks are compared by size: the loser
    // keeps 1000 - 60 = 940 and the winner gets 940 + 120 = 1060.
    EXPECT_EQ(std::min(held[0], held[1]), 940);
    EXPECT_EQ(std::max(held[0], held[1]), 1060);
    const auto& players = last->BoBingRoom->BoBingCharacterData;
    ASSERT_EQ(players.size(), 3u);
    // Seats follow the order of joining, so 0 is Alice and 1 is Bob, and 1 - winner is the other
    // staker.
    const std::size_t winner = held[0] > held[1] ? 0 : 1;
    EXPECT_EQ(players[winner].GetItemList->Items.at(kStone), 120);
    EXPECT_EQ(players[1 - winner].GetItemList->Items.count(kStone), 0u);
    EXPECT_EQ(Held(carol, kStone), 1000) << "a seat without stakes takes no pool";
    for (std::size_t i = 0; i < players.size(); ++i) {
        const Player& p = i == 0 ? alice : i == 1 ? bob : carol;
        const auto& got = players[i].GetItemList->Items;
        // Jade is checked for all three, Carol included, because rewards do not depend on having
        // staked.
        EXPECT_EQ(Held(p, kJade), got.count(kJade) ? got.at(kJade) : 0) << "rewards are paid for every throw";
    }
}

}  // namespace
