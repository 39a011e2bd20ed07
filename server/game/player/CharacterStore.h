#pragma once
// A character's stored rows as the protocol's records, and the few writes
// every later rule builds on: held item counts and new equipment pieces and
// treasures. Record ids that the client only reads back are the character
// id (singletons) or the record's own key.
//
// Times are stored as UTC ms and leave here as local wall-clock dates (see
// GameDay.h). A record the character lacks comes back as nothing; the
// callers decide whether to create it.
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "net/proto/Records.h"
#include "server/storage/Database.h"

/// The character of accountId, if it has one.
std::optional<std::int64_t> CharacterOf(Database& db, std::int64_t accountId);
/// The character in full, with its BuildingList. Throws std::runtime_error when there is none.
NetWork::CharacterData LoadCharacter(Database& db, std::int64_t characterId);
/// The buildings, by record id.
std::vector<NetWork::BuildingData> LoadBuildings(Database& db, std::int64_t characterId);

/// Every held item with a count above 0, by item id.
std::vector<NetWork::ItemData> LoadItems(Database& db, std::int64_t characterId);
/// Every equipment piece by its Index.
std::map<int, NetWork::EquipData> LoadEquips(Database& db, std::int64_t characterId);
/// Every treasure by its Index.
std::map<int, NetWork::FaBaoData> LoadFaBaos(Database& db, std::int64_t characterId);

std::optional<NetWork::PlotData> LoadPlot(Database& db, std::int64_t characterId, NetWork::BaseResType resType);
/// The shop record as stored (the daily reset is the caller's: ResetShopForToday); its date is the start of
/// its game day. The guard snapshot is there only while one is stored.
std::optional<NetWork::ShangDianData> LoadShangDian(Database& db, std::int64_t characterId, int dayResetHour);
std::optional<NetWork::MainTaskData> LoadMainTask(Database& db, std::int64_t characterId);
/// The task counters (LeiJiTask, Index -1) and the snapshots taken when tasks were accepted (FunctionTask).
/// A stored param_key is the task's key numbers joined by "," ("-1" for a task without parameters).
NetWork::TaskCollectData LoadTaskCollect(Database& db, std::int64_t characterId);
/// The abyss areas and the highest floor reached in each.
NetWork::MapData LoadMap(Database& db, std::int64_t characterId);
/// The professions and the step reached in each achievement chain.
NetWork::ZongMenMessageData LoadZongMen(Database& db, std::int64_t characterId);
/// The record of dungeon fubenId with its plans, or nothing when the character has none yet.
std::optional<NetWork::FuBenData> LoadFuBen(Database& db, std::int64_t characterId, std::string_view fubenId,
                                            int dayResetHour);

/// Adds count (>= 1) of plain item itemId.
void AddItemCount(Database& db, std::int64_t characterId, int itemId, std::int64_t count);
/// A fresh equipment piece Index: from 1, never used before by this character.
int NewEquipIndex(Database& db, std::int64_t characterId);
/// A fresh treasure Index: from 1, never used before by this character.
int NewFaBaoIndex(Database& db, std::int64_t characterId);
/// Stores a new piece of itemId at level with suit (0: none), unbound, unlocked and new, under a fresh Index;
/// returns it.
NetWork::EquipData AddEquipPiece(Database& db, std::int64_t characterId, int itemId, int level = 1, int suit = 0);
/// Stores a new treasure of itemId (unbound, unlocked, new, slot 0) under a fresh Index; returns it.
NetWork::FaBaoData AddFaBaoPiece(Database& db, std::int64_t characterId, int itemId);
