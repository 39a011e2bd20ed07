// Tasks, redeem codes and developer messages through the client's own
// requests against a lumt-server process: the main task chain (its counter
// seeded in the stopped server's database), the bounty board up to the
// day's limit, a code added with --add-cdk and redeemed twice, and the
// developer messages (items, realm, sect rank, treasures, the echo test)
// refused without --dev and honoured with it. A fresh login on a second
// client reads the server's state back.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/game/rules/TaskCounters.h"
#include "server/storage/SqliteDatabase.h"
#include "tests/unit/server/e2e/E2eBench.h"
#include "tests/unit/server/support/ServiceHarness.h"

using namespace NetWork;
using namespace e2e;

namespace {

// Serves as account and character name alike. Both clients log in to this one account, so they are
// never meant to be active on it together.
const std::string kAccount = "Seeker";
constexpr int kStones = 10010001;
constexpr int kHerbs = 10030001;
constexpr int kSword = 40111001;
constexpr int kTalisman = 50100011;  // a treasure
// What the echo test sends, and the line its reply leaves in the client's log.
const std::string kEcho = "测试回调：lfcewlllcyn";

// The main client acts through ProtocolMgr and fills the store; the second one then asks the
// server directly. Comparing the two shows whether the client's own bookkeeping agrees with what
// the server saved.
class TasksE2eTest : public E2eBench {
protected:
    void TearDown() override {
        // The second client belongs to this fixture, so it is shut down here before the base class
        // takes down its own part.
        fresh.Shutdown();
        E2eBench::TearDown();
    }
    /// The main client registered and playing a new character, its items loaded.
    void Play(ServerProcess& server) {
        // A failed ASSERT leaves Play only, so the test body goes on. Main tasks and treasures are
        // not loaded here; the tests that use them fetch them first.
        ASSERT_TRUE(Connect(server)) << server.Log();
        ASSERT_EQ(Register(kAccount, registrationCode), RegisterResult::Success) << server.Log();
        ASSERT_EQ(CreateCharacter(kAccount), true) << server.Log();
        ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetItemData(cb); })), Result::Success);
        ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetEquipData(cb); })), Result::Success);
    }
    /// Logs the second client in to the account (which logs the main client out), its reply kept in
    /// freshLogin; false when it cannot.
    bool LogInFresh(ServerProcess& server) {
        if (!Connect(fresh, server)) return false;
        // The reply is kept because it carries the character's data, the rank among them, which
        // the tests read after this call.
        freshLogin = Ask(fresh, server_test::ServiceHarness::PasswordLogin(kAccount, kPassword));
        return freshLogin && freshLogin->Result == LoginResult::Success;
    }
    /// The echo test, waited for through the line its reply logs.
    void SocketTest() {
        ProtocolMgr::SocketTest();
        // The request has no callback to wait on. The text waited for is only the start of the
        // line, which a refused echo leaves as well; whether the sent text came back is for the
        // test to check.
        Until([&] { return clientLog.Contains("测试回调："); });
    }
    /// Raises the sect rank, and on success stores it as the main window does: one rank up while below the top.
    std::optional<Result> RaiseRank() {
        // The answer is just a Result and brings no new rank, so the store has to be brought up to
        // date here for a later comparison with the server.
        const auto result = First(Await<Result>([](auto cb) { ProtocolMgr::GMUpZhiWu(cb); }));
        CharacterData hero = *store->CharacterData();
        // At the top rank the server still answers Success. The condition then leaves the stored
        // rank where it is instead of stepping past the last value.
        if (result == Result::Success && hero.ZhiWu <= ZhiWuType::ZhangLao) {
            hero.ZhiWu = static_cast<ZhiWuType>(static_cast<int>(hero.ZhiWu) + 1);
            store->SetCharacterData(hero);
        }
        return result;
    }
    std::optional<Result> AddTreasures(const ProtocolMgr::ItemMap& ids) {
        return First(Await<Result>([&](auto cb) { ProtocolMgr::GMGetFaBao(ids, cb); }));
    }
    std::vector<FaBaoData> StoreTreasures() {
        // A list that was never loaded reads as empty too, so fetch the treasures before taking an
        // empty result as the server's word.
        return store->GetFaBaoDataList().value_or(std::vector<FaBaoData>{});
    }
    // Step is one of the ProtocolMgr task functions itself. Accepting, finishing and moving on all
    // take a task id and a callback, so one helper serves the three.
    template <class Step>
    std::optional<Result> MainStep(Step step, int taskId) {
        return First(Await<Result>([&](auto cb) { step(taskId, cb); }));
    }

    NetManager fresh;
    // Empty until LogInFresh has run, and empty again if its login got no answer.
    std::optional<MsgLogin> freshLogin;
};

