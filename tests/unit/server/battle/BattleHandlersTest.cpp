// The battle requests through the game service: opening a dungeon or an
// abyss battle, its drops, and the report that credits what the drops and
// the map's award allow and advances the dungeon or the cave. The server
// clock is frozen and moved by hand, so every time check is exact.
#include <gtest/gtest.h>

#include "server/game/rules/Inventory.h"
#include "tests/unit/server/support/ServiceHarness.h"

using namespace NetWork;
using server_test::ServiceHarness;

namespace {

constexpr std::int64_t kStart = 1'750'000'000'000;  // a fixed instant of the frozen clock
constexpr int kStones = 10010001;
constexpr int kOre = 10050001;

MsgChallengeFuBen Dungeon(const std::string& id, int hardLevel) {
    MsgChallengeFuBen request;
    request.FuBenID = id;
    request.ChallengeHardLevel = hardLevel;
    return request;
}

MsgChallengeShenYuan Abyss(int mapId) {
    MsgChallengeShenYuan request;
    request.MapID = mapId;
    return request;
}

MsgMonsterDrop Kill(const std::string& dropId) {
    MsgMonsterDrop request;
    request.RandomID = dropId;
    return request;
}

MsgKuangShiDrop Mine(int resourceId, int positionId) {
    MsgKuangShiDrop request;
    request.ResourceID = resourceId;
    request.PositionID = positionId;
    return request;
}

// won and items are only what the client claims; the reply carries the server's own verdict and
// the items it really credited.
MsgBattleGameOver Report(int mapId, bool won, std::map<int, int> items) {
    MsgBattleGameOver request;
    request.MapID = mapId;
    request.GameResult = won;
    request.ItemDic = std::move(items);
    return request;
}

class BattleHandlersTest : public ::testing::Test {
protected:
    // The clock is frozen before anything is registered, so all times in a test count from kStart.
    // Setup failures throw because gtest's fatal assertions cannot be used in a constructor.
    BattleHandlersTest() {
        h.Clock().Freeze(kStart);
        session = h.Register("fighter");
        MsgCreateCharacter create;
        create.CharacterName = "青锋";
        if (!h.Ask(session, create)->Result) throw std::runtime_error("no character");
        // No filter is needed, as this is the only character in the database at this point.
        cid = h.Peek().QueryInt("SELECT id FROM character").value();
    }

    // Binds cid as the single parameter, so each query needs exactly one placeholder. A missing
    // row gives -1, which cannot be mistaken for a real 0.
    std::int64_t Column(const std::string& sql) { return h.Peek().QueryInt(sql, {cid}).value_or(-1); }
    std::int64_t Held(int item) {
        SqliteDatabase db = h.Peek();
        return HeldCount(db, cid, item);
    }
    bool BattleOpen() { return Column("SELECT count(*) FROM battle_session WHERE cid = ?") == 1; }
    std::int64_t Audits(const std::string& kind) {
        return h.Peek().QueryInt("SELECT count(*) FROM audit WHERE cid = ? AND kind = ?", {cid, kind}).value();
    }
    // The first fetch creates the dungeon's record, without which a challenge is refused. The
    // assertion inside ends only this helper, not the calling test.
    void Fetch(const std::string& fubenId) {
        MsgGetFuBenData request;
        request.FuBenID = fubenId;
        ASSERT_EQ(h.Ask(session, request)->Result, Result::Success);
    }
    /// Mines vein (resourceId, positionId) of the open battle; the ore it gave.
    int MineOre(int resourceId, int positionId) {
        // A vein gives one kind of item, so the first entry is the whole yield. A refused vein
        // answers with an empty dictionary and becomes 0.
        const auto reply = h.Ask(session, Mine(resourceId, positionId));
        return reply->DropItemDic.empty() ? 0 : reply->DropItemDic.begin()->second;
    }
    /// What n kills of dropId dropped, summed.
    std::map<int, int> Kills(int n, const std::string& dropId) {
        // Amounts are random, so tests add up what the server really gave and derive their
        // expectations from that. A refused kill simply adds nothing.
        std::map<int, int> dropped;
        for (int i = 0; i < n; ++i) {
            const auto reply = h.Ask(session, Kill(dropId));
            for (const auto& [item, count] : reply->DropItemDic) dropped[item] += count;
        }
        return dropped;
    }
    // The offset counts from kStart, not from the previous call: After(10'000) followed by
    // After(20'000) moves the clock on by 10 seconds.
    void After(std::int64_t ms) { h.Clock().Freeze(kStart + ms); }

