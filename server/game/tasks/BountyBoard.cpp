/*
 * Keeps a character's board in two tables, the level and counts in bounty_board and one row per
 * occupied slot in bounty_slot. A new day passes through ResetBoardForToday, which removes untaken
 * slots, then FillBoard, which draws for the free ones, and LoadBoard reads the result back for
 * the client. Nothing is held in memory between calls, so counts changed in a BountyCounts copy
 * must be stored before another function here relies on them.
 */
#include "server/game/tasks/BountyBoard.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/game/player/GameDay.h"
#include "server/game/rules/RandomGroup.h"
#include "tables/ConfigTables.h"

using namespace NetWork;

namespace {

// Turns a stage into the number kept in the stage column, which the loaders cast back to
// TaskStage.
std::int64_t Int(TaskStage stage) { return static_cast<int>(stage); }

}  // namespace

BountyCounts LoadBountyCounts(Database& db, std::int64_t characterId) {
    std::optional<BountyCounts> counts;
    db.Query(
        "SELECT level, get_task_count, same_time_count, over_task_count, refresh_count FROM bounty_board "
        "WHERE cid = ?",
        {characterId}, [&](const SqlRow& row) {
            // Values are matched by position: the SELECT's column order must equal the member
            // order of BountyCounts, or counts get swapped without a compile error.
            counts = BountyCounts{row.Int32(0), row.Int32(1), row.Int32(2), row.Int32(3), row.Int32(4)};
        });
    if (!counts) throw std::runtime_error("character " + std::to_string(characterId) + " has no bounty board");
    return *counts;
}

// Writes absolute values, not differences, so callers load, change and store. A copy loaded before
// another change to the row would undo that change.
void StoreBountyCounts(Database& db, std::int64_t characterId, const BountyCounts& counts) {
    db.Execute(
        "UPDATE bounty_board SET level = ?, get_task_count = ?, same_time_count = ?, over_task_count = ? "
        "WHERE cid = ?",
        {std::int64_t{counts.Level}, std::int64_t{counts.GetTaskCount}, std::int64_t{counts.SameTimeTaskCount},
         std::int64_t{counts.OverTaskCount}, characterId});
}

const XuanShangTaiCfg& BoardLevelRow(const ServerWorld& world, int level) {
    const XuanShangTaiCfg* row = world.Tables.XuanShangTaiCfg.Find(level);
    if (row == nullptr) throw std::runtime_error("bounty level " + std::to_string(level) + " is not in XuanShangTaiCfg");
    return *row;
}

std::optional<BountySlot> LoadBountySlot(Database& db, std::int64_t characterId, int slot) {
    // Stays empty when no row matches, which covers both a free slot and a slot number outside the
    // board.
    std::optional<BountySlot> found;
    db.Query("SELECT task_id, stage, task_type FROM bounty_slot WHERE cid = ? AND slot = ?",
             {characterId, std::int64_t{slot}}, [&](const SqlRow& row) {
                 found = BountySlot{row.Int32(0), static_cast<TaskStage>(row.Int32(1)),
                                    static_cast<TaskType>(row.Int32(2))};
             });
    return found;
}

void SetBountyStage(Database& db, std::int64_t characterId, int slot, TaskStage stage) {
    db.Execute("UPDATE bounty_slot SET stage = ? WHERE cid = ? AND slot = ?",
               {Int(stage), characterId, std::int64_t{slot}});
}

void ClearBountySlot(Database& db, std::int64_t characterId, int slot) {
    db.Execute("DELETE FROM bounty_slot WHERE cid = ? AND slot = ?", {characterId, std::int64_t{slot}});
}

void ResetBoardForToday(ServerWorld& world, std::int64_t characterId) {
    // The UPDATE both tests and records the day. With day 100 stored and today 101 it changes one
    // row and the slots are cleared; a second call finds 101 < 101 false, changes no row and
    // returns early.
    const std::int64_t today = Today(world);
    // Only a later day: a clock set back never hands out a second day.
    if (world.Db.Execute("UPDATE bounty_board SET get_task_count = 0, day = ? WHERE cid = ? AND day < ?",
                         {today, characterId, today}) == 0)
        return;
    // Slots in a later stage survive, which is why SameTimeTaskCount is left as it is above.
    world.Db.Execute("DELETE FROM bounty_slot WHERE cid = ? AND stage = ?", {characterId, Int(TaskStage::UnGet)});
}

void FillBoard(ServerWorld& world, std::int64_t characterId) {
    const int level = LoadBountyCounts(world.Db, characterId).Level;
    const int slots = BoardLevelRow(world, level).ShowTaskNum;
    // Both sets cover every stored row, taken tasks included, so a task carried over from an
    // earlier day or level is not drawn a second time.
    std::set<int> filled;
    std::set<int> onBoard;
    world.Db.Query("SELECT slot, task_id FROM bounty_slot WHERE cid = ?", {characterId}, [&](const SqlRow& row) {
        filled.insert(row.Int32(0));
        onBoard.insert(row.Int32(1));
    });
    const std::vector<const XuanShangTaskCfg*> rows = world.Tables.GetXuanShangTaskCfgList(level);
    for (int slot = 0; slot < slots; ++slot) {
        if (filled.count(slot) != 0) continue;
        // Rebuilt for each slot because every draw shrinks the choice. weights[i] belongs to
        // pool[i], so the picked index is valid for both; push to both or neither.
        std::vector<const XuanShangTaskCfg*> pool;
        std::vector<int> weights;
        for (const XuanShangTaskCfg* row : rows)
            if (row->Weight > 0 && onBoard.count(row->ID) == 0) {
                pool.push_back(row);
                weights.push_back(row->Weight);
            }
        const int picked = PickWeighted(weights, world.Random);
        // Later slots would face the same empty pool, so the loop ends here.
        if (picked < 0) return;  // every task of the level is on the board already
        const XuanShangTaskCfg& task = *pool[static_cast<std::size_t>(picked)];
        world.Db.Execute("INSERT INTO bounty_slot(cid, slot, task_id, stage, task_type) VALUES (?, ?, ?, ?, ?)",
                         {characterId, std::int64_t{slot}, std::int64_t{task.ID}, Int(TaskStage::UnGet),
                          std::int64_t{task.XuanShangType}});
        // Keeps the next free slot in this same loop from drawing this task again.
        onBoard.insert(task.ID);
    }
}

NetWork::XuanShangTaiData LoadBoard(Database& db, std::int64_t characterId) {
    const BountyCounts counts = LoadBountyCounts(db, characterId);
    XuanShangTaiData board;
    board.Id = static_cast<int>(characterId);
    board.GetTaskCount = counts.GetTaskCount;
    board.SameTimeTaskCount = counts.SameTimeTaskCount;
    board.Level = counts.Level;
    board.OverTaskCount = counts.OverTaskCount;
    board.RefreshTaskCount = counts.RefreshTaskCount;
    db.Query("SELECT slot, task_id, stage, task_type FROM bounty_slot WHERE cid = ? ORDER BY slot", {characterId},
             [&](const SqlRow& row) {
                 const int slot = row.Int32(0);
                 board.ShowTaskList[slot] = XuanShangTask{row.Int32(1), static_cast<TaskStage>(row.Int32(2)),
                                                          static_cast<TaskType>(row.Int32(3)), slot};
             });
    return board;
}