TEST_F(TasksE2eTest, GivenTheFirstMainTask_WhenAcceptedCountedAndFinished_ThenTheNextTaskIsUnderWayOnTheServer) {
    // The folder made here is used by both runs of the server, so the character and its accepted
    // task survive the stop.
    ServerProcess server(Options());
    Play(server);
    ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetMainTaskData(cb); })), Result::Success);
    ASSERT_EQ(store->GetMainTaskData()->TaskID, 1001);  // hand in herbs once
    EXPECT_EQ(MainStep(ProtocolMgr::GetMainTask, 1001), Result::Success) << server.Log();
    EXPECT_EQ(MainStep(ProtocolMgr::FinishMainTask, 1001), Result::Failed) << "nothing handed in yet";

    // The herbs are handed in while the server is down: its counter as the estate's hand-in counts it.
    ASSERT_EQ(server.Stop(), 0) << server.Log();
    {
        // Opened only while no server runs on the folder, and closed at the end of this block,
        // before the next Connect starts the process again.
        SqliteDatabase db((server.DataDir() / "lumt.db").string());
        ServerSettings settings;
        ServerClock clock;
        engine::Random random{1};
        // CountTask works on a whole world, so one is put together around the server's own
        // database with the shipped tables and default settings.
        ServerWorld world{db, server_test::ShippedTables(), settings, clock, random};
        // Play created the only character in this database, so the query needs no condition. One
        // hand-in is all that task 1001 asks for.
        CountTask(world, db.QueryInt("SELECT id FROM character").value(), TaskType::GetLingCaoTimes, {}, 1);
    }
    // The stopped process took the old connection with it, and the restarted one may listen on
    // another port.
    net.Shutdown();
    ASSERT_TRUE(Connect(server)) << server.Log();
    ASSERT_EQ(Login(LoginType::Phone, kAccount, kPassword), LoginResult::Success) << server.Log();
    // The same request failed before the stop. Its success shows that the restarted server read
    // the counter from the database.
    EXPECT_EQ(MainStep(ProtocolMgr::FinishMainTask, 1001), Result::Success) << server.Log();
    // Moving on takes the id of the finished task, 1001; the one it leads to, 1002, must then be
    // accepted in a step of its own.
    EXPECT_EQ(MainStep(ProtocolMgr::GetNextMainTask, 1001), Result::Success);
    EXPECT_EQ(MainStep(ProtocolMgr::GetMainTask, 1002), Result::Success);
    EXPECT_EQ(MainStep(ProtocolMgr::GetMainTask, 1002), Result::Failed) << "accepted already";

    ASSERT_TRUE(LogInFresh(server)) << server.Log();
    const auto task = Ask(fresh, MsgGetMainTaskData{});
    ASSERT_TRUE(task && task->MainTaskData);
    EXPECT_EQ(task->MainTaskData->TaskID, 1002);
    EXPECT_EQ(task->MainTaskData->TaskState, TaskState::UnderWay);
    const auto tasks = Ask(fresh, MsgGetTaskCollectData{});
    ASSERT_TRUE(tasks && tasks->TaskCollectData);
    const auto& held = tasks->TaskCollectData->FunctionTask.at(TaskFunction::MainTask);
    ASSERT_EQ(held.size(), 1u) << "only the accepted task keeps a snapshot";
    // Task 1002 is counted under LianDanTimes, while 1001 went by GetLingCaoTimes. With one entry
    // in the map, the finished task's snapshot is gone.
    EXPECT_EQ(held.at(TaskType::LianDanTimes), (std::vector<TaskMessageData>{{0, 0, {-1}}}));
}

