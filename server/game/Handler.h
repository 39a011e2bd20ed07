#pragma once
// How the game logic answers a request. A handler runs on the logic thread
// inside the request's own savepoint and returns its reply, or, for work
// too slow for that thread (password hashing), a Deferred: Work runs on the
// worker pool, then Finish runs back on the logic thread, in a savepoint of
// a later batch, and gives the reply. Until then the connection's later
// requests wait, so replies keep the order of the requests.
//
// A handler that throws gets the kind's failure reply, and its savepoint is
// undone: nothing it wrote is kept.
#include <functional>
#include <memory>
#include <variant>

#include "net/proto/MsgBase.h"

class RequestContext;

using Reply = std::unique_ptr<NetWork::MsgBase>;

struct Deferred {
    std::function<void()> Work;                    // on the worker pool; touches no shared state
    std::function<Reply(RequestContext&)> Finish;  // on the logic thread, with the connection's context
};

using Outcome = std::variant<Reply, Deferred>;
using Handler = std::function<Outcome(RequestContext&, const NetWork::MsgBase& request)>;

/// A reply of message type M to fill in.
template <class M>
std::unique_ptr<M> ReplyOf() {
    return std::make_unique<M>();
}
