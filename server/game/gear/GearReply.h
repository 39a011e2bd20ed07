#pragma once
// The success reply of a gear request: the client finds the piece its reply
// is about by the echoed keys, so a success carries the same ones a failure
// does (FailureReply), with Result set to Success.
#include <memory>

#include "server/game/Handler.h"
#include "server/game/HandlerRegistry.h"

/// A reply of request's kind with the request's echoed keys and Result Success.
template <class M>
std::unique_ptr<M> Succeeded(const M& request) {
    std::unique_ptr<M> reply(static_cast<M*>(FailureReply(request).release()));
    reply->Result = NetWork::Result::Success;
    return reply;
}
