// The bounty board: the drawn board, taking within the daily and the
// at-once limits, handing in items, finishing for the award with the level
// rise, and the daily reset.
#include <set>

#include "net/proto/Messages.h"
#include "tables/ConfigTables.h"
#include "tests/unit/server/tasks/TasksTestSupport.h"

using namespace NetWork;

namespace {

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

// Builds a request of any message type that names its board slot in Index.
template <class M>
M AtSlot(int index) {
    M request;
    request.Index = index;
    return request;
}

class BountyHandlersTest : public tasks_test::TasksTest {
protected:
    // Each call sends a new request, so callers see the board as the service holds it now. It
    // throws because gtest's ASSERT macros cannot be used in a function that returns a value.
    XuanShangTaiData Board() {
        const auto reply = Ask(MsgGetXiuLianTaiData{});
        if (!reply->XuanShangTaiData) throw std::runtime_error("no board");
        return *reply->XuanShangTaiData;
    }
    /// The slot that holds task id on the board.
    int SlotOf(int taskId) {
        // The range binds to a member of the returned temporary, which keeps the whole board alive
        // for the length of the loop.
        for (const auto& [slot, task] : Board().ShowTaskList)
            if (task.TaskID == taskId) return slot;
        throw std::runtime_error("task " + std::to_string(taskId) + " is not on the board");
    }
    Result Take(int slot) { return Ask(AtSlot<MsgGetXuanShangTask>(slot))->Result; }
    Result Submit(int slot) { return Ask(AtSlot<MsgXuanShangSubmitItem>(slot))->Result; }
    Result Finish(int slot) { return Ask(AtSlot<MsgXuanShangFinishTask>(slot))->Result; }
    // A slot missing from the board makes at() throw, which fails the test instead of reading a
    // default stage.
    TaskStage StageOf(int slot) { return Board().ShowTaskList.at(slot).TaskStage; }
};

TEST_F(BountyHandlersTest, GivenANewCharacter_WhenTheBoardIsFetched_ThenItsLevelsTasksAreDrawnOnceEachAndKept) {
    const XuanShangTaiData board = Board();
    EXPECT_EQ(board.Level, 1);
    EXPECT_EQ(board.GetTaskCount, 0);
    EXPECT_EQ(board.SameTimeTaskCount, 0);
    EXPECT_EQ(board.OverTaskCount, 0);
    const auto& tables = server_test::ShippedTables();
    ASSERT_EQ(board.ShowTaskList.size(), static_cast<std::size_t>(tables.GetXuanShangTaiCfg(1).ShowTaskNum));
    std::set<int> ids;
    for (const auto& [slot, task] : board.ShowTaskList) {
        // The map key and the task's own Index must agree, since later requests name a task by
        // slot alone.
        EXPECT_EQ(task.Index, slot);
        EXPECT_EQ(task.TaskStage, TaskStage::UnGet);
        const XuanShangTaskCfg& row = tables.GetXuanShangTaskCfg(task.TaskID);
        EXPECT_EQ(row.Level, 1);
        EXPECT_EQ(static_cast<int>(task.TaskType), row.XuanShangType);
        ids.insert(task.TaskID);
    }
    EXPECT_EQ(ids.size(), board.ShowTaskList.size()) << "no task twice";
    // Compares the whole board, so a redraw that changed even one slot would be noticed.
    EXPECT_EQ(Board(), board) << "a second fetch draws nothing new";
}

TEST_F(BountyHandlersTest, GivenAHandInTask_WhenTakenHandedInAndFinished_ThenItemsAwardCountsAndSlotFollowTheClient) {
    // Looked up by task id because the test relies on what the task asks for, not on where the
    // draw put it.
    const int slot = SlotOf(101);  // hand in 10 herbs; award 10010001 x50, 10000011 x5
    ASSERT_EQ(Take(slot), Result::Success);
    EXPECT_EQ(StageOf(slot), TaskStage::Get);
    // Taking the task leaves exactly one snapshot row, keyed by the id of the item to hand in.
    EXPECT_EQ(Number("SELECT count(*) FROM task_snapshot WHERE cid = ? AND task_function = 2 AND task_type = 105001 "
                     "AND param_key = '10030001' AND idx = 0"),
              1);

    Give(10030001, 9);
    EXPECT_EQ(Submit(slot), Result::Failed) << "9 of 10 held";
    // A refused hand-in must not take part of the items.
    EXPECT_EQ(Held(10030001), 9);
    EXPECT_EQ(Finish(slot), Result::Failed) << "not handed in";
    // 9 + 3 makes 12 held; the hand-in takes the 10 it needs and leaves 2.
    Give(10030001, 3);
    ASSERT_EQ(Submit(slot), Result::Success);
    EXPECT_EQ(Held(10030001), 2);
    EXPECT_EQ(StageOf(slot), TaskStage::FinishTask);
    EXPECT_EQ(Submit(slot), Result::Failed) << "handed in once";

    const auto finished = Ask(AtSlot<MsgXuanShangFinishTask>(slot));
    ASSERT_EQ(finished->Result, Result::Success);
    EXPECT_EQ(finished->Index, slot);
    EXPECT_EQ(Held(10010001), 50);
    EXPECT_EQ(Held(10000011), 5);
    const XuanShangTaiData board = Board();
    EXPECT_EQ(finished->XuanShangTaskDic, board.ShowTaskList) << "the reply is the whole new board";
    EXPECT_EQ(board.GetTaskCount, 1);
    EXPECT_EQ(board.SameTimeTaskCount, 0);
    EXPECT_EQ(board.OverTaskCount, 1);
    EXPECT_EQ(board.ShowTaskList.at(slot).TaskStage, TaskStage::UnGet) << "the slot is drawn again";
    // The record of the taken task has to go with the finish, so that the slot's new task starts
    // out as not taken.
    EXPECT_EQ(Number("SELECT count(*) FROM bounty_taken WHERE cid = ?"), 0);
}

TEST_F(BountyHandlersTest, GivenACountedTask_ThenItFinishesOnceItsCounterGainedTheGoalSinceItWasTaken) {
    const int slot = SlotOf(105);  // hand in herbs twice (GetLingCaoTimes)
    // These four come before the task is taken and must not help it. The goal is 2, so the count
    // of 5 is a gain of 1 and fails, and the count of 6 is a gain of 2 and finishes.
    Count(TaskType::GetLingCaoTimes, 4);
    ASSERT_EQ(Take(slot), Result::Success);
    EXPECT_EQ(Submit(slot), Result::Failed) << "not a hand-in task";
    Count(TaskType::GetLingCaoTimes, 1);
    EXPECT_EQ(Finish(slot), Result::Failed);
    Count(TaskType::GetLingCaoTimes, 1);
    EXPECT_EQ(Finish(slot), Result::Success);
    EXPECT_EQ(Finish(slot), Result::Failed) << "the new task in the slot is not taken";
}

TEST_F(BountyHandlersTest, GivenTheLimits_ThenTakingStopsAtTheTasksHeldAtOnceAndAtTheTasksOfTheDay) {
    const XuanShangTaiCfg& limits = server_test::ShippedTables().GetXuanShangTaiCfg(1);
    // The steps below are counted out for exactly these limits, so a change in the shipped table
    // stops the test here instead of failing somewhere less clear.
    ASSERT_EQ(limits.OngoingTaskNum, 2);
    ASSERT_EQ(limits.GetTaskNum, 4);
    const int herbs = SlotOf(105);
    const int pills = SlotOf(106);
    const int wood = SlotOf(102);
    ASSERT_EQ(Take(herbs), Result::Success);
    ASSERT_EQ(Take(pills), Result::Success);
    // Only two of the day's four have been taken, so this refusal comes from the at-once limit
    // alone.
    EXPECT_EQ(Take(wood), Result::Failed) << "two held at once";
    EXPECT_EQ(Take(herbs), Result::Failed) << "taken already";

    // Finish the herb task twice more and take it again: four taken today, one held.
    for (int round = 0; round < 2; ++round) {
        // The counter must rise by two again in each round, because a task taken anew counts only
        // from its own start. The loop relies on the slot it frees being drawn with the herb task
        // again.
        Count(TaskType::GetLingCaoTimes, 2);
        ASSERT_EQ(Finish(herbs), Result::Success);
        ASSERT_EQ(Take(herbs), Result::Success);
    }
    Count(TaskType::LianDanTimes, 2);
    // Finishing the pills brings the held tasks down to one, so the refusal of the wood task below
    // can only come from the daily limit: herbs, pills, herbs and herbs make four.
    ASSERT_EQ(Finish(pills), Result::Success);
    EXPECT_EQ(Board().GetTaskCount, 4);
    EXPECT_EQ(Board().SameTimeTaskCount, 1);
    EXPECT_EQ(Take(wood), Result::Failed) << "four taken today";
    EXPECT_EQ(StageOf(wood), TaskStage::UnGet);
    EXPECT_EQ(Take(99), Result::Failed) << "no such slot";
}

TEST_F(BountyHandlersTest, GivenTheFinishThatReachesOverTaskNum_ThenTheLevelRisesUpToSevenAndNewSlotsAreDrawn) {
    struct Case {
        int level;
        int overBefore;
        int levelAfter;
    };
    // Level 1 rises on its fifth finish, so 3 before gives 4 and no rise, while 4 before gives 5
    // and level 2. Level 6 rises on its thirtieth, and level 7 is the top, whatever the count.
    for (const Case c : {Case{1, 3, 1}, Case{1, 4, 2}, Case{6, 29, 7}, Case{7, 100, 7}}) {
        Start({});
        // Writes the level and the finish count straight into the row, which saves playing through
        // up to a hundred finishes.
        Run("UPDATE bounty_board SET level = " + std::to_string(c.level) +
            ", over_task_count = " + std::to_string(c.overBefore) + " WHERE cid = ?");
        const XuanShangTaiData before = Board();
        // Any task of the level will do. The bindings refer into before, which therefore has to
        // stay a named variable.
        const auto& [slot, task] = *before.ShowTaskList.begin();
        const XuanShangTaskCfg& row = server_test::ShippedTables().GetXuanShangTaskCfg(task.TaskID);
        ASSERT_EQ(Take(slot), Result::Success);
        // The draw decides the kind of task, so its goal is met accordingly: a hand-in names the
        // item in TaskParameter and the amount in TaskProgress, and any other kind needs its
        // counter raised by TaskProgress.
        if (row.XuanShangType == static_cast<int>(TaskType::SubmitItem)) {
            Give(std::stoi(row.TaskParameter), row.TaskProgress);
            ASSERT_EQ(Submit(slot), Result::Success);
        } else {
            Count(static_cast<TaskType>(row.XuanShangType), row.TaskProgress);
        }
        ASSERT_EQ(Finish(slot), Result::Success) << c.level;
        const XuanShangTaiData after = Board();
        EXPECT_EQ(after.Level, c.levelAfter) << c.level << " with " << c.overBefore;
        EXPECT_EQ(after.OverTaskCount, c.overBefore + 1);
        const auto& limits = server_test::ShippedTables().GetXuanShangTaiCfg(c.levelAfter);
        // The board cannot show more tasks than there are to draw. After a rise the unfinished
        // slots keep their old tasks, which is all of the earlier board but the finished one, and
        // these add to the tasks of the new level.
        const auto drawable = server_test::ShippedTables().GetXuanShangTaskCfgList(c.levelAfter).size() +
                              (c.levelAfter != c.level ? before.ShowTaskList.size() - 1 : 0);
        EXPECT_EQ(after.ShowTaskList.size(), std::min<std::size_t>(limits.ShowTaskNum, drawable));
    }
}

TEST_F(BountyHandlersTest, GivenANewDay_WhenTheBoardIsFetched_ThenTheDayCountRestartsAndOnlyTakenTasksStay) {
    const int slot = SlotOf(104);
    ASSERT_EQ(Take(slot), Result::Success);
    // Moves the server clock on by exactly one day, so the next fetch falls on a new day.
    h->Clock().SetOffsetMs(kDayMs);
    const XuanShangTaiData board = Board();
    EXPECT_EQ(board.GetTaskCount, 0);
    // The task held overnight still uses up one of the places held at once, though it no longer
    // counts towards the new day.
    EXPECT_EQ(board.SameTimeTaskCount, 1);
    EXPECT_EQ(board.ShowTaskList.at(slot).TaskID, 104);
    EXPECT_EQ(board.ShowTaskList.at(slot).TaskStage, TaskStage::Get);
    std::set<int> ids;
    for (const auto& [at, task] : board.ShowTaskList) ids.insert(task.TaskID);
    EXPECT_EQ(ids.size(), board.ShowTaskList.size());
    // The board's day ends up one ahead of the character's last_reset_day, so the board's reset is
    // tracked apart from the character's.
    EXPECT_EQ(Number("SELECT day FROM bounty_board WHERE cid = ?"),
              Number("SELECT last_reset_day FROM character WHERE id = ?") + 1);

    // Brings the new day's count to 1, so that a second reset after the clock goes back would show
    // as 0.
    ASSERT_EQ(Take(SlotOf(105)), Result::Success);
    h->Clock().SetOffsetMs(0);
    EXPECT_EQ(Board().GetTaskCount, 1) << "a clock set back gives no second day";
}

}  // namespace
