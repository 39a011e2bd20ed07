#pragma once
// The life of a dice room on the logic thread: players sit down (the
// stakes already taken from them), the room starts when full or after the
// start waits, the server throws for every seat in turn by its clock,
// judges each throw and pays out from the pools, and at the end grants
// everything in one step and closes the room. Every change is pushed to
// the room's players as MsgBoBingStartGame. A room still open when the
// server starts again is refunded.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "net/proto/Records.h"
#include "server/game/ServerSettings.h"
#include "server/game/ServiceContext.h"
#include "server/game/dice/DiceRoomStore.h"
#include "server/game/dice/DiceStakes.h"

class DiceGame : public std::enable_shared_from_this<DiceGame> {
public:
    explicit DiceGame(const ServerSettings::DiceRules& rules) : m_Rules(rules) {}

    /// Seats characterId (called name, not yet seated) in the oldest waiting room of roomLevel with a free seat
    /// or a new one, with stakes (already taken from the player); tells the others, starts a full room; returns
    /// the room as it is then.
    NetWork::BoBingRoom Join(ServiceContext& context, std::int64_t characterId, const std::string& name,
                             int roomLevel, const std::vector<Stake>& stakes);
    /// Marks characterId ready in its room and tells the room; false when it sits in none.
    bool Ready(ServiceContext& context, std::int64_t characterId);
    /// Gives every stake of every room still stored back to its owner and deletes the rooms (at start).
    void RefundUnfinished(ServiceContext& context);

private:
    void StartIfWaiting(ServiceContext& context, std::int64_t roomId);
    void Start(ServiceContext& context, std::int64_t roomId);
    /// Throw number throwNo of a running room; a step for a room that has moved on does nothing.
    void Throw(ServiceContext& context, std::int64_t roomId, int throwNo);
    /// Records what thrower's throw of grade wins: the grade's rewards, and when thrower staked, one stake of
    /// the grade's pool (a top-rank grade instead claims the top pools for the end, if it is the best so far).
    void Award(ServiceContext& context, const DiceRoomRow& room, const std::vector<DiceSeatRow>& seats,
               const DiceSeatRow& thrower, int grade);
    /// Grants every stake, pool and reward of room and closes it.
    void Finish(ServiceContext& context, const DiceRoomRow& room);
    /// The RandomID rewards of grade at the room's level for characterId.
    std::map<int, std::int64_t> RollRewards(ServiceContext& context, int roomLevel, int grade,
                                            std::int64_t characterId);
    void Later(ServiceContext& context, std::int64_t delayMs, std::int64_t roomId, int throwNo);
    /// Sends room to its players, except skipCid.
    static void PushRoom(ServiceContext& context, const NetWork::BoBingRoom& room, std::int64_t skipCid = 0);

    const ServerSettings::DiceRules m_Rules;
    std::set<std::string> m_MissingRewards;  // RandomIDs already reported missing
};
