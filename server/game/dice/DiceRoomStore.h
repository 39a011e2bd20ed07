#pragma once
// The dice rooms as stored: a room, its seats and the stakes put up in it
// (dice_room, dice_seat, dice_stake). Rooms live only in these tables, so a
// room is exactly what the last commit left; a finished room is deleted.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/proto/Records.h"
#include "server/game/dice/DiceStakes.h"
#include "server/storage/Database.h"

enum class DiceRoomState : int { Waiting = 0, Running = 1 };

struct DiceRoomRow {
    std::int64_t Id = 0;
    int Level = 0;
    DiceRoomState State = DiceRoomState::Waiting;
    int StartSeat = 0;
    int CurrentSeat = 0;
    int Round = 0;   // rounds completed
    int Throws = 0;  // throws made
    std::optional<int> BestGrade;         // the best throw of the top award rank so far
    std::optional<std::int64_t> BestCid;  // and who threw it
};

struct DiceSeatRow {
    int Seat = 0;
    std::int64_t Cid = 0;
};

/// A stake as stored: Stake's fields, its owner and who has won it.
struct DiceStakeRow {
    std::int64_t Cid = 0;
    Stake Put;
    std::optional<std::int64_t> WinnerCid;
};

/// The room characterId sits in (waiting or running), if any.
std::optional<std::int64_t> SeatedRoom(Database& db, std::int64_t characterId);
/// The oldest waiting room of level with fewer than seats players, if any.
std::optional<std::int64_t> WaitingRoomWithSeat(Database& db, int level, int seats);
/// A new waiting room of level, with a fresh id (never reused, kept in meta).
std::int64_t OpenRoom(Database& db, int level, std::int64_t nowMs);
/// Seats characterId (called name) on the lowest free seat of room and stores its stakes; returns the seat.
int AddPlayer(Database& db, std::int64_t roomId, std::int64_t characterId, const std::string& name,
              const std::vector<Stake>& stakes);

std::optional<DiceRoomRow> LoadRoomRow(Database& db, std::int64_t roomId);
/// Every room in the tables (none of them finished), oldest first.
std::vector<std::int64_t> AllRooms(Database& db);
/// The seats of room in seat order.
std::vector<DiceSeatRow> LoadSeats(Database& db, std::int64_t roomId);
/// The stakes of room by owner and grade.
std::vector<DiceStakeRow> LoadStakes(Database& db, std::int64_t roomId);
/// The rewards rolled so far for characterId in room (item id -> count).
std::map<int, std::int64_t> LoadRewards(Database& db, std::int64_t roomId, std::int64_t characterId);
void StoreRewards(Database& db, std::int64_t roomId, std::int64_t characterId,
                  const std::map<int, std::int64_t>& rewards);

/// The room as the protocol's record: players in seat order with their stakes (AddItemList) and what they
/// have won so far (GetItemList: stakes won and rewards rolled, as counts); nothing when there is no room.
std::optional<NetWork::BoBingRoom> LoadRoomRecord(Database& db, std::int64_t roomId);
