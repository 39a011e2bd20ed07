// The main task chain: accepting takes a snapshot of the task's counter,
// finishing needs the progress made since then, and the next task follows
// the table's NextTaskID.
#include "net/proto/Messages.h"
#include "tests/unit/server/tasks/TasksTestSupport.h"

using namespace NetWork;

namespace {

// Drives the main task requests through a running service and checks both the replies and the rows
// left in main_task, task_snapshot and task_counter. Step builds a request; the fixture's Get,
// Finish and Next send it and keep only the Result, while TaskId, State and Snapshots read the
// same character's rows back. Order matters: a task goes from UnGet through UnderWay to TaskOver
// before Next may replace it, and Count adds the progress between accepting and finishing.
template <class M>
M Step(int taskId) {
    M request;
    request.MainTaskID = taskId;
    return request;
}

class MainTaskHandlersTest : public tasks_test::TasksTest {
protected:
    // Number gives -1 when the query yields no value, so a missing main_task row fails a
    // comparison instead of passing for a task id.
    std::int64_t TaskId() { return Number("SELECT task_id FROM main_task WHERE cid = ?"); }
    TaskState State() { return static_cast<TaskState>(Number("SELECT state FROM main_task WHERE cid = ?")); }
    std::int64_t Snapshots() {
        return Number("SELECT count(*) FROM task_snapshot WHERE cid = ? AND task_function = 3");
    }
    Result Get(int id) { return Ask(Step<MsgGetMainTask>(id))->Result; }
    Result Finish(int id) { return Ask(Step<MsgFinishMainTask>(id))->Result; }
    Result Next(int id) { return Ask(Step<MsgGetNextMainTask>(id))->Result; }
};

TEST_F(MainTaskHandlersTest, GivenTheFirstTask_WhenAcceptedCountedAndFinished_ThenTheChainMovesToTheNextTask) {
    ASSERT_EQ(TaskId(), 1001);  // hand in herbs once (GetLingCaoTimes)
    EXPECT_EQ(Get(1001), Result::Success);
    EXPECT_EQ(State(), TaskState::UnderWay);
    EXPECT_EQ(Number("SELECT progress FROM task_snapshot WHERE cid = ? AND task_function = 3 AND task_type = 100008 "
                     "AND param_key = '-1' AND idx = 0"),
              0);
    EXPECT_EQ(Number("SELECT progress FROM task_counter WHERE cid = ? AND task_type = 100008"), 0)
        << "the counter exists from acceptance, as in the client's store";

    // A refused finish has to leave the task open, because the same request must succeed once a
    // single herb has been counted.
    EXPECT_EQ(Finish(1001), Result::Failed) << "nothing counted yet";
    EXPECT_EQ(State(), TaskState::UnderWay);
    Count(TaskType::GetLingCaoTimes, 1);
    EXPECT_EQ(Finish(1001), Result::Success);
    EXPECT_EQ(State(), TaskState::TaskOver);
    EXPECT_EQ(Snapshots(), 0);

    EXPECT_EQ(Next(1001), Result::Success);
    EXPECT_EQ(TaskId(), 1002);
    EXPECT_EQ(State(), TaskState::UnGet);
}

TEST_F(MainTaskHandlersTest, GivenProgressMadeBeforeAcceptance_ThenOnlyTheProgressSinceCountsAndEqualIsEnough) {
    // Only task_id is changed, so the state stays UnGet and the task can still be accepted.
    Run("UPDATE main_task SET task_id = 1003 WHERE cid = ?");  // hand in herbs three times
    // Accepting at a counter of 5 makes 5 the baseline. Two more give 7 - 5 = 2, short of 3; one
    // more gives 8 - 5 = 3, which is enough.
    Count(TaskType::GetLingCaoTimes, 5);
    ASSERT_EQ(Get(1003), Result::Success);
    Count(TaskType::GetLingCaoTimes, 2);
    EXPECT_EQ(Finish(1003), Result::Failed);
    Count(TaskType::GetLingCaoTimes, 1);
    EXPECT_EQ(Finish(1003), Result::Success);
}

TEST_F(MainTaskHandlersTest, GivenARequestForAnotherTaskOrState_ThenItFailsEchoingTheIdAndChangesNothing) {
    // Uses Ask directly because Get would drop the echoed MainTaskID.
    const auto wrongId = Ask(Step<MsgGetMainTask>(1002));
    EXPECT_EQ(wrongId->Result, Result::Failed);
    EXPECT_EQ(wrongId->MainTaskID, 1002);
    EXPECT_EQ(Finish(1001), Result::Failed) << "not accepted";
    EXPECT_EQ(Next(1001), Result::Failed) << "not finished";
    ASSERT_EQ(Get(1001), Result::Success);
    EXPECT_EQ(Get(1001), Result::Failed) << "accepted twice";
    EXPECT_EQ(Next(1001), Result::Failed) << "not finished";
    EXPECT_EQ(Snapshots(), 1);
    EXPECT_EQ(TaskId(), 1001);
    EXPECT_EQ(State(), TaskState::UnderWay);
}

TEST_F(MainTaskHandlersTest, GivenTheLastTaskFinished_WhenTheNextIsAsked_ThenItFailsAndTheTaskStaysFinished) {
    // The row is seeded as already finished (state 3 reads back as TaskOver), so the refusal comes
    // from the end of the chain and not from the state.
    Run("UPDATE main_task SET task_id = 1007, state = 3 WHERE cid = ?");
    EXPECT_EQ(Next(1007), Result::Failed);
    EXPECT_EQ(TaskId(), 1007);
    EXPECT_EQ(State(), TaskState::TaskOver);
}

TEST_F(MainTaskHandlersTest, GivenAStoredTaskMissingFromTheTable_WhenAccepted_ThenItFailsAndNothingChanges) {
    // The request below names the same id as the stored row, so a mismatch between the two cannot
    // be what makes it fail.
    Run("UPDATE main_task SET task_id = 999 WHERE cid = ?");
    EXPECT_EQ(Get(999), Result::Failed);
    EXPECT_EQ(State(), TaskState::UnGet);
}

/// The shipped tables with the main task chain replaced by 2001 → 2002, both handing in herbs once.
std::unique_ptr<ConfigTables> TablesWithOwnChain() {
    std::string error;
    auto tables = LoadServerTables(server_test::ContentDir(), error);
    if (!tables) throw std::runtime_error(error);
    const auto step = [](int id, int next) {
        MainTaskCfg row;
        row.ID = id;
        row.TaskType = static_cast<int>(TaskType::GetLingCaoTimes);
        row.TaskProgress = 1;
        row.NextTaskID = next;
        return row;
    };
    tables->MainTaskCfg.Clear();
    // The shipped rows are cleared first so that 2001 is the first row. 2002 points to 0, an id
    // that no row here has.
    tables->MainTaskCfg.Fill({step(2001, 2002), step(2002, 0)});
    return tables;
}

TEST_F(MainTaskHandlersTest, GivenAServiceWithItsOwnTables_WhenAnotherSetLoadsLater_ThenItsChainFollowsItsOwnRows) {
    static const auto own = TablesWithOwnChain();  // outlives the service that reads it
    std::string error;
    ASSERT_TRUE(LoadServerTables(server_test::ContentDir(), error)) << error;  // another set, loaded after it
    // Replaces the service the constructor started, along with session and cid, so the helpers
    // below act on the new character.
    Start({}, *own);
    ASSERT_EQ(TaskId(), 2001) << "a new character starts at the first row of the service's own table";
    ASSERT_EQ(Get(2001), Result::Success);
    Count(TaskType::GetLingCaoTimes, 1);
    ASSERT_EQ(Finish(2001), Result::Success);
    ASSERT_EQ(Next(2001), Result::Success);
    EXPECT_EQ(TaskId(), 2002);
}

}  // namespace