TEST_F(TasksE2eTest, GivenHandInTasks_WhenTakenHandedInAndFinishedUpToTheDaysLimit_ThenTheNextTakeFails) {
    // Each round hands in 10 herbs, so 100 are enough for a daily limit of up to ten tasks. A
    // higher limit in the table needs more.
    ServerProcess server(Options({{"character", {{"starter_items", {{std::to_string(kHerbs), 100}}}}}}));
    Play(server);
    const auto board = First(Await<std::optional<XuanShangTaiData>>([](auto cb) { ProtocolMgr::GetXuanShangTaiData(cb); }));
    // Two layers of optional: the outer one is empty when no answer came, the inner one when the
    // answer held no board.
    ASSERT_TRUE(board && *board) << server.Log();
    // The limit comes from the shipped table, so the number of rounds and the totals at the end
    // follow it when it changes.
    const XuanShangTaiCfg& limits = server_test::ShippedTables().GetXuanShangTaiCfg(1);
    int herbTask = -1;  // hand in 10 herbs
    int other = -1;
    // The conditional picks the variable to assign: the slot of task 101 goes to herbTask, any
    // other slot to other, where the last one seen stays.
    for (const auto& [slot, task] : (*board)->ShowTaskList) (task.TaskID == 101 ? herbTask : other) = slot;
    ASSERT_GE(herbTask, 0);

    std::map<int, XuanShangTask> last;
    // Each task is taken, handed in and finished before the next is taken, so there is never more
    // than one under way. The same slot serves every round.
    for (int round = 0; round < limits.GetTaskNum; ++round) {
        ASSERT_EQ(First(Await<Result>([&](auto cb) { ProtocolMgr::GetXuanShangTask(herbTask, cb); })),
                  Result::Success)
            << round;
        ASSERT_EQ(First(Await<Result>([&](auto cb) { ProtocolMgr::XuanShangSubmitItem(herbTask, cb); })),
                  Result::Success)
            << round;
        const auto finished = Await<Result, std::map<int, XuanShangTask>>(
            [&](auto cb) { ProtocolMgr::FinishTask(herbTask, cb); });
        ASSERT_TRUE(finished);
        ASSERT_EQ(std::get<0>(*finished), Result::Success) << round;
        // Overwritten each round, so after the loop it holds the board as the final finish
        // returned it, ready to compare with the server's.
        last = std::get<1>(*finished);
    }
    // The client's own check shows "今日已无法领取任务" here; the server refuses on its own too.
    EXPECT_EQ(First(Await<Result>([&](auto cb) { ProtocolMgr::GetXuanShangTask(other, cb); })), Result::Failed);

    ASSERT_TRUE(LogInFresh(server)) << server.Log();
    const auto read = Ask(fresh, MsgGetXiuLianTaiData{});
    ASSERT_TRUE(read && read->XuanShangTaiData);
    EXPECT_EQ(read->XuanShangTaiData->ShowTaskList, last);
    EXPECT_EQ(read->XuanShangTaiData->GetTaskCount, limits.GetTaskNum);
    EXPECT_EQ(read->XuanShangTaiData->OverTaskCount, limits.GetTaskNum);
    // Nothing is left under way, as the last round finished its task and the extra take was
    // refused.
    EXPECT_EQ(read->XuanShangTaiData->SameTimeTaskCount, 0);
    const std::map<int, int> items = ItemsOn(fresh);
    // For a limit of 3, say, 30 herbs would be gone, leaving 70, and the reward would come to 150
    // stones from a start of none.
    EXPECT_EQ(items.at(kHerbs), 100 - 10 * limits.GetTaskNum);
    EXPECT_EQ(items.at(kStones), 50 * limits.GetTaskNum);
}

