#pragma once
// What game rules may do beyond answering their own request: push a
// message to another player's connection (the dice room's state) and run a
// step later on the logic thread (the dice throws). Pushes go out after the
// batch commits, like replies; a player without a live connection misses
// them. Timers run at the server clock's time, so tests that move the
// clock move them too; each runs in a savepoint of its batch.
#include <cstdint>
#include <functional>
#include <memory>

#include "net/proto/MsgBase.h"
#include "server/game/ServerWorld.h"

class GameService;
class ServiceContext;

/// A step that runs later on the logic thread.
using TimerFn = std::function<void(ServiceContext&)>;

class ServiceContext {
public:
    ServiceContext(ServerWorld& world, GameService& service) : World(world), m_Service(service) {}
    virtual ~ServiceContext() = default;

    ServerWorld& World;

    Database& Db() const { return World.Db; }
    std::int64_t NowMs() const { return World.Clock.NowMs(); }

    /// Sends msg to the connection playing characterId, if there is one, once the batch is stored.
    void Push(std::int64_t characterId, const NetWork::MsgBase& msg);
    /// Runs step on the logic thread once the server clock reaches NowMs() + delayMs.
    void After(std::int64_t delayMs, TimerFn step);

protected:
    GameService& m_Service;
};
