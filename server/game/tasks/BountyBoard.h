#pragma once
// A character's bounty board as stored: its level and counts, and the task
// drawn into each slot. Slots 0 to ShowTaskNum - 1 of the board's level are
// drawn from that level's XuanShangTaskCfg rows by Weight, never one task
// twice on a board; a slot stays empty when no row is left to draw.
#include <cstdint>
#include <optional>

#include "net/proto/Records.h"
#include "server/game/ServerWorld.h"
#include "tables/ShopTaskCfgs.h"

/// The board's own numbers (bounty_board).
struct BountyCounts {
    int Level = 1;
    int GetTaskCount = 0;       // taken this game day
    int SameTimeTaskCount = 0;  // taken and not yet finished
    int OverTaskCount = 0;      // finished ever
    int RefreshTaskCount = 0;   // read only: no message refreshes the board
};

/// A board slot's task (bounty_slot).
struct BountySlot {
    int TaskId = 0;
    NetWork::TaskStage Stage = NetWork::TaskStage::UnGet;
    NetWork::TaskType Type{};
};

/// The counts. Throws std::runtime_error for a character without a board.
BountyCounts LoadBountyCounts(Database& db, std::int64_t characterId);
/// Stores every count but RefreshTaskCount.
void StoreBountyCounts(Database& db, std::int64_t characterId, const BountyCounts& counts);
/// The XuanShangTaiCfg row of level; a level missing from the table is a content fault (std::runtime_error).
const XuanShangTaiCfg& BoardLevelRow(const ServerWorld& world, int level);

std::optional<BountySlot> LoadBountySlot(Database& db, std::int64_t characterId, int slot);
void SetBountyStage(Database& db, std::int64_t characterId, int slot, NetWork::TaskStage stage);
/// Empties slot, for FillBoard to draw it again.
void ClearBountySlot(Database& db, std::int64_t characterId, int slot);

/// On the first access of a new game day: GetTaskCount back to 0 and the untaken slots emptied (taken tasks
/// stay). Call FillBoard after it.
void ResetBoardForToday(ServerWorld& world, std::int64_t characterId);
/// Draws a task into every empty slot of the board's level.
void FillBoard(ServerWorld& world, std::int64_t characterId);
/// The board as the client holds it.
NetWork::XuanShangTaiData LoadBoard(Database& db, std::int64_t characterId);