    ServiceHarness h;
    std::uint64_t session = 0;
    std::int64_t cid = 0;
};

TEST_F(BattleHandlersTest, GivenDungeonChallenges_ThenOnlyAnUnlockedDifficultyWithChallengesLeftOpensABattle) {
    EXPECT_EQ(h.Ask(session, Dungeon("FB01", 1))->Result, Result::Failed) << "no record before the first fetch";
    Fetch("FB01");
    struct Case {
        const char* fuben;
        int hard;
    };
    // An unknown dungeon, a difficulty of 9, and difficulty 2, which stays locked until difficulty
    // 1 is won.
    for (const Case& c : {Case{"FB99", 1}, Case{"FB01", 9}, Case{"FB01", 2}})
        EXPECT_EQ(h.Ask(session, Dungeon(c.fuben, c.hard))->Result, Result::Failed) << c.fuben << " " << c.hard;
    EXPECT_FALSE(BattleOpen());

    EXPECT_EQ(h.Ask(session, Dungeon("FB01", 1))->Result, Result::Success);
    // The WHERE clause checks kind, dungeon and difficulty along with the map id; a mismatch in
    // any of them finds no row and gives -1.
    EXPECT_EQ(Column("SELECT map_id FROM battle_session WHERE cid = ? AND kind = 2 AND fuben_id = 'FB01' AND "
                     "hard_level = 1"),
              30101);
    EXPECT_EQ(Column("SELECT started_at FROM battle_session WHERE cid = ?"), kStart);

    // Uses up the day's challenges directly in the database instead of winning five battles.
    h.Peek().Execute("UPDATE fuben SET challenge_count = 5 WHERE cid = ?", {cid});
    EXPECT_EQ(h.Ask(session, Dungeon("FB01", 1))->Result, Result::Failed) << "5 of 5 used today";
    After(24LL * 3600 * 1000);
    EXPECT_EQ(h.Ask(session, Dungeon("FB01", 1))->Result, Result::Success) << "a new day";
    // The count of 5 was reset by the new day, and opening a battle does not raise it; only a win
    // does.
    EXPECT_EQ(Column("SELECT challenge_count FROM fuben WHERE cid = ?"), 0);
}

TEST_F(BattleHandlersTest, GivenAbyssChallenges_ThenOnlyACaveFloorReachedOpensABattle) {
    // A floor not reached yet, a dungeon's map and an unknown map.
    for (const int map : {10102, 30101, 999}) EXPECT_EQ(h.Ask(session, Abyss(map))->Result, Result::Failed) << map;
    EXPECT_FALSE(BattleOpen());
    EXPECT_EQ(h.Ask(session, Abyss(10101))->Result, Result::Success);
    EXPECT_EQ(Column("SELECT map_id FROM battle_session WHERE cid = ? AND kind = 1 AND fuben_id IS NULL"), 10101);
}

TEST_F(BattleHandlersTest, GivenNoBattle_ThenDropsAreEmptyAndAReportIsALossWithNothing) {
    EXPECT_TRUE(h.Ask(session, Kill("DROP_SY"))->DropItemDic.empty());
    EXPECT_TRUE(h.Ask(session, Mine(5001, 1))->DropItemDic.empty());
    // Having no battle is not an error: the request succeeds, but the claimed win becomes a loss
    // and the 500 stones are ignored.
    const auto report = h.Ask(session, Report(10101, true, {{kStones, 500}}));
    EXPECT_EQ(report->Result, Result::Success);
    EXPECT_FALSE(report->GameResult);
    ASSERT_TRUE(report->ItemList);
    EXPECT_EQ(*report->ItemList, ItemList{});
    EXPECT_EQ(Held(kStones), 0);
    EXPECT_EQ(Column("SELECT floor FROM shenyuan WHERE cid = ? AND area = 1"), 1);

    // The opening story battle, before the character exists.
    const auto newcomer = h.Register("newcomer");
    // This session is logged in but has no character, and it must still get replies, only empty
    // ones.
    EXPECT_TRUE(h.Ask(newcomer, Kill("DROP_SY"))->DropItemDic.empty());
    EXPECT_TRUE(h.Ask(newcomer, Mine(5001, 1))->DropItemDic.empty());
}

TEST_F(BattleHandlersTest, GivenAnAbyssWin_ThenTheClaimIsClippedToTheLedgerAndTheAwardAndTheCaveAdvances) {
    ASSERT_EQ(h.Ask(session, Abyss(10101))->Result, Result::Success);  // kill 5, every cage drops DROP_SY
    const int ore = MineOre(5001, 1);
    EXPECT_GE(ore, 2);
    EXPECT_EQ(MineOre(5001, 1), 0) << "a vein gives its ore once";
    EXPECT_EQ(MineOre(5002, 1), 0) << "not this map's veins";
    // Five kills meet the map's goal exactly; with one fewer the win below would be refused.
    std::map<int, int> dropped = Kills(5, "DROP_SY");
    // A drop id of 65 characters gets an ordinary empty reply.
    EXPECT_TRUE(h.Ask(session, Kill(std::string(65, 'x')))->DropItemDic.empty());
    // Exactly the shortest time a win may take; one millisecond less is refused in the next test.
    After(10'000);

    const auto report = h.Ask(session, Report(10101, true, {{kOre, 999}, {kStones, 99'999}, {20200012, 1}}));
    EXPECT_EQ(report->Result, Result::Success);
    EXPECT_TRUE(report->GameResult);
    // What was claimed of the drops, the ore mined and the award (100 stones, 2 ore).
    const std::map<int, int> credited = {{kOre, dropped[kOre] + ore + 2}, {kStones, dropped[kStones] + 100}};
    ASSERT_TRUE(report->ItemList);
    EXPECT_EQ(report->ItemList->Items, credited);
    EXPECT_EQ(Held(kOre), credited.at(kOre));
    EXPECT_EQ(Held(kStones), credited.at(kStones));
    // An item that neither dropped nor belongs to the award is left out altogether, not credited
    // with a count of 0.
    EXPECT_EQ(Held(20200012), 0);
    EXPECT_EQ(Column("SELECT floor FROM shenyuan WHERE cid = ? AND area = 1"), 2);
    // The report leaves a single audit row, although three of its items were over the limit.
    EXPECT_EQ(Audits("battle_claim_clipped"), 1);
    EXPECT_FALSE(BattleOpen());

    ASSERT_EQ(h.Ask(session, Abyss(10101))->Result, Result::Success);
    // The second battle opened at 10 seconds, so this is again the minimum duration.
    After(20'000);
    for (int i = 0; i < 5; ++i) h.Ask(session, Kill("DROP_SY"));
    EXPECT_TRUE(h.Ask(session, Report(10101, true, {}))->GameResult);
    EXPECT_EQ(Column("SELECT floor FROM shenyuan WHERE cid = ? AND area = 1"), 2) << "a floor below the progress";
}

TEST_F(BattleHandlersTest, GivenImplausibleWins_ThenTheyCountAsLossesThatKeepOnlyTheDrops) {
    ASSERT_EQ(h.Ask(session, Abyss(10101))->Result, Result::Success);
    const int ore = MineOre(5001, 1);
    const std::map<int, int> dropped = Kills(5, "DROP_SY");
    // One millisecond short of the minimum, with the kill goal already met, so time alone causes
    // the refusal.
    After(9'999);
    const auto early = h.Ask(session, Report(10101, true, {{kOre, ore}, {kStones, 100}}));
    EXPECT_EQ(early->Result, Result::Success);
    EXPECT_FALSE(early->GameResult);
    std::map<int, int> kept = {{kOre, ore}};  // the claim within what dropped and was mined, no award
    // The result is compared as a whole map, so stones get an entry only if some dropped. If the
    // kills gave 30, the claim of 100 keeps 30, since the award's 100 stones are not granted.
    if (dropped.count(kStones)) kept[kStones] = std::min(100, dropped.at(kStones));
    EXPECT_EQ(early->ItemList->Items, kept);
    EXPECT_EQ(Column("SELECT floor FROM shenyuan WHERE cid = ? AND area = 1"), 1);
    EXPECT_EQ(Audits("battle_win_refused"), 1);

    ASSERT_EQ(h.Ask(session, Abyss(10101))->Result, Result::Success);
    for (int i = 0; i < 4; ++i) h.Ask(session, Kill("DROP_SY"));
    // Long past the minimum, so here the missing fifth kill alone makes the win implausible.
    After(60'000);
    EXPECT_FALSE(h.Ask(session, Report(10101, true, {}))->GameResult) << "kill 5 with 4 kills";
}

TEST_F(BattleHandlersTest, GivenDungeonWins_ThenTheHighestDifficultyUnlocksTheNextAndEveryWinCountsAChallenge) {
    Fetch("FB01");
    ASSERT_EQ(h.Ask(session, Dungeon("FB01", 1))->Result, Result::Success);  // map 30101: kill the boss 20004
    // One boss drop is the whole goal of this map.
    h.Ask(session, Kill("DROP_FBB"));
    After(10'000);
    const auto won = h.Ask(session, Report(30101, true, {{kStones, 300}}));
    EXPECT_TRUE(won->GameResult);
    EXPECT_EQ(Held(kStones), 300);
    EXPECT_EQ(Column("SELECT unlock_hard_level FROM fuben WHERE cid = ?"), 2);
    EXPECT_EQ(Column("SELECT challenge_count FROM fuben WHERE cid = ?"), 1);

    // Repeating difficulty 1 still uses a challenge, but must not push the unlocked difficulty
    // past 2.
    ASSERT_EQ(h.Ask(session, Dungeon("FB01", 1))->Result, Result::Success);
    h.Ask(session, Kill("DROP_FBB"));
    After(20'000);
    EXPECT_TRUE(h.Ask(session, Report(30101, true, {}))->GameResult);
    EXPECT_EQ(Column("SELECT unlock_hard_level FROM fuben WHERE cid = ?"), 2) << "a lower difficulty";
    EXPECT_EQ(Column("SELECT challenge_count FROM fuben WHERE cid = ?"), 2);

    // This opens only because the first win unlocked difficulty 2.
    ASSERT_EQ(h.Ask(session, Dungeon("FB01", 2))->Result, Result::Success);
    After(30'000);
    EXPECT_FALSE(h.Ask(session, Report(30102, false, {}))->GameResult);
    EXPECT_EQ(Column("SELECT challenge_count FROM fuben WHERE cid = ?"), 2) << "a loss counts no challenge";
}

TEST_F(BattleHandlersTest, GivenARestartDuringABattle_ThenTheReportCreditsTheDropsHandedOutBefore) {
    ASSERT_EQ(h.Ask(session, Abyss(10101))->Result, Result::Success);  // kill 5
    const int ore = MineOre(5001, 2);
    std::map<int, int> dropped = Kills(3, "DROP_SY");
    h.Restart();
    // The old session id means nothing after the restart, so the player needs a new connection and
    // login. The battle itself is found again through the character.
    session = h.Open();  // a fresh connection after the restart
    ASSERT_EQ(h.Ask(session, ServiceHarness::PasswordLogin("fighter", "secret1"))->Result, LoginResult::Success);
    EXPECT_EQ(MineOre(5001, 2), 0) << "the vein stays mined";
    // 3 kills before the restart and 2 after it make the 5 the map asks for, so the win holds only
    // if the earlier ones were stored as they happened.
    for (const auto& [item, count] : Kills(2, "DROP_SY")) dropped[item] += count;
    After(60'000);
    const auto report = h.Ask(session, Report(10101, true, {{kOre, 100}}));
    EXPECT_TRUE(report->GameResult) << "the kills before the restart count";
    EXPECT_EQ(Held(kOre), dropped[kOre] + ore + 2);  // the drops, the ore and the award's 2
}

TEST_F(BattleHandlersTest, GivenBadReports_ThenTheBattleStaysOpenOrEndsAsTheRulesSay) {
    ASSERT_EQ(h.Ask(session, Abyss(10101))->Result, Result::Success);
    MineOre(5001, 1);
    // One negative count refuses the whole report before anything is credited or closed.
    EXPECT_EQ(h.Ask(session, Report(10101, false, {{kOre, -1}}))->Result, Result::Failed);
    EXPECT_TRUE(BattleOpen()) << "a refused report changes nothing";
    // A report for a different map is answered as a loss, yet the battle on 10101 stays open and
    // can still be reported.
    EXPECT_FALSE(h.Ask(session, Report(10102, true, {{kOre, 5}}))->GameResult) << "another map";
    EXPECT_TRUE(BattleOpen());

    ASSERT_EQ(h.Ask(session, Abyss(10101))->Result, Result::Success) << "closes the old battle unrewarded";
    // The new battle has an empty ledger, so the claim of 5 is cut to nothing. Ore mined in the
    // replaced battle is not carried over, and an honest loss does close the battle.
    const auto report = h.Ask(session, Report(10101, false, {{kOre, 5}}));
    EXPECT_TRUE(report->ItemList->Items.empty());
    EXPECT_EQ(Held(kOre), 0);
    EXPECT_FALSE(BattleOpen());
}

}  // namespace