TEST_F(TasksE2eTest, GivenACodeAddedOnTheCommandLine_WhenRedeemedTwice_ThenTheStoreGainsOnceAndMatchesTheServer) {
    ServerProcess server(Options());
    // The single quotes keep the shell from ending the command at the semicolon between the two
    // items. The server is not running yet: it first starts in Play, on the folder that already
    // holds the code.
    const std::string add = std::string(LUMT_SERVER_BIN) + " --data-dir " + server.DataDir().string() +
                            " --add-cdk WELCOME '" + std::to_string(kStones) + "_100;" + std::to_string(kSword) +
                            "_1' > /dev/null";
    ASSERT_EQ(std::system(add.c_str()), 0);
    // The redirection is added after the one to /dev/null, so the expected error message is
    // dropped along with the normal output.
    ASSERT_NE(std::system((add + " 2>&1").c_str()), 0) << "the code exists already";
    Play(server);

    const auto first = Await<CDKResult, std::string, std::optional<ProtocolMgr::ItemMap>>(
        [](auto cb) { ProtocolMgr::DuiHuanCDK("WELCOME", cb); });
    ASSERT_TRUE(first) << server.Log();
    EXPECT_EQ(std::get<0>(*first), CDKResult::Success);
    EXPECT_EQ(std::get<1>(*first), "兑换成功");
    EXPECT_EQ(std::get<2>(*first), (ProtocolMgr::ItemMap{{kStones, 100}, {kSword, 1}}));
    const auto second = Await<CDKResult, std::string, std::optional<ProtocolMgr::ItemMap>>(
        [](auto cb) { ProtocolMgr::DuiHuanCDK("WELCOME", cb); });
    ASSERT_TRUE(second);
    EXPECT_EQ(std::get<0>(*second), CDKResult::Failed);
    EXPECT_EQ(std::get<1>(*second), "兑换码已使用");
    // The answer lists the sword among the items, but the store keeps it as a piece of equipment,
    // so only the stones appear here. The refused second attempt added nothing.
    EXPECT_EQ(StoreItems(), (std::map<int, int>{{kStones, 100}}));
    const std::vector<EquipData> pieces = store->GetEquipDataList().value_or(std::vector<EquipData>{});

    ASSERT_TRUE(LogInFresh(server)) << server.Log();
    EXPECT_EQ(ItemsOn(fresh), StoreItems());
    const auto equips = Ask(fresh, MsgGetEquipData{});
    ASSERT_TRUE(equips);
    ASSERT_EQ(equips->EquipData.size(), 1u);
    ASSERT_EQ(pieces.size(), 1u);
    // Compares the entire piece, index included, so the client must have stored the one the server
    // made and not a lookalike. Both sizes are checked first because begin and front need an
    // element.
    EXPECT_EQ(equips->EquipData.begin()->second, pieces.front());
}

TEST_F(TasksE2eTest, GivenAPlayerAccount_WhenItAsksForDeveloperItems_ThenItIsRefusedAndAudited) {
    ServerProcess server(Options());
    Play(server);
    EXPECT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GMGetItem({{kStones, 100}}, cb); })), Result::Failed);
    EXPECT_EQ(StoreItems(), (std::map<int, int>{}));
    // The server is still running; SQLite lets a second connection read the file alongside it. The
    // refusal has been answered by now, so its audit row is looked for only afterwards.
    SqliteDatabase db((server.DataDir() / "lumt.db").string());
    EXPECT_EQ(db.QueryText("SELECT detail FROM audit WHERE kind = 'developer_refused'"), "MsgGMGetItem");
}

TEST_F(TasksE2eTest, GivenAPlayerAccount_WhenItAsksForATreasureARankAndAnEcho_ThenNothingChangesAndTheEchoIsEmpty) {
    ServerProcess server(Options());
    Play(server);
    // Loaded before the refused request, so that the empty list below means no treasures and not a
    // list that was never fetched.
    ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetFaBaoData(cb); })), Result::Success);
    EXPECT_EQ(AddTreasures({{kTalisman, 1}}), Result::Failed);
    EXPECT_TRUE(StoreTreasures().empty());
    EXPECT_EQ(RaiseRank(), Result::Failed);
    SocketTest();
    EXPECT_FALSE(clientLog.Contains(kEcho)) << "the echo answers only developers";

    ASSERT_TRUE(LogInFresh(server)) << server.Log();
    ASSERT_TRUE(freshLogin->CharacterData);
    EXPECT_EQ(freshLogin->CharacterData->ZhiWu, ZhiWuType::ZaYi);
    const auto treasures = Ask(fresh, MsgGetFaBaoData{});
    ASSERT_TRUE(treasures);
    EXPECT_TRUE(treasures->FaBaoData.empty());
    SqliteDatabase db((server.DataDir() / "lumt.db").string());
    // One row for each of the two refused messages. The echo is left out of the query, so this
    // count says nothing about it.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM audit WHERE kind = 'developer_refused' AND detail IN "
                          "('MsgGMAddFaBao', 'MsgGMUpZhiWu')"),
              2);
}

