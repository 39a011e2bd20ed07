/*
 * Walks a character's single main_task row through its states: GetMainTask moves UnGet to
 * UnderWay, FinishMainTask moves that to TaskOver, and GetNextMainTask puts the following task in
 * the row as UnGet. Each step goes through TaskIn, so a message that is repeated, out of order or
 * for another task changes nothing and returns Failed. Progress is measured between a snapshot
 * taken on acceptance and the counter at the finish.
 */
#include "server/game/tasks/MainTaskHandlers.h"

#include <stdexcept>
#include <string>

#include "net/proto/Messages.h"
#include "server/game/HandlerRegistry.h"
#include "server/game/RequestContext.h"
#include "server/game/player/CharacterStore.h"
#include "server/game/tasks/TaskSnapshots.h"
#include "tables/ConfigTables.h"

using namespace NetWork;

namespace {

constexpr PhaseMask kPlaying = static_cast<PhaseMask>(Phase::Playing);

/// The MainTaskCfg row of taskId; a stored task missing from the table is a content fault.
const MainTaskCfg& RowOf(const ConfigTables& tables, int taskId) {
    const MainTaskCfg* row = tables.GetMainTaskCfg(taskId);
    if (row == nullptr) throw std::runtime_error("main task " + std::to_string(taskId) + " is not in MainTaskCfg");
    return *row;
}

/// Main tasks count without parameters.
TaskHold HoldOf(const MainTaskCfg& row) {
    return TaskHold{TaskFunction::MainTask, static_cast<TaskType>(row.TaskType), {}};
}

// Overwrites the row without checking the old state; callers must have passed TaskIn first. It is
// an UPDATE, so it creates no row for a character without one.
void SetTask(RequestContext& context, int taskId, TaskState state) {
    context.Db().Execute("UPDATE main_task SET task_id = ?, state = ? WHERE cid = ?",
                         {std::int64_t{taskId}, std::int64_t{static_cast<int>(state)}, context.Session.CharacterId});
}

/// The reply of M for the task the request names, failed until a step succeeds.
template <class M>
std::unique_ptr<M> StepReply(const M& request) {
    auto reply = ReplyOf<M>();
    reply->MainTaskID = request.MainTaskID;
    reply->Result = Result::Failed;
    return reply;
}

/// The character's main task when it is the one the request names and in state; otherwise nothing.
std::optional<MainTaskData> TaskIn(RequestContext& context, int requestedId, TaskState state) {
    auto task = LoadMainTask(context.Db(), context.Session.CharacterId);
    if (!task || task->TaskID != requestedId || task->TaskState != state) return std::nullopt;
    return task;
}

Reply GetMainTask(RequestContext& context, const MsgGetMainTask& request) {
    auto reply = StepReply(request);
    const auto task = TaskIn(context, request.MainTaskID, TaskState::UnGet);
    if (!task) return reply;
    // Fetched before the state changes, so a task missing from the table throws with the row still
    // UnGet.
    const MainTaskCfg& row = RowOf(context.World.Tables, task->TaskID);
    SetTask(context, task->TaskID, TaskState::UnderWay);
    TakeSnapshot(context.World, context.Session.CharacterId, HoldOf(row));
    reply->Result = Result::Success;
    return reply;
}

Reply FinishMainTask(RequestContext& context, const MsgFinishMainTask& request) {
    auto reply = StepReply(request);
    const auto task = TaskIn(context, request.MainTaskID, TaskState::UnderWay);
    if (!task) return reply;
    const std::int64_t cid = context.Session.CharacterId;
    const MainTaskCfg& row = RowOf(context.World.Tables, task->TaskID);
    const TaskHold hold = HoldOf(row);
    // The main_task row keeps no snapshot index, so the newest snapshot for this type stands for
    // the acceptance.
    const int snapshot = LatestSnapshot(context.World, cid, hold);
    // With a snapshot of 40 and a goal of 5, a counter of 44 gives 4 and is refused, while 45
    // gives 5 and finishes the task.
    if (ProgressSince(context.World, cid, hold, snapshot) < row.TaskProgress) return reply;
    SetTask(context, task->TaskID, TaskState::TaskOver);
    // Removed once the progress has been read, so the next main task of the same type does not
    // leave old snapshots piling up.
    DropSnapshot(context.World, cid, hold, snapshot);
    reply->Result = Result::Success;
    return reply;
}

Reply GetNextMainTask(RequestContext& context, const MsgGetNextMainTask& request) {
    auto reply = StepReply(request);
    const auto task = TaskIn(context, request.MainTaskID, TaskState::TaskOver);
    if (!task) return reply;
    const int next = RowOf(context.World.Tables, task->TaskID).NextTaskID;
    if (next == 0) return reply;  // the end of the chain
    // Called for its exception alone: storing an id without a row would make every later step of
    // the chain throw.
    RowOf(context.World.Tables, next);  // the next task must be in the table
    SetTask(context, next, TaskState::UnGet);
    reply->Result = Result::Success;
    return reply;
}

}  // namespace

void RegisterMainTaskHandlers(HandlerRegistry& registry) {
    registry.On<MsgGetMainTask>(kPlaying, GetMainTask);
    registry.On<MsgFinishMainTask>(kPlaying, FinishMainTask);
    registry.On<MsgGetNextMainTask>(kPlaying, GetNextMainTask);
}
