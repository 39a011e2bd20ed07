/*
 * Reads and writes dice rooms in SQL and builds the record that players see. OpenRoom creates the
 * room row, AddPlayer adds the seat and its stakes, and the Load functions turn rows back into
 * structs for DiceGame, which updates turns and winners with its own statements. Staked pieces are
 * kept as encoded records and rolled rewards as text, so each writer here has a reader that must
 * keep to the same format. LoadRoomRecord joins all of it into one record.
 */
#include "server/game/dice/DiceRoomStore.h"

#include <limits>
#include <map>
#include <span>
#include <stdexcept>

#include "net/proto/MessageCodec.h"
#include "server/game/rules/Inventory.h"

using namespace NetWork;

namespace {

template <class R>
SqlBlob PieceBlob(const R& record) {
    return SqlBlob{EncodeRecord(record)};
}

// Throws on unreadable bytes, so a damaged stake stops the operation instead of passing as an
// empty piece.
template <class R>
R PieceFrom(const SqlBlob& blob) {
    R record;
    if (const auto error = DecodeRecord(std::span<const std::uint8_t>(blob.Bytes), record))
        throw std::runtime_error("a stored dice stake cannot be read: " + *error);
    return record;
}

// Adds in 64 bits and checks before narrowing, since the list holds int counts: 2147483647 still
// fits, one more throws. An item not yet listed starts from 0.
void AddCount(ItemList& list, int itemId, std::int64_t count) {
    const std::int64_t total = list.Items[itemId] + count;
    if (total > std::numeric_limits<int>::max())
        throw std::out_of_range("a dice room's count of item " + std::to_string(itemId) + " does not fit the wire");
    list.Items[itemId] = static_cast<int>(total);
}

/// Adds stake to list as the player sees it: a count, or the piece.
void AddStake(ItemList& list, const Stake& stake) {
    if (stake.Equip) list.EquipDatas.push_back(*stake.Equip);
    else if (stake.FaBao) list.FaBaoDatas.push_back(*stake.FaBao);
    else AddCount(list, stake.ItemId, stake.Count);
}

// Writes item_count pairs joined by semicolons, such as 12_5;30_1 for 5 of item 12 and 1 of item
// 30. An empty map gives an empty text. BillOf reads it back, so the separators must stay as they
// are.
std::string RewardText(const std::map<int, std::int64_t>& rewards) {
    std::string text;
    for (const auto& [item, count] : rewards) {
        if (!text.empty()) text += ';';
        text += std::to_string(item) + '_' + std::to_string(count);
    }
    return text;
}

}  // namespace

std::optional<std::int64_t> SeatedRoom(Database& db, std::int64_t characterId) {
    return db.QueryInt("SELECT room_id FROM dice_seat WHERE cid = ?", {characterId});
}

// Ids only grow, so the lowest matching id is the room opened first, and waiting rooms fill up in
// that order.
std::optional<std::int64_t> WaitingRoomWithSeat(Database& db, int level, int seats) {
    return db.QueryInt(
        "SELECT r.id FROM dice_room r WHERE r.room_level = ? AND r.state = ? "
        "AND (SELECT count(*) FROM dice_seat s WHERE s.room_id = r.id) < ? ORDER BY r.id LIMIT 1",
        {std::int64_t{level}, std::int64_t{static_cast<int>(DiceRoomState::Waiting)}, std::int64_t{seats}});
}

std::int64_t OpenRoom(Database& db, int level, std::int64_t nowMs) {
    // The meta value is the next id to hand out. The first call inserts 2 and returns 1; the
    // second raises it to 3 and returns 2. Deleting rooms never lowers it, so a timer left over
    // from a finished room cannot hit a newer one.
    const auto id = db.QueryInt(
        "INSERT INTO meta(key, value) VALUES ('dice_next_room', '2') "
        "ON CONFLICT(key) DO UPDATE SET value = CAST(CAST(meta.value AS INTEGER) + 1 AS TEXT) "
        "RETURNING CAST(value AS INTEGER) - 1");
    if (!id) throw std::runtime_error("no dice room id was handed out");
    db.Execute("INSERT INTO dice_room(id, room_level, state, created_at) VALUES (?, ?, ?, ?)",
               {*id, std::int64_t{level}, std::int64_t{static_cast<int>(DiceRoomState::Waiting)}, nowMs});
    return *id;
}