TEST_F(TasksE2eTest, GivenTheDevSwitch_WhenDeveloperItemsAndARealmAreAsked_ThenTheStoreMatchesTheServer) {
    ServerOptions options = Options();
    options.Args.push_back("--dev");
    ServerProcess server(options);
    Play(server);
    EXPECT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GMGetItem({{kStones, 100}, {kHerbs, 3}}, cb); })),
              Result::Success)
        << server.Log();
    EXPECT_EQ(StoreItems(), (std::map<int, int>{{kStones, 100}, {kHerbs, 3}}));
    // The test does not apply the new level to the store; it reads the level from the database at
    // the end instead.
    EXPECT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GMUpLevel(cb); })), Result::Success);

    ASSERT_TRUE(LogInFresh(server)) << server.Log();
    EXPECT_EQ(ItemsOn(fresh), StoreItems());
    SqliteDatabase db((server.DataDir() / "lumt.db").string());
    EXPECT_EQ(db.QueryInt("SELECT level FROM character"), 2);
}

TEST_F(TasksE2eTest, GivenTheDevSwitch_WhenTreasuresTheTopRankAndAnEchoAreAsked_ThenTheStoreMatchesTheServer) {
    ServerOptions options = Options();
    options.Args.push_back("--dev");
    ServerProcess server(options);
    Play(server);
    ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetFaBaoData(cb); })), Result::Success);
    SocketTest();
    EXPECT_TRUE(clientLog.Contains(kEcho));

    // A count of 2 gives two separate treasures, each with an index of its own, and not one entry
    // with an amount.
    ASSERT_EQ(AddTreasures({{kTalisman, 2}}), Result::Success) << server.Log();
    // A request naming anything but treasures grants nothing at all.
    EXPECT_EQ(AddTreasures({{kTalisman, 1}, {kStones, 1}}), Result::Failed);
    EXPECT_EQ(AddTreasures({{kSword, 1}}), Result::Failed) << "equipment is no treasure";
    // Taken after both refused requests, so a size of two also shows that the valid half of the
    // mixed request was not granted.
    const std::vector<FaBaoData> treasures = StoreTreasures();
    ASSERT_EQ(treasures.size(), 2u);
    for (const FaBaoData& treasure : treasures) {
        EXPECT_EQ(treasure.ItemID, kTalisman);
        EXPECT_GE(treasure.Index, 1) << "an index of 0 would read as no treasure";
        EXPECT_TRUE(treasure.NewItem);
        EXPECT_EQ(treasure.BoundState, BoundState::UnBound);
    }
    EXPECT_NE(treasures[0].Index, treasures[1].Index);

    // From the first rank to the top, then once more: a success that changes nothing.
    for (int rank = static_cast<int>(ZhiWuType::ZaYi); rank < static_cast<int>(ZhiWuType::FengZhu); ++rank)
        ASSERT_EQ(RaiseRank(), Result::Success) << rank;
    EXPECT_EQ(RaiseRank(), Result::Success);
    // The extra raise succeeded without moving the store past the top, and the fresh login below
    // shows that the server stayed there as well.
    EXPECT_EQ(store->CharacterData()->ZhiWu, ZhiWuType::FengZhu);

    ASSERT_TRUE(LogInFresh(server)) << server.Log();
    ASSERT_TRUE(freshLogin->CharacterData);
    EXPECT_EQ(freshLogin->CharacterData->ZhiWu, store->CharacterData()->ZhiWu);
    const auto held = Ask(fresh, MsgGetFaBaoData{});
    ASSERT_TRUE(held);
    std::vector<FaBaoData> onServer;
    for (const auto& [index, treasure] : held->FaBaoData) onServer.push_back(treasure);
    // Compared as vectors, so the treasures have to match in every compared field and come in the
    // same order on both sides.
    EXPECT_EQ(onServer, treasures);
    EXPECT_EQ(ItemsOn(fresh), StoreItems()) << "the refused requests granted no stones";
}

}  // namespace
