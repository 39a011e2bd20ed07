/*
 * Runs each dice room as a chain of timed steps: Join seats a player and sets the start timers,
 * Start picks the first thrower, and every Throw sets up the next one until Finish pays out and
 * deletes the room. The room's state lives in the database, so a step reloads it and a timer
 * carries only a room id and, for throws, a throw number. During play, wins are only recorded as
 * marks on stakes, the best top-rank throw and stored reward counts. Items reach players in
 * Finish, or in RefundUnfinished for rooms left from an earlier run.
 */
#include "server/game/dice/DiceGame.h"

#include <algorithm>
#include <stdexcept>

#include "net/proto/Messages.h"
#include "server/game/dice/DiceJudge.h"
#include "server/game/player/CharacterStore.h"
#include "server/game/player/ItemGrant.h"
#include "server/game/rules/RandomGroup.h"
#include "server/net/EventLog.h"
#include "tables/ConfigTables.h"

using namespace NetWork;

namespace {

constexpr int kTopRank = static_cast<int>(BoBingAwardLevel::ZhuangYuan);

/// The award rank of grade at roomLevel; grades without a row rank lowest.
int RankOf(const ConfigTables& tables, int roomLevel, int grade) {
    const BoBingCfg* cfg = GradeCfg(tables, roomLevel, grade);
    return cfg == nullptr ? 0 : cfg->AwardLevel;
}

/// Gives stake to recipient and lists it in granted: a count through GrantItem, a piece stored anew. A staked
/// piece, kept whole while the game runs, keeps its item, level and suit and gets a fresh Index from the
/// receiver's own counter (indexes are never reused); it arrives unbound, unlocked and new.
void HandOver(const ServiceContext& context, const Stake& stake, std::int64_t recipient, ItemList& granted) {
    // The owner's piece was removed when the stake was taken, so even a stake that goes back to
    // its owner has to be created again here.
    if (stake.Equip)
        granted.EquipDatas.push_back(
            AddEquipPiece(context.Db(), recipient, stake.Equip->ItemID, stake.Equip->Level, stake.Equip->EquipSuit));
    else if (stake.FaBao)
        granted.FaBaoDatas.push_back(AddFaBaoPiece(context.Db(), recipient, stake.FaBao->ItemID));
    else
        GrantItem(context.Db(), context.World.Tables, recipient, stake.ItemId, stake.Count, granted);
}

/// The seat after seat among seats (in seat order, wrapping round).
const DiceSeatRow& NextSeat(const std::vector<DiceSeatRow>& seats, int seat) {
    // Relies on seats being sorted and not empty. With seats 0, 2 and 3, the one after 2 is 3, and
    // after 3 nothing is higher, so the turn wraps to 0. A lone seat follows itself.
    const auto after = std::find_if(seats.begin(), seats.end(), [&](const DiceSeatRow& s) { return s.Seat > seat; });
    return after == seats.end() ? seats.front() : *after;
}

/// How far seat comes after thrower in turn order: 1 for the next seat, ..., the thrower's own seat last.
int TurnDistance(int seat, int thrower) { return seat > thrower ? seat - thrower : seat - thrower + 1000; }

}  // namespace

BoBingRoom DiceGame::Join(ServiceContext& context, std::int64_t characterId, const std::string& name,
                          int roomLevel, const std::vector<Stake>& stakes) {
    Database& db = context.Db();
    auto roomId = WaitingRoomWithSeat(db, roomLevel, m_Rules.Seats);
    const bool opened = !roomId;
    if (opened) roomId = OpenRoom(db, roomLevel, context.NowMs());
    const std::int64_t id = *roomId;
    AddPlayer(db, id, characterId, name, stakes);
    // Counted after AddPlayer, so the newcomer is included.
    const std::size_t players = LoadSeats(db, id).size();

    // The timers hold a shared pointer to the game so that it still exists when they fire; this
    // needs the DiceGame to be owned by a shared_ptr.
    const auto self = shared_from_this();
    const auto startLater = [&](int delayMs) {
        context.After(delayMs, [self, id](ServiceContext& later) { self->StartIfWaiting(later, id); });
    };
    if (opened) startLater(m_Rules.FirstWaitMs);
    // Tested for exactly 2 so that the shorter list of triggers stays fixed: the second player
    // sets this timer once and later players do not set it again. The first timer keeps running
    // beside it, and whichever fires after the room has started finds it no longer waiting.
    if (players == 2) startLater(m_Rules.SecondWaitMs);
    // Start pushes the running room to everyone, the newcomer included. Otherwise the newcomer is
    // skipped, since it gets the room as the return value.
    if (players >= static_cast<std::size_t>(m_Rules.Seats)) Start(context, id);
    else PushRoom(context, LoadRoomRecord(db, id).value(), characterId);
    // Loaded again because Start may have changed the room since the player was seated.
    return LoadRoomRecord(db, id).value();
}