int AddPlayer(Database& db, std::int64_t roomId, std::int64_t characterId, const std::string& name,
              const std::vector<Stake>& stakes) {
    // Walks the sorted seats until a number is missing: with 0, 1 and 3 taken it stops at 3 and
    // yields 2. With no gap the new seat follows the last one.
    int seat = 0;
    for (const DiceSeatRow& taken : LoadSeats(db, roomId)) {
        if (taken.Seat != seat) break;
        ++seat;
    }
    db.Execute("INSERT INTO dice_seat(room_id, seat, cid, name) VALUES (?, ?, ?, ?)",
               {roomId, std::int64_t{seat}, characterId, name});
    for (const Stake& stake : stakes) {
        // Stays unset for a stake that is a plain count; LoadStakes decodes this column just for
        // the two piece kinds.
        SqlValue piece;
        if (stake.Equip) piece = PieceBlob(*stake.Equip);
        if (stake.FaBao) piece = PieceBlob(*stake.FaBao);
        db.Execute(
            "INSERT INTO dice_stake(room_id, cid, grade, item_id, count, piece_kind, piece) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {roomId, characterId, std::int64_t{stake.Grade}, std::int64_t{stake.ItemId}, stake.Count,
             std::int64_t{static_cast<int>(stake.Kind)}, piece});
    }
    return seat;
}

std::optional<DiceRoomRow> LoadRoomRow(Database& db, std::int64_t roomId) {
    std::optional<DiceRoomRow> found;
    db.Query(
        "SELECT id, room_level, state, start_seat, current_seat, round, throws, best_grade, best_cid FROM dice_room "
        "WHERE id = ?",
        {roomId}, [&](const SqlRow& row) {
            DiceRoomRow r;
            r.Id = row.Int(0);
            r.Level = row.Int32(1);
            r.State = static_cast<DiceRoomState>(row.Int32(2));
            // A room that has not started has no seats to throw yet and reads as 0, which is also
            // a real seat number, so State must be checked before these two are used.
            r.StartSeat = row.IsNull(3) ? 0 : row.Int32(3);
            r.CurrentSeat = row.IsNull(4) ? 0 : row.Int32(4);
            r.Round = row.Int32(5);
            r.Throws = row.Int32(6);
            // Left empty until a top-rank throw is stored, which lets Award and Finish tell no
            // such throw from a real one.
            if (!row.IsNull(7)) r.BestGrade = row.Int32(7);
            if (!row.IsNull(8)) r.BestCid = row.Int(8);
            found = r;
        });
    return found;
}

std::vector<std::int64_t> AllRooms(Database& db) {
    std::vector<std::int64_t> ids;
    db.Query("SELECT id FROM dice_room ORDER BY id", {}, [&](const SqlRow& row) { ids.push_back(row.Int(0)); });
    return ids;
}

// The seat order is part of the contract: AddPlayer finds gaps by it and DiceGame finds the next
// thrower by it.
std::vector<DiceSeatRow> LoadSeats(Database& db, std::int64_t roomId) {
    std::vector<DiceSeatRow> seats;
    db.Query("SELECT seat, cid FROM dice_seat WHERE room_id = ? ORDER BY seat", {roomId},
             [&](const SqlRow& row) { seats.push_back({row.Int32(0), row.Int(1)}); });
    return seats;
}

