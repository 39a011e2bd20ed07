/*
 * Serves the four bounty messages by moving a slot through its stages. TakeTask turns UnGet into
 * Get and records a counter snapshot, SubmitItems turns a hand-in task into FinishTask, and the
 * FinishTask handler pays the award, updates the counts and frees the slot for a new draw. A
 * request that does not fit the slot's stage or the limits gets the Failed reply prepared by
 * SlotReply, while broken table data throws. Slots and counts are read from the database on each
 * request, not taken from the client.
 */
#include "server/game/tasks/BountyHandlers.h"

#include <stdexcept>
#include <string>

#include "net/proto/Messages.h"
#include "server/game/HandlerRegistry.h"
#include "server/game/RequestContext.h"
#include "server/game/rules/Inventory.h"
#include "server/game/tasks/BountyBoard.h"
#include "server/game/tasks/ItemBills.h"
#include "server/game/tasks/TaskSnapshots.h"
#include "tables/ConfigTables.h"

using namespace NetWork;

namespace {

constexpr PhaseMask kPlaying = static_cast<PhaseMask>(Phase::Playing);
// The board rises a level per OverTaskNum finished tasks while it is at this level or below.
constexpr int kLastRisingLevel = 6;

const XuanShangTaskCfg& TaskRow(const ServerWorld& world, int taskId) {
    const XuanShangTaskCfg* row = world.Tables.XuanShangTaskCfg.Find(taskId);
    if (row == nullptr) throw std::runtime_error("bounty task " + std::to_string(taskId) + " is not in XuanShangTaskCfg");
    return *row;
}

// Names the counter and snapshot a task is measured by. TakeTask and Reached both build it here,
// since a differing type or key would make ProgressSince look up another snapshot.
TaskHold HoldOf(const XuanShangTaskCfg& row) {
    return TaskHold{TaskFunction::XuanShangTai, static_cast<TaskType>(row.XuanShangType), TaskKeyOf(row.TaskParameter)};
}

/// The reply of M for the slot the request names, failed until the step succeeds.
template <class M>
std::unique_ptr<M> SlotReply(const M& request) {
    auto reply = ReplyOf<M>();
    reply->Index = request.Index;
    reply->Result = Result::Failed;
    return reply;
}

/// A fresh day's reset and every empty slot drawn: before a reply that carries the board, so the client
/// always sees the slots it will act on.
void BringBoardUpToDate(ServerWorld& world, std::int64_t characterId) {
    // The reset comes first because it empties slots; run after FillBoard, it would leave the
    // board with holes.
    ResetBoardForToday(world, characterId);
    FillBoard(world, characterId);
}

Reply GetBoard(RequestContext& context, const MsgGetXiuLianTaiData&) {
    BringBoardUpToDate(context.World, context.Session.CharacterId);
    auto reply = ReplyOf<MsgGetXiuLianTaiData>();
    reply->XuanShangTaiData = LoadBoard(context.Db(), context.Session.CharacterId);
    return reply;
}

Reply TakeTask(RequestContext& context, const MsgGetXuanShangTask& request) {
    auto reply = SlotReply(request);
    const std::int64_t cid = context.Session.CharacterId;
    const auto slot = LoadBountySlot(context.Db(), cid, request.Index);
    // An index with no stored slot ends here too, as does a second request for a task already
    // taken.
    if (!slot || slot->Stage != TaskStage::UnGet) return reply;
    BountyCounts counts = LoadBountyCounts(context.Db(), cid);
    const XuanShangTaiCfg& limits = BoardLevelRow(context.World, counts.Level);
    // Two separate limits: with GetTaskNum 5 and OngoingTaskNum 2, a character holding 2
    // unfinished tasks is refused even after taking just 2 today, and finishing one frees that
    // place but not the daily count.
    if (counts.GetTaskCount >= limits.GetTaskNum || counts.SameTimeTaskCount >= limits.OngoingTaskNum) return reply;
    // Looked up ahead of the writes, so a task missing from the table throws while the slot is
    // still UnGet.
    const XuanShangTaskCfg& task = TaskRow(context.World, slot->TaskId);

    SetBountyStage(context.Db(), cid, request.Index, TaskStage::Get);
    ++counts.GetTaskCount;
    ++counts.SameTimeTaskCount;
    StoreBountyCounts(context.Db(), cid, counts);
    // The counter's value now is the zero point of this task. Its index is kept per slot because
    // several snapshots can exist for one type and key.
    const int snapshot = TakeSnapshot(context.World, cid, HoldOf(task));
    context.Db().Execute("INSERT INTO bounty_taken(cid, slot, snapshot_idx) VALUES (?, ?, ?)",
                         {cid, std::int64_t{request.Index}, std::int64_t{snapshot}});
    reply->Result = Result::Success;
    return reply;
}

Reply SubmitItems(RequestContext& context, const MsgXuanShangSubmitItem& request) {
    auto reply = SlotReply(request);
    const std::int64_t cid = context.Session.CharacterId;
    const auto slot = LoadBountySlot(context.Db(), cid, request.Index);
    if (!slot || slot->Stage != TaskStage::Get) return reply;
    const XuanShangTaskCfg& task = TaskRow(context.World, slot->TaskId);
    // Other task types are measured by their counter in Reached and need no hand-in.
    if (task.XuanShangType != static_cast<int>(TaskType::SubmitItem)) return reply;
    const std::vector<int> item = TaskKeyOf(task.TaskParameter);
    if (item.size() != 1)
        throw std::runtime_error("hand-in task " + std::to_string(task.ID) + " names no single item");
    // Comes after every other check because it takes the items. A parameter whose single id is
    // 10010001 with TaskProgress 5 asks for 5 pieces of that item; if they cannot be taken, the
    // stage stays Get.
    if (!TakeAll(context.Db(), cid, ItemBill{{item.front(), task.TaskProgress}})) return reply;
    SetBountyStage(context.Db(), cid, request.Index, TaskStage::FinishTask);
    reply->Result = Result::Success;
    return reply;
}

/// True when the slot's task may be finished: handed in, or taken with its counter at the goal.
bool Reached(RequestContext& context, int slotIndex, const BountySlot& slot, const XuanShangTaskCfg& task) {
    if (slot.Stage == TaskStage::FinishTask) return true;
    if (slot.Stage != TaskStage::Get) return false;
    const auto snapshot = context.Db().QueryInt("SELECT snapshot_idx FROM bounty_taken WHERE cid = ? AND slot = ?",
                                                {context.Session.CharacterId, std::int64_t{slotIndex}});
    // TakeSnapshot also returns -1, for a type whose counter is not recorded; ProgressSince then
    // answers 0, so a goal of 1 or more is not reached.
    const int index = static_cast<int>(snapshot.value_or(-1));
    return ProgressSince(context.World, context.Session.CharacterId, HoldOf(task), index) >= task.TaskProgress;
}

Reply FinishTask(RequestContext& context, const MsgXuanShangFinishTask& request) {
    auto reply = SlotReply(request);
    const std::int64_t cid = context.Session.CharacterId;
    const auto slot = LoadBountySlot(context.Db(), cid, request.Index);
    if (!slot) return reply;
    const XuanShangTaskCfg& task = TaskRow(context.World, slot->TaskId);
    if (!Reached(context, request.Index, *slot, task)) return reply;
    // The client adds the award to its counts as it is, so it must be plain items.
    const ItemBill award = ParseItemBill(task.Award);
    if (!ArePlainItems(context.World.Tables, award))
        throw std::runtime_error("the award of bounty task " + std::to_string(task.ID) + " is not plain items");

    GrantBill(context.Db(), context.World.Tables, cid, award);
    // With OverTaskNum 10 at the current level and 9 tasks finished, this one makes 10 and the
    // level rises by 1. A finish raises it by one level at most, and the last rise is from 6 to 7.
    BountyCounts counts = LoadBountyCounts(context.Db(), cid);
    ++counts.OverTaskCount;
    --counts.SameTimeTaskCount;
    // As the client: the count is never reset, and the level is compared before it rises.
    if (counts.OverTaskCount >= BoardLevelRow(context.World, counts.Level).OverTaskNum &&
        counts.Level <= kLastRisingLevel)
        ++counts.Level;
    // Must precede the refill: FillBoard reads the level from the database, and a new level can
    // bring more slots and other tasks.
    StoreBountyCounts(context.Db(), cid, counts);
    // Frees the slot so the refill below draws for it; the task just finished is no longer on the
    // board and may be drawn again.
    ClearBountySlot(context.Db(), cid, request.Index);
    BringBoardUpToDate(context.World, cid);
    reply->XuanShangTaskDic = LoadBoard(context.Db(), cid).ShowTaskList;
    reply->Result = Result::Success;
    return reply;
}

}  // namespace

void RegisterBountyHandlers(HandlerRegistry& registry) {
    registry.On<MsgGetXiuLianTaiData>(kPlaying, GetBoard);
    registry.On<MsgGetXuanShangTask>(kPlaying, TakeTask);
    registry.On<MsgXuanShangSubmitItem>(kPlaying, SubmitItems);
    registry.On<MsgXuanShangFinishTask>(kPlaying, FinishTask);
}
