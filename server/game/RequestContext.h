#pragma once
// The view a handler has of the request it answers: the shared world and
// what every rule may do (ServiceContext), the connection it came from, and
// the few things only the game service may do for it — tie the connection to
// an account or a character (which closes an older connection of the same
// account) and record an audit line. Closes take effect after the batch
// commits, behind the replies already queued.
#include <cstdint>
#include <string>
#include <string_view>

#include "server/game/PlayerSession.h"
#include "server/game/ServerWorld.h"
#include "server/game/ServiceContext.h"

class RequestContext : public ServiceContext {
public:
    RequestContext(ServerWorld& world, PlayerSession& session, GameService& service)
        : ServiceContext(world, service), Session(session) {}

    PlayerSession& Session;

    /// Logs the connection in to accountId, with characterId (0: none yet); the newest login wins, so any
    /// other connection logged in to that account is logged out and closed.
    void LogIn(std::int64_t accountId, std::string_view accountName, std::int64_t characterId);
    /// Moves a connection logged in without a character to playing characterId.
    void StartPlaying(std::int64_t characterId);
    /// Stores an audit row for the connection's character (or account) and logs it: cheat signals, developer use.
    void Audit(std::string_view kind, std::string_view detail);
};