// The flag is stored and shown to the room but does not bring the start forward; that depends on
// the waits and the number of players.
bool DiceGame::Ready(ServiceContext& context, std::int64_t characterId) {
    const auto roomId = SeatedRoom(context.Db(), characterId);
    if (!roomId) return false;
    context.Db().Execute("UPDATE dice_seat SET ready = 1 WHERE room_id = ? AND cid = ?", {*roomId, characterId});
    PushRoom(context, LoadRoomRecord(context.Db(), *roomId).value());
    return true;
}

// Winner marks and rolled rewards are ignored: an unfinished game counts as not played, so each
// stake goes to the one who put it up.
void DiceGame::RefundUnfinished(ServiceContext& context) {
    for (const std::int64_t roomId : AllRooms(context.Db())) {
        const std::vector<DiceStakeRow> stakes = LoadStakes(context.Db(), roomId);
        for (const DiceStakeRow& stake : stakes) {
            ItemList returned;
            HandOver(context, stake.Put, stake.Cid, returned);
        }
        // The room must go once its stakes are returned, or the next server start would pay them
        // out again.
        context.Db().Execute("DELETE FROM dice_room WHERE id = ?", {roomId});
        LogEvent(engine::LogLevel::Info, "dice_refunded", {{"room", roomId}, {"stakes", stakes.size()}});
    }
}

// A start timer may fire after the room has filled up and started, or has even finished and been
// deleted; both cases end here without effect.
void DiceGame::StartIfWaiting(ServiceContext& context, std::int64_t roomId) {
    const auto room = LoadRoomRow(context.Db(), roomId);
    if (room && room->State == DiceRoomState::Waiting) Start(context, roomId);
}

void DiceGame::Start(ServiceContext& context, std::int64_t roomId) {
    const std::vector<DiceSeatRow> seats = LoadSeats(context.Db(), roomId);
    if (seats.empty()) throw std::logic_error("a dice room without players cannot start");
    // The pick is a position in the list, not a seat number: three players give 0 to 2, and the
    // seat is then read from that row.
    const int pick = context.World.Random.RangeInclusive(0, static_cast<int>(seats.size()) - 1);
    const std::int64_t first = seats[static_cast<std::size_t>(pick)].Seat;
    // The first thrower's seat is also kept as start_seat, which Throw uses to tell when a round
    // is complete. Setting throws to 0 matches the throw number handed to Later below.
    context.Db().Execute(
        "UPDATE dice_room SET state = ?, started_at = ?, start_seat = ?, current_seat = ?, round = 0, throws = 0 "
        "WHERE id = ?",
        {std::int64_t{static_cast<int>(DiceRoomState::Running)}, context.NowMs(), first, first, roomId});
    PushRoom(context, LoadRoomRecord(context.Db(), roomId).value());
    Later(context, m_Rules.ThrowMs, roomId, 0);
    LogEvent(engine::LogLevel::Info, "dice_started", {{"room", roomId}, {"players", seats.size()}});
}

