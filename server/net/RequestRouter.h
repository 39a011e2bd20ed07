#pragma once
// The seam between the server's transport and its game logic. The I/O side
// tells the router about connections and hands it every request it does not
// answer itself (all but the key exchange and the heartbeat); the logic
// hands back, through a ReplySink, what to send and which connections to
// close, in order. The heartbeat still counts against the connection's
// request rate: the I/O side asks the router before it answers one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/proto/MsgBase.h"

class RequestRouter {
public:
    virtual ~RequestRouter() = default;
    // Any thread.
    virtual void Opened(std::uint64_t sessionId, std::string address) = 0;
    virtual void Received(std::uint64_t sessionId, std::unique_ptr<NetWork::MsgBase> request) = 0;
    /// Takes a heartbeat of sessionId against its request rate: true when within it (the caller answers it),
    /// false when over it (the router answers it then, as any request refused by the rate).
    virtual bool Heartbeat(std::uint64_t sessionId) = 0;
    virtual void Closed(std::uint64_t sessionId) = 0;
};

/// One thing to send out: a reply, or (Message null) a close after what the connection was sent before.
struct Outgoing {
    std::uint64_t SessionId = 0;
    std::unique_ptr<NetWork::MsgBase> Message;
    std::string CloseWhy;  // non-empty: close the connection after its queued replies
};

class ReplySink {
public:
    virtual ~ReplySink() = default;
    /// Replies and closes, in order; any thread.
    virtual void Deliver(std::vector<Outgoing> batch) = 0;
};