std::vector<DiceStakeRow> LoadStakes(Database& db, std::int64_t roomId) {
    std::vector<DiceStakeRow> stakes;
    db.Query(
        "SELECT cid, grade, item_id, count, piece_kind, piece, winner_cid FROM dice_stake WHERE room_id = ? "
        "ORDER BY cid, grade",
        {roomId}, [&](const SqlRow& row) {
            DiceStakeRow s;
            s.Cid = row.Int(0);
            s.Put.Grade = row.Int32(1);
            s.Put.ItemId = row.Int32(2);
            s.Put.Count = row.Int(3);
            s.Put.Kind = static_cast<StakeKind>(row.Int32(4));
            // The stored kind decides which record type the blob is decoded as, so it must agree
            // with the piece AddPlayer wrote.
            if (s.Put.Kind == StakeKind::Equip) s.Put.Equip = PieceFrom<EquipData>(row.Blob(5));
            if (s.Put.Kind == StakeKind::FaBao) s.Put.FaBao = PieceFrom<FaBaoData>(row.Blob(5));
            if (!row.IsNull(6)) s.WinnerCid = row.Int(6);
            stakes.push_back(std::move(s));
        });
    return stakes;
}

std::map<int, std::int64_t> LoadRewards(Database& db, std::int64_t roomId, std::int64_t characterId) {
    const auto text = db.QueryText("SELECT rewards FROM dice_seat WHERE room_id = ? AND cid = ?", {roomId, characterId});
    // A character without a seat in the room yields an empty map, the same as one that has won
    // nothing.
    return text ? BillOf(*text) : std::map<int, std::int64_t>{};
}

// Replaces the whole text, so callers pass the full totals, not just what was added.
void StoreRewards(Database& db, std::int64_t roomId, std::int64_t characterId,
                  const std::map<int, std::int64_t>& rewards) {
    db.Execute("UPDATE dice_seat SET rewards = ? WHERE room_id = ? AND cid = ?",
               {RewardText(rewards), roomId, characterId});
}

std::optional<BoBingRoom> LoadRoomRecord(Database& db, std::int64_t roomId) {
    const auto row = LoadRoomRow(db, roomId);
    if (!row) return std::nullopt;
    BoBingRoom room;
    room.RoomID = static_cast<int>(row->Id);
    room.RoomLevel = row->Level;
    // Set the same for waiting and running rooms; the stored state is not passed on here.
    room.BoBingRoomState = BoBingRoomState::Ready;
    room.StartPlayerIndex = row->StartSeat;
    room.CurrentPlayerIndex = row->CurrentSeat;
    // Maps a character to its place in the player list, which differs from the seat number once
    // there are gaps: with seats 0 and 2, the second player has place 1. Places stay valid while
    // the list grows, unlike pointers.
    std::map<std::int64_t, std::size_t> byCid;
    db.Query("SELECT seat, cid, name, ready, rewards FROM dice_seat WHERE room_id = ? ORDER BY seat", {roomId},
             [&](const SqlRow& r) {
                 BoBingPlayerData player;
                 player.PositionIndex = r.Int32(0);
                 player.CharacterID = r.Int32(1);
                 player.Name = r.Text(2);
                 player.IsReady = r.Int(3) != 0;
                 player.AddItemList = ItemList{};
                 player.GetItemList = ItemList{};
                 // Rolled rewards go in first; stakes won are added to the same list below, so
                 // equal items sum up.
                 for (const auto& [item, count] : BillOf(r.Text(4))) AddCount(*player.GetItemList, item, count);
                 byCid[r.Int(1)] = room.BoBingCharacterData.size();
                 room.BoBingCharacterData.push_back(std::move(player));
             });
    // A won stake shows twice, in its owner's AddItemList and in the winner's GetItemList.
    // Top-rank stakes have no winner during play and show just with their owner. A stake whose
    // owner or winner has no seat makes at throw.
    for (const DiceStakeRow& stake : LoadStakes(db, roomId)) {
        AddStake(*room.BoBingCharacterData.at(byCid.at(stake.Cid)).AddItemList, stake.Put);
        if (stake.WinnerCid) AddStake(*room.BoBingCharacterData.at(byCid.at(*stake.WinnerCid)).GetItemList, stake.Put);
    }
    return room;
}