void DiceGame::Throw(ServiceContext& context, std::int64_t roomId, int throwNo) {
    Database& db = context.Db();
    const auto room = LoadRoomRow(db, roomId);
    // Throws counts the throws already made, so the timer for number 5 acts only when exactly 5
    // are done. A repeated or late timer therefore cannot throw twice.
    if (!room || room->State != DiceRoomState::Running || room->Throws != throwNo) return;
    const std::vector<DiceSeatRow> seats = LoadSeats(db, roomId);
    if (seats.empty()) throw std::logic_error("a running dice room has no players");
    const auto at = std::find_if(seats.begin(), seats.end(), [&](const DiceSeatRow& s) { return s.Seat == room->CurrentSeat; });
    const DiceSeatRow thrower = at == seats.end() ? seats.front() : *at;

    // A throw that matches no grade wins nothing, but the turn still passes on.
    if (const auto grade = JudgeThrow(ThrowDice(context.World.Random)))
        Award(context, *room, seats, thrower, static_cast<int>(*grade));

    const DiceSeatRow& next = NextSeat(seats, thrower.Seat);
    // A round ends when the turn comes back to the start seat. With seats 0, 1 and 2 and a start
    // at 1, the throws of 1, 2 and 0 complete the first round.
    const int round = room->Round + (next.Seat == room->StartSeat ? 1 : 0);
    db.Execute("UPDATE dice_room SET current_seat = ?, round = ?, throws = throws + 1 WHERE id = ?",
               {std::int64_t{next.Seat}, std::int64_t{round}, roomId});

    // Once every stake of the lower ranks has been won nothing is left to play for but the top rank's pools.
    const std::vector<DiceStakeRow> stakes = LoadStakes(db, roomId);
    const auto lower = [&](const DiceStakeRow& s) { return RankOf(context.World.Tables, room->Level, s.Put.Grade) < kTopRank; };
    const bool anyLower = std::any_of(stakes.begin(), stakes.end(), lower);
    const bool lowerLeft =
        std::any_of(stakes.begin(), stakes.end(), [&](const DiceStakeRow& s) { return lower(s) && !s.WinnerCid; });
    // Without anyLower, a room holding no lower-rank stakes would end after its first throw; such
    // a room plays on to MaxRounds instead.
    if (round >= m_Rules.MaxRounds || (anyLower && !lowerLeft)) {
        // The row is loaded again because Award may just have stored a new best throw, which the
        // copy read at the top of this step lacks.
        Finish(context, LoadRoomRow(db, roomId).value());
        return;
    }
    PushRoom(context, LoadRoomRecord(db, roomId).value());
    // The next number equals the throws column just raised by one, so the next step passes the
    // check at its start.
    Later(context, m_Rules.ThrowMs, roomId, throwNo + 1);
}

void DiceGame::Award(ServiceContext& context, const DiceRoomRow& room, const std::vector<DiceSeatRow>& seats,
                     const DiceSeatRow& thrower, int grade) {
    Database& db = context.Db();
    // A grade with no row at this level ends here, so it claims no stake and rolls no rewards.
    if (GradeCfg(context.World.Tables, room.Level, grade) == nullptr) return;
    const std::vector<DiceStakeRow> stakes = LoadStakes(db, room.Id);
    // A seat that put up nothing plays for the rewards alone: risking nothing, it takes nothing from the pools.
    const bool staked = std::any_of(stakes.begin(), stakes.end(), [&](const DiceStakeRow& s) { return s.Cid == thrower.Cid; });
    if (staked && RankOf(context.World.Tables, room.Level, grade) >= kTopRank) {
        // The top rank's pools are paid at the end to the best such throw; a later throw wins a tie.
        if (!room.BestGrade || grade >= *room.BestGrade)
            db.Execute("UPDATE dice_room SET best_grade = ?, best_cid = ? WHERE id = ?",
                       {std::int64_t{grade}, thrower.Cid, room.Id});
    } else if (staked) {
        // One stake of the grade's pool: the first in turn order after the thrower, so others' stakes go first.
        const DiceStakeRow* won = nullptr;
        int bestDistance = 0;
        for (const DiceStakeRow& stake : stakes) {
            if (stake.Put.Grade != grade || stake.WinnerCid) continue;
            const auto owner =
                std::find_if(seats.begin(), seats.end(), [&](const DiceSeatRow& s) { return s.Cid == stake.Cid; });
            // In a room with seats 0 to 3 and the thrower on 2, seat 3 gets distance 1, seat 0
            // gets 998, seat 1 gets 999 and the thrower's own seat 1000. An owner who is not found
            // among the seats counts as the thrower, hence last.
            const int distance = TurnDistance(owner == seats.end() ? thrower.Seat : owner->Seat, thrower.Seat);
            if (won == nullptr || distance < bestDistance) {
                won = &stake;
                bestDistance = distance;
            }
        }
        // Only the winner is marked; the stake itself is handed over in Finish. When the grade's
        // pool is already used up, the throw still earns the rewards below.
        if (won != nullptr)
            db.Execute("UPDATE dice_stake SET winner_cid = ? WHERE room_id = ? AND cid = ? AND grade = ?",
                       {thrower.Cid, room.Id, won->Cid, std::int64_t{grade}});
    }
    const auto rewards = RollRewards(context, room.Level, grade, thrower.Cid);
    if (rewards.empty()) return;
    // Rewards are added to those of the player's earlier throws, so one stored total per item is
    // granted at the end.
    auto held = LoadRewards(db, room.Id, thrower.Cid);
    for (const auto& [item, count] : rewards) held[item] += count;
    StoreRewards(db, room.Id, thrower.Cid, held);
}

void DiceGame::Finish(ServiceContext& context, const DiceRoomRow& room) {
    Database& db = context.Db();
    const std::vector<DiceSeatRow> seats = LoadSeats(db, room.Id);
    // Keyed by recipient, so that a player's stakes and rewards end up in one list for the last
    // push.
    std::map<std::int64_t, ItemList> granted;
    for (const DiceStakeRow& stake : LoadStakes(db, room.Id)) {
        std::int64_t to = stake.Cid;  // nobody won it: back to its owner
        if (stake.WinnerCid) to = *stake.WinnerCid;
        else if (room.BestCid && RankOf(context.World.Tables, room.Level, stake.Put.Grade) >= kTopRank)
            to = *room.BestCid;
        HandOver(context, stake.Put, to, granted[to]);
    }
    for (const DiceSeatRow& seat : seats) {
        for (const auto& [item, count] : LoadRewards(db, room.Id, seat.Cid)) {
            try {
                GrantItem(db, context.World.Tables, seat.Cid, item, count, granted[seat.Cid]);
            } catch (const std::invalid_argument& e) {
                // A reward the content names wrongly is lost alone; the stakes and the other rewards are paid.
                LogEvent(engine::LogLevel::Error, "dice_reward_bad", {{"room", room.Id}, {"error", e.what()}});
            }
        }
    }
    // The record has to be read before the room is deleted. Its running GetItemList is then
    // replaced by what was really granted, which is an empty list for a player who got nothing.
    BoBingRoom last = LoadRoomRecord(db, room.Id).value();
    for (BoBingPlayerData& player : last.BoBingCharacterData) player.GetItemList = granted[player.CharacterID];
    // Timers still pending for this room find no row from here on and do nothing.
    db.Execute("DELETE FROM dice_room WHERE id = ?", {room.Id});
    PushRoom(context, last);
    LogEvent(engine::LogLevel::Info, "dice_finished", {{"room", room.Id}, {"players", seats.size()}});
}

std::map<int, std::int64_t> DiceGame::RollRewards(ServiceContext& context, int roomLevel, int grade,
                                                  std::int64_t characterId) {
    const BoBingCfg* cfg = GradeCfg(context.World.Tables, roomLevel, grade);
    if (cfg == nullptr || cfg->RandomID.empty()) return {};
    const auto* rows = context.World.Tables.QianKunDaiRandomCfg.Find(cfg->RandomID);
    if (rows == nullptr) {
        // The insert succeeds only the first time an id is missing, so each missing RandomID is
        // logged once per run of the game object rather than on every throw.
        if (m_MissingRewards.insert(cfg->RandomID).second)
            LogEvent(engine::LogLevel::Error, "dice_reward_missing",
                     {{"random_id", cfg->RandomID}, {"table", "QianKunDaiRandomCfg"}});
        return {};
    }
    const auto level = context.Db().QueryInt("SELECT level FROM character WHERE id = ?", {characterId});
    if (!level) throw std::runtime_error("a dice player's character is gone");
    // An AddCount of 0 or less is raised to 1, while 3 is passed on as it is.
    return RollGroup(*rows, std::max(1, cfg->AddCount), static_cast<int>(*level), context.World.Random);
}

// Only the id and throw number are captured, not the room's row, which would be out of date by the
// time the timer fires.
void DiceGame::Later(ServiceContext& context, std::int64_t delayMs, std::int64_t roomId, int throwNo) {
    context.After(delayMs, [self = shared_from_this(), roomId, throwNo](ServiceContext& later) {
        self->Throw(later, roomId, throwNo);
    });
}

void DiceGame::PushRoom(ServiceContext& context, const BoBingRoom& room, std::int64_t skipCid) {
    MsgBoBingStartGame push;
    push.BoBingRoom = room;
    for (const BoBingPlayerData& player : room.BoBingCharacterData)
        if (player.CharacterID != skipCid) context.Push(player.CharacterID, push);
}
